#include "platform/display_services_win32.h"

namespace vantry {
namespace {

// The screen's device context, released when the owner goes away.
class ScreenDeviceContext {
 public:
  ScreenDeviceContext() : dc_(::GetDC(nullptr)) {}
  ~ScreenDeviceContext() {
    if (dc_ != nullptr) ::ReleaseDC(nullptr, dc_);
  }
  ScreenDeviceContext(const ScreenDeviceContext&) = delete;
  ScreenDeviceContext& operator=(const ScreenDeviceContext&) = delete;
  HDC get() const { return dc_; }

 private:
  HDC dc_;
};

}  // namespace

bool Win32DisplayServices::EnumDisplayDevices(DWORD index, DISPLAY_DEVICEA* device) {
  return ::EnumDisplayDevicesA(nullptr, index, device, 0) != FALSE;
}

bool Win32DisplayServices::EnumDisplaySettings(const char* deviceName, DWORD modeNum, DEVMODEA* mode) {
  return ::EnumDisplaySettingsA(deviceName, modeNum, mode) != FALSE;
}

LONG Win32DisplayServices::ChangeDisplaySettingsEx(const char* deviceName, DEVMODEA* mode, DWORD flags) {
  return ::ChangeDisplaySettingsExA(deviceName, mode, nullptr, flags, nullptr);
}

LONG Win32DisplayServices::ChangeDisplaySettings(DEVMODEA* mode, DWORD flags) {
  return ::ChangeDisplaySettingsA(mode, flags);
}

int Win32DisplayServices::GetPrimaryDisplayWidth() {
  const ScreenDeviceContext screen;
  return screen.get() != nullptr ? ::GetDeviceCaps(screen.get(), HORZRES) : 0;
}

void Win32DisplayServices::OutputDebugString(const char* text) { ::OutputDebugStringA(text); }

}  // namespace vantry
