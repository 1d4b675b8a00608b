/*
 * Reads the performance counter and converts a span of ticks to milliseconds using the counter's
 * frequency.
 */
#include "e2e/support/performance_clock.h"

namespace e2e {

LONGLONG PerformanceNow() {
  LARGE_INTEGER counter;
  ::QueryPerformanceCounter(&counter);
  return counter.QuadPart;
}

double TicksToMilliseconds(LONGLONG ticks) {
  LARGE_INTEGER frequency;
  ::QueryPerformanceFrequency(&frequency);
  // Example: 5000 ticks at 10,000,000 Hz give 0.5 ms.
  return 1000.0 * static_cast<double>(ticks) / static_cast<double>(frequency.QuadPart);
}

}  // namespace e2e
