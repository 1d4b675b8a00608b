#include "platform/monitor_services_win32.h"

#include <cstring>

namespace vantry {
namespace {

BOOL CALLBACK ForwardEnumMonitors(HMONITOR monitor, HDC, LPRECT rect, LPARAM data) {
  const auto& callback = *reinterpret_cast<const std::function<bool(HMONITOR, const RECT&)>*>(data);
  return callback(monitor, *rect) ? TRUE : FALSE;
}

}  // namespace

void Win32MonitorServices::EnumDisplayMonitors(const std::function<bool(HMONITOR, const RECT&)>& callback) {
  ::EnumDisplayMonitors(nullptr, nullptr, ForwardEnumMonitors, reinterpret_cast<LPARAM>(&callback));
}

std::string Win32MonitorServices::GetMonitorDeviceName(HMONITOR monitor) {
  MONITORINFOEXA info{};
  info.cbSize = sizeof info;
  if (!::GetMonitorInfoA(monitor, &info)) return std::string();
  return std::string(info.szDevice, strnlen(info.szDevice, sizeof info.szDevice));
}

bool Win32MonitorServices::GetDisplayDevice(DWORD index, DISPLAY_DEVICEA* device) {
  return ::EnumDisplayDevicesA(nullptr, index, device, 0) != FALSE;
}

bool Win32MonitorServices::GetDisplayMode(const char* deviceName, DWORD modeNum, DEVMODEA* mode) {
  return ::EnumDisplaySettingsA(deviceName, modeNum, mode) != FALSE;
}

int Win32MonitorServices::GetSystemMetrics(int index) { return ::GetSystemMetrics(index); }

}  // namespace vantry
