// One display switch at a time on the whole machine: the screen settings
// dialog, `Vantry.exe /apply` and the revert at start-up each hold the lock
// from the layout they read first to the read-back of what came out, so that
// no other switch changes the desktop in between. A switch waits a bounded
// time for another to end; past that it changes nothing and says so.
#pragma once

#include "platform/display_services.h"

namespace vantry {

// Long enough for another switch and its keep question (15 s) to end.
constexpr DWORD kDisplaySwitchWaitMs = 20000;

class DisplaySwitchLock {
 public:
  DisplaySwitchLock(IDisplayServices& display, DWORD waitMs)
      : display_(display), held_(display.LockDisplaySwitch(waitMs)) {}
  ~DisplaySwitchLock() {
    if (held_) display_.UnlockDisplaySwitch();
  }
  DisplaySwitchLock(const DisplaySwitchLock&) = delete;
  DisplaySwitchLock& operator=(const DisplaySwitchLock&) = delete;

  bool held() const { return held_; }

 private:
  IDisplayServices& display_;
  bool held_;
};

}  // namespace vantry
