// A clock that only runs forward, for deadlines and measured durations. On
// Windows the C++ runtime's steady_clock of this build reads the wall clock
// (in steps of up to 16 ms, and it jumps when the time is set), so there it
// is the performance counter.
#pragma once

#include <chrono>

#ifdef _WIN32
#include "platform/win_types.h"
#endif

namespace vantry {

#ifdef _WIN32

struct MonotonicClock {
  using duration = std::chrono::nanoseconds;
  using rep = duration::rep;
  using period = duration::period;
  using time_point = std::chrono::time_point<MonotonicClock>;
  static constexpr bool is_steady = true;

  static time_point now() noexcept {
    LARGE_INTEGER count{};
    LARGE_INTEGER frequency{};
    ::QueryPerformanceCounter(&count);
    ::QueryPerformanceFrequency(&frequency);
    // Seconds and the rest apart: count * 10^9 would overflow after days.
    const long long seconds = count.QuadPart / frequency.QuadPart;
    const long long rest = count.QuadPart % frequency.QuadPart;
    return time_point(duration(seconds * 1000000000LL + rest * 1000000000LL / frequency.QuadPart));
  }
};

#else

using MonotonicClock = std::chrono::steady_clock;

#endif

}  // namespace vantry
