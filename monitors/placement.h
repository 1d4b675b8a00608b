// Reading a window's restore rectangle, placing a window on a monitor while
// keeping its maximized or minimized state, and changing a window's state.
#pragma once

#include "platform/win_types.h"
#include "platform/window_services.h"

// *rect receives the window's restore rectangle (rcNormalPosition), which is
// what every decision about a window uses, whatever its state; the zero
// rectangle when the placement cannot be read.
void GetWindowNormalRect(vantry::IWindowServices& windows, HWND hwnd, RECT* rect);

// Moves the window to `rect`. A maximized window ends maximized over the whole
// `monitorRect` with `rect` as its restore rectangle; a minimized window ends
// minimized with `rect` as its restore rectangle.
void PlaceWindowKeepingState(vantry::IWindowServices& windows, HWND hwnd, const RECT& rect, const RECT& monitorRect);

// Sets the window's show state (SW_SHOWNORMAL, SW_SHOWMINIMIZED or
// SW_SHOWMAXIMIZED) through its placement, leaving its positions as they are.
// A window without a minimize (maximize) box is not minimized (maximized).
// When the placement leaves the show state unchanged, ShowWindow sets it.
void ShowForegroundWindow(vantry::IWindowServices& windows, HWND hwnd, int showCmd);
