#include "platform/display_services_win32.h"

#include <utility>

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

// Every session's switches share one lock; where a mutex of another user in
// the global namespace cannot be opened, the session's own still serializes
// the switches of this session.
constexpr wchar_t kGlobalSwitchMutex[] = L"Global\\VantryDisplaySwitch";
constexpr wchar_t kSessionSwitchMutex[] = L"Local\\VantryDisplaySwitch";

}  // namespace

bool Win32DisplayServices::GetDisplayDevice(DWORD index, DISPLAY_DEVICEA* device) {
  return ::EnumDisplayDevicesA(nullptr, index, device, 0) != FALSE;
}

bool Win32DisplayServices::GetDisplayMode(const char* deviceName, DWORD modeNum, DEVMODEA* mode) {
  return ::EnumDisplaySettingsA(deviceName, modeNum, mode) != FALSE;
}

LONG Win32DisplayServices::ChangeDisplayMode(const char* deviceName, DEVMODEA* mode, DWORD flags) {
  return ::ChangeDisplaySettingsExA(deviceName, mode, nullptr, flags, nullptr);
}

LONG Win32DisplayServices::ApplyDisplayChanges(DEVMODEA* mode, DWORD flags) {
  return ::ChangeDisplaySettingsA(mode, flags);
}

int Win32DisplayServices::GetPrimaryDisplayWidth() {
  const ScreenDeviceContext screen;
  return screen.get() != nullptr ? ::GetDeviceCaps(screen.get(), HORZRES) : 0;
}

void Win32DisplayServices::Trace(const char* text) { ::OutputDebugStringA(text); }

bool Win32DisplayServices::LockDisplaySwitch(DWORD waitMs) {
  if (switchDepth_ > 0) {
    ++switchDepth_;
    return true;
  }
  UniqueHandle mutex(::CreateMutexW(nullptr, FALSE, kGlobalSwitchMutex));
  if (!mutex) mutex.reset(::CreateMutexW(nullptr, FALSE, kSessionSwitchMutex));
  if (!mutex) {
    // No mutex to be had at all: switching unserialized beats never switching.
    ::OutputDebugStringA("Vantry: no display switch lock could be made; switching without it\n");
    switchDepth_ = 1;
    return true;
  }
  const DWORD wait = ::WaitForSingleObject(mutex.get(), waitMs);
  // A switch that ended without releasing (killed) leaves it abandoned: ours now.
  if (wait != WAIT_OBJECT_0 && wait != WAIT_ABANDONED) return false;
  switchMutex_ = std::move(mutex);
  switchOwnership_.reset(switchMutex_.get());
  switchDepth_ = 1;
  return true;
}

void Win32DisplayServices::UnlockDisplaySwitch() {
  if (switchDepth_ == 0 || --switchDepth_ > 0) return;
  switchOwnership_.reset();
  switchMutex_.reset();
}

}  // namespace vantry
