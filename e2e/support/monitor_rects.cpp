/*
 * Reads monitor geometry from the system: each monitor's rectangle, and a window's offset from the
 * primary work area's centre.
 */
#include "e2e/support/monitor_rects.h"

namespace e2e {

std::vector<RECT> MonitorRects() {
  std::vector<RECT> rects;
  ::EnumDisplayMonitors(
      nullptr, nullptr,
      [](HMONITOR, HDC, LPRECT rect, LPARAM data) -> BOOL {
        // The LPARAM carries the vector's address, so the captureless callback can append to it.
        // Returning TRUE continues the enumeration.
        reinterpret_cast<std::vector<RECT>*>(data)->push_back(*rect);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&rects));
  return rects;
}

POINT OffPrimaryWorkAreaCentre(HWND window) {
  MONITORINFO primary{};
  primary.cbSize = sizeof primary;
  ::GetMonitorInfoW(::MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY), &primary);
  RECT box{};
  ::GetWindowRect(window, &box);
  // Example: a window spanning x 100..500 in a work area 0..1000 has its centre at 300 against
  // 500, so x is -200.
  return POINT{(box.left + box.right) / 2 - (primary.rcWork.left + primary.rcWork.right) / 2,
               (box.top + box.bottom) / 2 - (primary.rcWork.top + primary.rcWork.bottom) / 2};
}

}  // namespace e2e
