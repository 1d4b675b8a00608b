#include "displayconfig/live_layout.h"

#include "monitors/monitor_enum.h"

namespace vantry {

int EnumerateLiveLayout(IMonitorServices& monitors, CMonitorInfoArray* layout) {
  RECT virtualScreen{};
  EnumerateMonitors(monitors, &virtualScreen, layout);
  int corrected = 0;
  for (int i = 0; i < layout->GetSize(); ++i) {
    MONITOR_INFO& record = (*layout)[i];
    const RECT& rect = record.rcMonitor;
    DEVMODEA& mode = record.devMode;
    const DWORD width = static_cast<DWORD>(rect.right - rect.left);
    const DWORD height = static_cast<DWORD>(rect.bottom - rect.top);
    // A device without a mode (no device found, or none reported) has nothing
    // to disagree with; a mode with only one of its sides is a wrong one.
    if (mode.dmPelsWidth == 0 && mode.dmPelsHeight == 0) continue;
    if (mode.dmPelsWidth == width && mode.dmPelsHeight == height && mode.dmPosition.x == rect.left &&
        mode.dmPosition.y == rect.top) {
      continue;
    }
    mode.dmPelsWidth = width;
    mode.dmPelsHeight = height;
    mode.dmPosition.x = rect.left;
    mode.dmPosition.y = rect.top;
    mode.dmFields |= DM_PELSWIDTH | DM_PELSHEIGHT | DM_POSITION;
    ++corrected;
  }
  return corrected;
}

}  // namespace vantry
