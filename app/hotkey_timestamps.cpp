/*
 * Appends one line of microsecond intervals per window job when hotkey timestamps are compiled in,
 * using the arrival, queueing and start times recorded earlier on the same object.
 */
#include "app/hotkey_timestamps.h"

#ifdef VANTRY_HOTKEY_TIMESTAMPS

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <mutex>

#include "platform/sync.h"

namespace vantry {
namespace {

long long Micros(MonotonicClock::duration d) {
  return static_cast<long long>(std::chrono::duration_cast<std::chrono::microseconds>(d).count());
}

}  // namespace

void HotkeyPathStamps::Ended() const {
  const Clock::time_point ended = Clock::now();
  // The static mutex keeps appends from several threads one at a time, so their lines never
  // interleave in the file.
  static Mutex mutex;
  const char* path = std::getenv("VANTRY_HOTKEY_TIMESTAMPS");
  if (path == nullptr || *path == '\0') return;
  std::lock_guard<Mutex> lock(mutex);
  if (std::FILE* file = std::fopen(path, "a")) {
    std::fprintf(file, "%lld %lld %lld %lld\n", Micros(queued_ - received_), Micros(started_ - queued_),
                 Micros(ended - started_), Micros(received_.time_since_epoch()));
    std::fclose(file);
  }
}

}  // namespace vantry

#endif
