// The program's shell actions: launching a program, showing a window in a
// given state, and the tray icon record.
#pragma once

#include "platform/shell_services.h"
#include "platform/win_types.h"
#include "platform/window_services.h"

// Launches `file` with `parameters` through the shell (verb "open", no UI,
// current directory); never waits for the program. True when the shell
// accepted the request.
bool RunProgram(vantry::IShellServices& shell, const char* file, const char* parameters);

// Sets the window's show state (SW_SHOWNORMAL, SW_SHOWMINIMIZED or
// SW_SHOWMAXIMIZED) through its placement, leaving its positions as they are.
// A window without a minimize (maximize) box is not minimized (maximized).
// When the placement leaves the show state unchanged, ShowWindow sets it.
void ShowForegroundWindow(vantry::IWindowServices& windows, HWND hwnd, int showCmd);

// Fills the tray record (uID 1, message, icon and tip) and adds the icon.
// Always TRUE: a shell that is not there yet gets the icon when it announces
// itself with "TaskbarCreated".
BOOL AddTrayIcon(vantry::IShellServices& shell, NOTIFYICONDATAA* data, HWND hwnd, WORD iconId,
                 const char* tip, WORD callbackMessage);
BOOL RemoveTrayIcon(vantry::IShellServices& shell, NOTIFYICONDATAA* data);
