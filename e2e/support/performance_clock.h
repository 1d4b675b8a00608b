// The performance counter, for arrival times and the timing programs.
#pragma once

#include <windows.h>

namespace e2e {

// QueryPerformanceCounter's value now.
LONGLONG PerformanceNow();
// A span of performance-counter ticks in milliseconds.
double TicksToMilliseconds(LONGLONG ticks);

}  // namespace e2e
