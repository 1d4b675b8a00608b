// The desktop's monitors as the system lists them.
#pragma once

#include <windows.h>

#include <vector>

namespace e2e {

// The monitors' rectangles in the system's enumeration order.
std::vector<RECT> MonitorRects();

}  // namespace e2e
