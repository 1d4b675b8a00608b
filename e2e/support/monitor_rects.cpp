#include "e2e/support/monitor_rects.h"

namespace e2e {

std::vector<RECT> MonitorRects() {
  std::vector<RECT> rects;
  ::EnumDisplayMonitors(
      nullptr, nullptr,
      [](HMONITOR, HDC, LPRECT rect, LPARAM data) -> BOOL {
        reinterpret_cast<std::vector<RECT>*>(data)->push_back(*rect);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&rects));
  return rects;
}

}  // namespace e2e
