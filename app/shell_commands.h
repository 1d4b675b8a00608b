// The program's shell actions: launching a program and the tray icon record.
#pragma once

#include "platform/shell_services.h"
#include "platform/win_types.h"

// Launches `file` with `parameters` through the shell (verb "open", no UI,
// current directory); never waits for the program. True when the shell
// accepted the request.
bool RunProgram(vantry::IShellServices& shell, const char* file, const char* parameters);

// Fills the tray record (uID 1, message, icon and tip) and adds the icon.
// Always TRUE: a shell that is not there yet gets the icon when it announces
// itself with "TaskbarCreated".
BOOL AddTrayIcon(vantry::IShellServices& shell, NOTIFYICONDATAA* data, HWND hwnd, WORD iconId,
                 const char* tip, WORD callbackMessage);
BOOL RemoveTrayIcon(vantry::IShellServices& shell, NOTIFYICONDATAA* data);
