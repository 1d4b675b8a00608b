// The display-settings operations over user32 and gdi32: each member forwards
// to its Win32 call.
#pragma once

#include "platform/display_services.h"
#include "platform/win_handle.h"

namespace vantry {

class Win32DisplayServices : public IDisplayServices {
 public:
  bool GetDisplayDevice(DWORD index, DISPLAY_DEVICEA* device) override;
  bool GetDisplayMode(const char* deviceName, DWORD modeNum, DEVMODEA* mode) override;
  LONG ChangeDisplayMode(const char* deviceName, DEVMODEA* mode, DWORD flags) override;
  LONG ApplyDisplayChanges(DEVMODEA* mode, DWORD flags) override;
  int GetPrimaryDisplayWidth() override;
  void Trace(const char* text) override;
  bool LockDisplaySwitch(DWORD waitMs) override;
  void UnlockDisplaySwitch() override;

 private:
  // Declared first: the handle outlives the ownership.
  UniqueHandle switchMutex_;
  MutexOwnership switchOwnership_;
  int switchDepth_ = 0;
};

}  // namespace vantry
