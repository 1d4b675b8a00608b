// Timestamps along a hotkey's path inside Vantry, for the benchmarks only:
// compiled in when the build defines VANTRY_HOTKEY_TIMESTAMPS (CMake option
// of the same name, off by default; otherwise every call is empty), and
// written only when the environment names a file in VANTRY_HOTKEY_TIMESTAMPS.
// Each window job of a command appends one line: microseconds from the
// command's arrival (a window chord's on Keyhold's hook thread, any other on
// the program's thread) to the job's queueing, to its start on a worker, to
// its end; then the arrival itself, in microseconds of the performance
// counter, which every process reads alike.
#pragma once

#ifdef VANTRY_HOTKEY_TIMESTAMPS
#include "platform/monotonic_clock.h"
#endif

namespace vantry {

class HotkeyPathStamps {
 public:
#ifdef VANTRY_HOTKEY_TIMESTAMPS
  void Received() { received_ = Clock::now(); }
  void Queued() { queued_ = Clock::now(); }
  void Started() { started_ = Clock::now(); }
  // Appends the line.
  void Ended() const;

 private:
  using Clock = MonotonicClock;
  Clock::time_point received_{};
  Clock::time_point queued_{};
  Clock::time_point started_{};
#else
  void Received() {}
  void Queued() {}
  void Started() {}
  void Ended() const {}
#endif
};

}  // namespace vantry
