// Vantry.exe against the floor (floor_resident.exe) under Wine, in one run:
// both resident at once, the same window moved to the next monitor by
// Vantry's chord (F1) and by the floor's (F11) in turn, 50 times each; the
// medians and their ratio are printed. With a Vantry built with
// VANTRY_HOTKEY_TIMESTAMPS, the medians of its own stretches of the path are
// printed too (app/hotkey_timestamps.h).
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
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

double Median(std::vector<double> samples) {
  if (samples.empty()) return -1;
  std::sort(samples.begin(), samples.end());
  return samples[samples.size() / 2];
}

// The medians of the stretches Vantry timed along its path, when it did.
void ReportVantryStretches(const std::string& path) {
  std::ifstream file(path);
  std::vector<double> queued, started, done;
  double a = 0, b = 0, c = 0;
  while (file >> a >> b >> c) {
    queued.push_back(a / 1000);
    started.push_back(b / 1000);
    done.push_back(c / 1000);
  }
  if (queued.empty()) return;
  std::printf("%-44s n=%zu\n", "Vantry's own stretches (a bench build):", queued.size());
  std::printf("%-44s median %.3f ms\n", "  text arrived -> window job queued", Median(queued));
  std::printf("%-44s median %.3f ms\n", "  queued -> started on a worker", Median(started));
  std::printf("%-44s median %.3f ms\n", "  started -> window moved", Median(done));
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

  const std::string stretches = ProgramFolder() + "hotkey_timestamps.txt";
  ::DeleteFileA(stretches.c_str());
  ::SetEnvironmentVariableA("VANTRY_HOTKEY_TIMESTAMPS", stretches.c_str());
  VantryProcess vantry;
  const bool started = vantry.Start();
  ::SetEnvironmentVariableA("VANTRY_HOTKEY_TIMESTAMPS", nullptr);
  if (!started || !vantry.WaitUntilReady(15000)) return 1;
  std::string floorCommand = "\"" + ProgramFolder() + "floor_resident.exe\"";
  STARTUPINFOA startup{};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION floor{};
  if (!::CreateProcessA(nullptr, &floorCommand[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &floor)) {
    return 1;
  }
  PumpFor(1500);

  auto placeOn = [&](int i) {
    const RECT& m = monitors[static_cast<std::size_t>(i)];
    return RECT{m.left + 100, m.top + 50, m.left + 500, m.top + 350};
  };
  MovableWindow window("floor timing", placeOn(0));
  if (!window.BringToForeground()) return 1;
  PressChord(KeyChord{VK_F12, false});  // Wine's slow first key, apart
  PumpUntil([&] { return window.KeyDowns(VK_F12) == 1; }, 3000);

  std::vector<double> vantryMoves;
  std::vector<double> floorMoves;
  int monitor = 0;
  for (int i = 0; i < 100; ++i) {
    const bool byVantry = i % 2 == 0;
    const int next = (monitor + 1) % n;
    const LONGLONG pressed = PerformanceNow();
    PressChord(KeyChord{static_cast<WORD>(byVantry ? VK_F1 : VK_F11), false});
    if (!PumpUntil([&] { return SameRect(window.NormalRect(), placeOn(next)); }, 3000)) {
      std::fprintf(stderr, "move %d (%s) did not arrive\n", i, byVantry ? "Vantry" : "floor");
      break;
    }
    (byVantry ? vantryMoves : floorMoves).push_back(TicksToMilliseconds(PerformanceNow() - pressed));
    monitor = next;
    PumpFor(20);
  }
  const double vantryMedian = Median(vantryMoves);
  const double floorMedian = Median(floorMoves);
  std::printf("%-44s n=%zu median %.2f ms\n", "hotkey until moved: Vantry", vantryMoves.size(), vantryMedian);
  std::printf("%-44s n=%zu median %.2f ms\n", "hotkey until moved: floor resident", floorMoves.size(), floorMedian);
  if (floorMedian > 0) std::printf("%-44s %.2f\n", "Vantry / floor", vantryMedian / floorMedian);

  ReportVantryStretches(stretches);
  ::DeleteFileA(stretches.c_str());

  ::PostThreadMessageA(floor.dwThreadId, WM_QUIT, 0, 0);
  ::WaitForSingleObject(floor.hProcess, 5000);
  ::CloseHandle(floor.hThread);
  ::CloseHandle(floor.hProcess);
  return vantry.Exit(5000) && vantryMoves.size() == 50 && floorMoves.size() == 50 ? 0 : 1;
}
