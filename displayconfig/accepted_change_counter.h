// Display services that count the changes the system accepted, around the
// real ones: whether an apply changed anything at all decides whether there
// is a change to keep or take back.
#pragma once

#include "platform/display_services.h"

namespace vantry {

class AcceptedChangeCounter final : public IDisplayServices {
 public:
  explicit AcceptedChangeCounter(IDisplayServices& inner) : inner_(inner) {}

  int accepted() const { return accepted_; }

  bool GetDisplayDevice(DWORD index, DISPLAY_DEVICEA* device) override {
    return inner_.GetDisplayDevice(index, device);
  }
  bool GetDisplayMode(const char* deviceName, DWORD modeNum, DEVMODEA* mode) override {
    return inner_.GetDisplayMode(deviceName, modeNum, mode);
  }
  LONG ChangeDisplayMode(const char* deviceName, DEVMODEA* mode, DWORD flags) override {
    const LONG result = inner_.ChangeDisplayMode(deviceName, mode, flags);
    // No device and no mode: the joint commit of what was kept for later.
    if (deviceName == nullptr && mode == nullptr) {
      Committed(result);
      return result;
    }
    if (result == DISP_CHANGE_SUCCESSFUL) {
      // A change kept for later takes effect only when it is applied.
      if (flags & CDS_NORESET) {
        ++pending_;
      } else {
        ++accepted_;
      }
    }
    return result;
  }
  LONG ApplyDisplayChanges(DEVMODEA* mode, DWORD flags) override {
    const LONG result = inner_.ApplyDisplayChanges(mode, flags);
    if (mode == nullptr) {
      Committed(result);
    } else if (result == DISP_CHANGE_SUCCESSFUL) {
      ++accepted_;
    }
    return result;
  }
  int GetPrimaryDisplayWidth() override { return inner_.GetPrimaryDisplayWidth(); }
  void Trace(const char* text) override { inner_.Trace(text); }
  bool LockDisplaySwitch(DWORD waitMs) override { return inner_.LockDisplaySwitch(waitMs); }
  void UnlockDisplaySwitch() override { inner_.UnlockDisplaySwitch(); }

 private:
  // Applying the kept changes counts when there were any: after refused
  // writes it succeeds and changes nothing.
  void Committed(LONG result) {
    if (result != DISP_CHANGE_SUCCESSFUL) return;
    if (pending_ > 0) ++accepted_;
    pending_ = 0;
  }

  IDisplayServices& inner_;
  int accepted_ = 0;
  int pending_ = 0;
};

}  // namespace vantry
