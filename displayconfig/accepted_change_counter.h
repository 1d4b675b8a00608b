// Display services that count the changes the system accepted, around the
// real ones: whether an apply changed anything at all decides whether there
// is a change to keep or take back.
#pragma once

#include "platform/display_services.h"

class AcceptedChangeCounter final : public vantry::IDisplayServices {
 public:
  explicit AcceptedChangeCounter(vantry::IDisplayServices& inner) : inner_(inner) {}

  int accepted() const { return accepted_; }

  bool EnumDisplayDevices(DWORD index, DISPLAY_DEVICEA* device) override {
    return inner_.EnumDisplayDevices(index, device);
  }
  bool EnumDisplaySettings(const char* deviceName, DWORD modeNum, DEVMODEA* mode) override {
    return inner_.EnumDisplaySettings(deviceName, modeNum, mode);
  }
  LONG ChangeDisplaySettingsEx(const char* deviceName, DEVMODEA* mode, DWORD flags) override {
    return Count(inner_.ChangeDisplaySettingsEx(deviceName, mode, flags));
  }
  LONG ChangeDisplaySettings(DEVMODEA* mode, DWORD flags) override {
    return Count(inner_.ChangeDisplaySettings(mode, flags));
  }
  int GetPrimaryDisplayWidth() override { return inner_.GetPrimaryDisplayWidth(); }
  void OutputDebugString(const char* text) override { inner_.OutputDebugString(text); }

 private:
  LONG Count(LONG result) {
    if (result == DISP_CHANGE_SUCCESSFUL) ++accepted_;
    return result;
  }

  vantry::IDisplayServices& inner_;
  int accepted_ = 0;
};
