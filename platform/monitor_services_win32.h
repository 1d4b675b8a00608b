// The monitor and display-device queries over user32: each member forwards
// to its Win32 call.
#pragma once

#include "platform/monitor_services.h"

namespace vantry {

class Win32MonitorServices : public IMonitorServices {
 public:
  void EnumDisplayMonitors(const std::function<bool(HMONITOR, const RECT&)>& callback) override;
  std::string GetMonitorDeviceName(HMONITOR monitor) override;
  bool GetDisplayDevice(DWORD index, DISPLAY_DEVICEA* device) override;
  bool GetDisplayMode(const char* deviceName, DWORD modeNum, DEVMODEA* mode) override;
  int GetSystemMetrics(int index) override;
};

}  // namespace vantry
