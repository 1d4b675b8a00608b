// The monitor and display-device queries that enumerating the monitors needs.
// The Win32 implementation only forwards; the fake desktop simulates them.
#pragma once

#include <functional>
#include <string>

#include "platform/win_types.h"

namespace vantry {

class IMonitorServices {
 public:
  virtual ~IMonitorServices() = default;

  // EnumDisplayMonitors with no device context and no clip: the callback is called
  // synchronously once per monitor with its rectangle, until it returns false.
  virtual void EnumDisplayMonitors(const std::function<bool(HMONITOR, const RECT&)>& callback) = 0;
  // GetMonitorInfoA with a MONITORINFOEXA: the name of the device that drives
  // the monitor (\\.\DISPLAY1), or empty when the query fails.
  virtual std::string GetMonitorDeviceName(HMONITOR monitor) = 0;
  // EnumDisplayDevicesA with no adapter name and flags 0. device->cb must be set.
  virtual bool GetDisplayDevice(DWORD index, DISPLAY_DEVICEA* device) = 0;
  // EnumDisplaySettingsA. mode->dmSize and dmDriverExtra must be set.
  virtual bool GetDisplayMode(const char* deviceName, DWORD modeNum, DEVMODEA* mode) = 0;
  virtual int GetSystemMetrics(int index) = 0;
};

}  // namespace vantry
