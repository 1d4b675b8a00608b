// Vantry.exe under Wine, measured from outside: start-up until the hidden
// main dialog shows the monitor count (the tray icon is added just before it
// is hidden), a hotkey until the window has moved, and the CPU time the
// program uses while nothing happens.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "e2e/app/vantry_session.h"
#include "e2e/support/beside_files.h"
#include "e2e/support/message_pump.h"
#include "e2e/support/monitor_rects.h"
#include "e2e/support/performance_clock.h"
#include "e2e/support/rects.h"

using namespace appe2e;
using namespace e2e;

namespace {

void Report(const char* what, std::vector<double> samples) {
  if (samples.empty()) {
    std::printf("%-44s no samples\n", what);
    return;
  }
  std::sort(samples.begin(), samples.end());
  const double median = samples[samples.size() / 2];
  std::printf("%-44s n=%zu  median %.2f ms  min %.2f ms  max %.2f ms\n", what, samples.size(), median,
              samples.front(), samples.back());
}

// Kernel plus user time, in units of 100 ns, in milliseconds.
double KernelPlusUserMilliseconds(const FILETIME& kernel, const FILETIME& user) {
  auto value = [](const FILETIME& t) { return (static_cast<ULONGLONG>(t.dwHighDateTime) << 32) | t.dwLowDateTime; };
  return static_cast<double>(value(kernel) + value(user)) / 10000.0;
}

double CpuMilliseconds(HANDLE process) {
  FILETIME created, exited, kernel, user;
  if (!::GetProcessTimes(process, &created, &exited, &kernel, &user)) return -1;
  return KernelPlusUserMilliseconds(kernel, user);
}

double ThreadCpu(HANDLE thread) {
  FILETIME created, exited, kernel, user;
  if (!::GetThreadTimes(thread, &created, &exited, &kernel, &user)) return -1;
  return KernelPlusUserMilliseconds(kernel, user);
}

}  // namespace

int main() {
  if (FindVantryDialog() != nullptr) {
    std::fprintf(stderr, "a Vantry is already running\n");
    return 1;
  }
  const ReplacedFile keymap(ProgramFolder() + "keymap.dat", "F1,0,0,0,0,CMD_MOVENEXTSCREEN\r\n");
  if (!keymap.written()) return 1;
  const std::vector<RECT> monitors = MonitorRects();
  const int n = static_cast<int>(monitors.size());
  if (n == 0) return 1;

  std::vector<double> startups;
  for (int run = 0; run < 5; ++run) {
    VantryProcess vantry;
    const LONGLONG started = PerformanceNow();
    if (!vantry.Start() || !vantry.WaitUntilReady(15000)) {
      std::fprintf(stderr, "Vantry did not start\n");
      return 1;
    }
    startups.push_back(TicksToMilliseconds(PerformanceNow() - started));
    vantry.Exit(5000);
  }
  Report("start-up until the count is shown", startups);

  VantryProcess vantry;
  if (!vantry.Start() || !vantry.WaitUntilReady(15000)) return 1;
  PumpFor(1000);

  auto placeOn = [&](int i) {
    const RECT& m = monitors[static_cast<std::size_t>(i)];
    return RECT{m.left + 100, m.top + 50, m.left + 500, m.top + 350};
  };
  MovableWindow window("timing", placeOn(0));
  if (!window.BringToForeground()) {
    std::fprintf(stderr, "the test window did not come to the foreground\n");
    return 1;
  }
  // The first key after start-up is slow in Wine's input path whether or not
  // a chord matches; it is measured apart with a key that has no command.
  const LONGLONG firstPressed = PerformanceNow();
  PressChord(KeyChord{VK_F12, false});
  if (PumpUntil([&] { return window.KeyDowns(VK_F12) == 1; }, 3000))
    std::printf("%-44s %.2f ms\n", "first key (unassigned) until it arrives",
                TicksToMilliseconds(PerformanceNow() - firstPressed));

  std::vector<double> moves;
  int monitor = 0;
  for (int i = 0; i < 50; ++i) {
    const int next = (monitor + 1) % n;
    const RECT expected = placeOn(next);
    const LONGLONG pressed = PerformanceNow();
    PressChord(KeyChord{VK_F1, false});
    if (!PumpUntil([&] { return SameRect(window.NormalRect(), expected); }, 3000)) {
      std::fprintf(stderr, "move %d did not arrive\n", i);
      break;
    }
    moves.push_back(TicksToMilliseconds(PerformanceNow() - pressed));
    monitor = next;
  }
  Report("hotkey until the window has moved", moves);
  if (!moves.empty()) {
    const auto slowest = std::max_element(moves.begin(), moves.end());
    std::printf("%-44s press %d of %zu\n", "  the slowest was", static_cast<int>(slowest - moves.begin()) + 1,
                moves.size());
  }

  // Idle: first with this program asleep, then while it polls its own queue
  // every millisecond (Wine's own threads in Vantry then wake; its main thread,
  // which runs the program's code, is expected to stay at zero either way).
  PumpFor(1000);
  double process = CpuMilliseconds(vantry.process());
  double mainThread = ThreadCpu(vantry.mainThread());
  ::Sleep(10000);
  std::printf("%-44s process %.1f ms, main thread %.1f ms\n", "CPU of idle Vantry.exe in 10 s",
              CpuMilliseconds(vantry.process()) - process, ThreadCpu(vantry.mainThread()) - mainThread);
  process = CpuMilliseconds(vantry.process());
  mainThread = ThreadCpu(vantry.mainThread());
  PumpFor(10000);
  std::printf("%-44s process %.1f ms, main thread %.1f ms\n", "... while another program polls for 10 s",
              CpuMilliseconds(vantry.process()) - process, ThreadCpu(vantry.mainThread()) - mainThread);
  return vantry.Exit(5000) ? 0 : 1;
}
