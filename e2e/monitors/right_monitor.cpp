/*
 * Helpers for tests that take the right-hand monitor away and bring it back through xrandr. Each
 * switch runs an xrandr layout and then pumps messages until the monitor rectangles show the
 * change, or until the timeout passes. The monitor counts as present only when some rectangle
 * exactly equals kRightMonitor. Two predicates read a window's state: shown normally at a given
 * rectangle, or maximized on the monitor whose rectangle is kRightMonitor.
 */
#include "e2e/monitors/right_monitor.h"

#include "e2e/displayconfig/xrandr_layout.h"
#include "e2e/monitors/test_desktop.h"
#include "e2e/support/message_pump.h"
#include "e2e/support/monitor_rects.h"
#include "e2e/support/rects.h"
#include "e2e/support/test_window.h"

namespace monitors_e2e {

const char kWithoutRightLayout[] = "--output DUMMY1 --off";

bool RightMonitorPresent() {
  for (const RECT& rect : e2e::MonitorRects()) {
    if (e2e::SameRect(rect, kRightMonitor)) return true;
  }
  return false;
}

bool WaitUntilRightMonitorGone(DWORD timeoutMs) {
  // The monitor counts as gone only when exactly two rectangles remain and none of them equals
  // kRightMonitor, so a partly updated layout is not mistaken for its removal.
  return e2e::PumpUntil([] { return e2e::MonitorRects().size() == 2 && !RightMonitorPresent(); }, timeoutMs);
}

bool WaitUntilRightMonitorBack(DWORD timeoutMs) {
  return e2e::PumpUntil([] { return e2e::MonitorRects().size() == 3 && RightMonitorPresent(); }, timeoutMs);
}

bool TakeTheRightMonitorAway(DWORD timeoutMs) {
  return RunXrandr(kWithoutRightLayout) && WaitUntilRightMonitorGone(timeoutMs);
}

bool BringTheRightMonitorBack(DWORD timeoutMs) {
  return RunXrandr(kThreeLayout) && WaitUntilRightMonitorBack(timeoutMs);
}

bool ShownNormalAt(HWND hwnd, const RECT& rect) {
  return !::IsZoomed(hwnd) && !::IsIconic(hwnd) && e2e::SameRect(e2e::ReadWindowRect(hwnd), rect);
}

bool MaximizedOverTheRightMonitor(HWND hwnd) {
  MONITORINFO info{};
  info.cbSize = sizeof info;
  const HMONITOR monitor = ::MonitorFromWindow(hwnd, MONITOR_DEFAULTTONULL);
  return ::IsZoomed(hwnd) && monitor != nullptr && ::GetMonitorInfoW(monitor, &info) &&
         e2e::SameRect(info.rcMonitor, kRightMonitor);
}

}  // namespace monitors_e2e
