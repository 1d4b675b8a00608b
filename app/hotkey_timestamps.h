// Timestamps along a hotkey's path inside Vantry, for the benchmarks only:
// compiled in when the build defines VANTRY_HOTKEY_TIMESTAMPS (CMake option
// of the same name, off by default), and written only when the environment
// names a file in VANTRY_HOTKEY_TIMESTAMPS. Each window job of a command text
// appends one line: microseconds from the text's arrival on the program's
// thread to the job's queueing, to its start on a worker, to its end.
#pragma once

#ifdef VANTRY_HOTKEY_TIMESTAMPS

#include <chrono>

namespace vantry {

using HotkeyClock = std::chrono::steady_clock;

void RecordHotkeyPath(HotkeyClock::time_point received, HotkeyClock::time_point queued,
                      HotkeyClock::time_point started, HotkeyClock::time_point ended);

}  // namespace vantry

#endif
