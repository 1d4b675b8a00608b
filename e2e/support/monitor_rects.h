// The desktop's monitors as the system lists them.
#pragma once

#include <windows.h>

#include <vector>

namespace e2e {

// The monitors' rectangles in the system's enumeration order.
std::vector<RECT> MonitorRects();
// How far the centre of `window` is from the centre of the primary monitor's
// work area, where Vantry's dialogs open.
POINT OffPrimaryWorkAreaCentre(HWND window);

}  // namespace e2e
