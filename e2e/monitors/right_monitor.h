// The right monitor of the desktop layout "three" (DUMMY1, 800 x 600) taken
// away and brought back with xrandr, as the window-layout tests do: Wine shows
// each change a while later, so each step waits until its monitors show it.
#pragma once

#include <windows.h>

#include "e2e/displayconfig/xrandr_layout.h"

namespace monitors_e2e {

using displayconfig_e2e::kThreeLayout;
using displayconfig_e2e::RunXrandr;

// Vantry records 300 ms after the last window event. Wine sends it none for
// the test's windows, nor a WM_DISPLAYCHANGE for xrandr's change: there Vantry
// finds both at its check, which comes at most 16 s apart on a still desktop;
// some more for Wine.
constexpr DWORD kNoticeMs = 18000;
// Vantry takes a change half a second after it saw the last one, then its
// window jobs move the windows.
constexpr DWORD kRestoreMs = 15000;

// The xrandr arguments that switch DUMMY1 off; kThreeLayout brings it back.
extern const char kWithoutRightLayout[];

bool RightMonitorPresent();
// Wine's monitors are the two others / all three again.
bool WaitUntilRightMonitorGone(DWORD timeoutMs);
bool WaitUntilRightMonitorBack(DWORD timeoutMs);
// xrandr, then the wait; false when xrandr could not be started or Wine did not follow.
bool TakeTheRightMonitorAway(DWORD timeoutMs);
bool BringTheRightMonitorBack(DWORD timeoutMs);

// Shown normal (neither maximized nor minimized) with exactly `rect`.
bool ShownNormalAt(HWND hwnd, const RECT& rect);
// Maximized over the right monitor (its frame may stand a few pixels beyond it).
bool MaximizedOverTheRightMonitor(HWND hwnd);

}  // namespace monitors_e2e
