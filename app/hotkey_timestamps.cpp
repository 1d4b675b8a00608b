#include "app/hotkey_timestamps.h"

#ifdef VANTRY_HOTKEY_TIMESTAMPS

#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace vantry {
namespace {

long long Micros(HotkeyClock::duration d) {
  return static_cast<long long>(std::chrono::duration_cast<std::chrono::microseconds>(d).count());
}

}  // namespace

void RecordHotkeyPath(HotkeyClock::time_point received, HotkeyClock::time_point queued,
                      HotkeyClock::time_point started, HotkeyClock::time_point ended) {
  static std::mutex mutex;
  const char* path = std::getenv("VANTRY_HOTKEY_TIMESTAMPS");
  if (path == nullptr || *path == '\0') return;
  std::lock_guard<std::mutex> lock(mutex);
  if (std::FILE* file = std::fopen(path, "a")) {
    std::fprintf(file, "%lld %lld %lld\n", Micros(queued - received), Micros(started - queued),
                 Micros(ended - started));
    std::fclose(file);
  }
}

}  // namespace vantry

#endif
