// Vantry.exe against the floor (floor_resident.exe) under Wine, in two modes:
//
//   floor_timing [side-by-side | alone]     (no argument: both, in that order)
//
// Side by side: both resident at once, the same window moved to the next
// monitor by Vantry's chord (F1) and by the floor's (F11) in turn, 200 times
// each. Alone: one resident at a time, in rounds of Vantry alone, the floor
// alone and the floor with one hop alone (started with "hop", its hook hands
// the move to a worker thread: the one hop between threads that Vantry's hang
// safety needs), each round starting one further, 50 presses a run, until
// each has made 200. Each mode prints the medians with their quartiles and
// slowest, and the medians' ratios. With a Vantry built with
// VANTRY_HOTKEY_TIMESTAMPS, the medians of
// its own stretches of the path are printed too (app/hotkey_timestamps.h),
// beside the floor's own (its hook's call and the move's end).
//
// On a loaded machine one move takes from 2 to 10 ms whoever makes it, so
// the median of 50 moves wanders by a millisecond from run to run, as much
// as the difference measured; 200 each keep the run's own wandering under
// the difference.
//
// The system calls the newest low-level hook first, and a key it passes on
// reaches the next one through one more trip between the processes: the
// resident started second has the head start on every key. So half the
// presses are made with each of the two started second, and each order's
// medians are printed beside those of all the presses.
//
// Side by side, every key passes through both hooks, and the hook called
// first adds its time to the other's press: the ratio of that mode hides
// part of what Vantry's own path costs. Alone, each press pays only for its
// own resident. Runs alternate so that a load that comes and goes on the
// machine falls on both.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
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

// Presses with each resident's hook called first; half of them Vantry's.
constexpr int kPressesPerOrder = 200;
// Alone: presses of one resident's run, and rounds of runs (one of each resident).
constexpr int kPressesPerAloneRun = 50;
constexpr int kAloneRounds = 4;

// The sample below which the fraction `q` of them lie (0.5: the median).
double Quantile(std::vector<double> samples, double q) {
  if (samples.empty()) return -1;
  std::sort(samples.begin(), samples.end());
  return samples[static_cast<std::size_t>(q * static_cast<double>(samples.size() - 1) + 0.5)];
}

double Median(const std::vector<double>& samples) { return Quantile(samples, 0.5); }

void PrintMoves(const char* label, const std::vector<double>& moves) {
  std::printf("%-44s n=%zu median %.2f ms (quartiles %.2f-%.2f, slowest %.2f)\n", label, moves.size(), Median(moves),
              Quantile(moves, 0.25), Quantile(moves, 0.75), Quantile(moves, 1.0));
}

// With the first press apart: what a hotkey costs right after the start.
void PrintStretch(const char* stretch, const std::vector<double>& samples) {
  if (samples.empty()) return;
  std::printf("%-44s median %.3f ms (quartiles %.3f-%.3f, slowest %.3f, the first %.3f)\n", stretch,
              Median(samples), Quantile(samples, 0.25), Quantile(samples, 0.75), Quantile(samples, 1.0),
              samples.front());
}

// The medians of the stretches Vantry timed along its path, when it did
// (a bench build), with the stretch from each press to the chord's arrival:
// the key through the hooks to Keyhold's thread, which hands a window chord
// straight to the window commands.
void ReportVantryStretches(const std::string& path, const std::vector<double>& pressedMicros) {
  std::ifstream file(path);
  std::vector<double> arrived, queued, started, done;
  double a = 0, b = 0, c = 0, received = 0;
  while (file >> a >> b >> c >> received) {
    queued.push_back(a / 1000);
    started.push_back(b / 1000);
    done.push_back(c / 1000);
    const std::size_t press = arrived.size();
    if (press < pressedMicros.size()) arrived.push_back((received - pressedMicros[press]) / 1000);
  }
  if (queued.empty()) return;
  std::printf("%-44s n=%zu\n", "Vantry's own stretches (a bench build):", queued.size());
  PrintStretch("  pressed -> chord taken on the hook's thread", arrived);
  PrintStretch("  chord taken -> window job queued", queued);
  PrintStretch("  queued -> started on a worker", started);
  PrintStretch("  started -> window moved", done);
}

// The floor's stretches: from each press into its hook, and the move there.
void ReportFloorStretches(const std::string& path, const std::vector<double>& pressedMicros) {
  std::ifstream file(path);
  std::vector<double> called, moved;
  double hook = 0, ended = 0;
  while (file >> hook >> ended) {
    const std::size_t press = called.size();
    if (press >= pressedMicros.size()) break;
    called.push_back((hook - pressedMicros[press]) / 1000);
    moved.push_back((ended - hook) / 1000);
  }
  if (called.empty()) return;
  std::printf("%-44s n=%zu\n", "the floor's stretches:", called.size());
  PrintStretch("  pressed -> in its hook", called);
  PrintStretch("  in its hook -> window moved", moved);
}

// The floor resident, running until it is asked to end.
class FloorProcess {
 public:
  // `hop`: the floor's hook hands the move to its worker thread.
  bool Start(bool hop = false) {
    std::string command = "\"" + ProgramFolder() + "floor_resident.exe\"" + (hop ? " hop" : "");
    STARTUPINFOA startup{};
    startup.cb = sizeof(startup);
    return ::CreateProcessA(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process_) !=
           FALSE;
  }
  ~FloorProcess() {
    if (process_.hProcess == nullptr) return;
    ::PostThreadMessageA(process_.dwThreadId, WM_QUIT, 0, 0);
    ::WaitForSingleObject(process_.hProcess, 5000);
    ::CloseHandle(process_.hThread);
    ::CloseHandle(process_.hProcess);
  }

 private:
  PROCESS_INFORMATION process_{};
};

// One resident's measured presses.
struct Presses {
  std::vector<double> moves;    // press until moved, ms
  std::vector<double> pressed;  // when pressed, in microseconds of the counter
  void Add(LONGLONG pressedTicks, LONGLONG movedTicks) {
    moves.push_back(TicksToMilliseconds(movedTicks - pressedTicks));
    pressed.push_back(TicksToMilliseconds(pressedTicks) * 1000);
  }
  void Append(const Presses& more) {
    moves.insert(moves.end(), more.moves.begin(), more.moves.end());
    pressed.insert(pressed.end(), more.pressed.begin(), more.pressed.end());
  }
};

struct Moves {
  Presses vantry;
  Presses floor;
  Presses floorHop;  // the floor started with "hop"
};

RECT PlaceOn(const std::vector<RECT>& monitors, int i) {
  const RECT& m = monitors[static_cast<std::size_t>(i)];
  return RECT{m.left + 100, m.top + 50, m.left + 500, m.top + 350};
}

// Moves a fresh window round the monitors `presses` times, press `i` made by
// Vantry's chord when `byVantry(i)`, else by the floor's; false when a move
// did not arrive.
template <typename ByVantry>
bool PressAndTime(const std::vector<RECT>& monitors, int presses, ByVantry byVantry, Moves* moves) {
  const int n = static_cast<int>(monitors.size());
  MovableWindow window("floor timing", PlaceOn(monitors, 0));
  if (!window.BringToForeground()) return false;
  PressChord(KeyChord{VK_F12, false});  // Wine's slow first key, apart
  PumpUntil([&] { return window.KeyDowns(VK_F12) == 1; }, 3000);

  int monitor = 0;
  for (int i = 0; i < presses; ++i) {
    const bool vantry = byVantry(i);
    const int next = (monitor + 1) % n;
    const LONGLONG pressed = PerformanceNow();
    PressChord(KeyChord{static_cast<WORD>(vantry ? VK_F1 : VK_F11), false});
    if (!PumpUntil([&] { return SameRect(window.NormalRect(), PlaceOn(monitors, next)); }, 3000)) {
      std::fprintf(stderr, "move %d (%s) did not arrive\n", i, vantry ? "Vantry" : "floor");
      return false;
    }
    (vantry ? moves->vantry : moves->floor).Add(pressed, PerformanceNow());
    monitor = next;
    PumpFor(20);
  }
  return true;
}

// Starts Vantry with its stretches written to `stretches`; false when it did
// not come up.
bool StartVantry(VantryProcess* vantry, const std::string& stretches) {
  ::SetEnvironmentVariableA("VANTRY_HOTKEY_TIMESTAMPS", stretches.c_str());
  const bool started = vantry->Start();
  ::SetEnvironmentVariableA("VANTRY_HOTKEY_TIMESTAMPS", nullptr);
  return started && vantry->WaitUntilReady(15000);
}

// Starts both residents, Vantry second when its hook is to be called first,
// and moves the window `presses` times, Vantry's chord and the floor's in turn.
bool MeasureSideBySide(const std::vector<RECT>& monitors, bool vantryHookFirst, int presses,
                       const std::string& stretches, Moves* all) {
  FloorProcess floor;
  if (vantryHookFirst && !floor.Start()) return false;
  VantryProcess vantry;
  if (!StartVantry(&vantry, stretches)) return false;
  if (!vantryHookFirst && !floor.Start()) return false;
  PumpFor(1500);

  Moves moves;
  const bool complete = PressAndTime(monitors, presses, [](int i) { return i % 2 == 0; }, &moves);
  const char* order = vantryHookFirst ? "Vantry's hook called first" : "the floor's hook called first";
  std::printf("%s:\n", order);
  PrintMoves("  hotkey until moved: Vantry", moves.vantry.moves);
  PrintMoves("  hotkey until moved: floor resident", moves.floor.moves);
  all->vantry.Append(moves.vantry);
  all->floor.Append(moves.floor);
  return vantry.Exit(5000) && complete;
}

// One run with Vantry as the only resident.
bool MeasureVantryAlone(const std::vector<RECT>& monitors, int presses, const std::string& stretches, Moves* all) {
  VantryProcess vantry;
  if (!StartVantry(&vantry, stretches)) return false;
  PumpFor(1500);
  const bool complete = PressAndTime(monitors, presses, [](int) { return true; }, all);
  return vantry.Exit(5000) && complete;
}

// One run with the floor as the only resident, with its hop or without.
bool MeasureFloorAlone(const std::vector<RECT>& monitors, int presses, bool hop, Moves* all) {
  // The floor's stretches are those of the floor without the hop.
  std::string stamps(MAX_PATH, '\0');
  const DWORD length = ::GetEnvironmentVariableA("FLOOR_TIMESTAMPS", &stamps[0], MAX_PATH);
  stamps.resize(length < MAX_PATH ? length : 0);
  if (hop) ::SetEnvironmentVariableA("FLOOR_TIMESTAMPS", nullptr);
  FloorProcess floor;
  const bool started = floor.Start(hop);
  if (hop && !stamps.empty()) ::SetEnvironmentVariableA("FLOOR_TIMESTAMPS", stamps.c_str());
  if (!started) return false;
  PumpFor(1500);
  Moves moves;
  const bool complete = PressAndTime(monitors, presses, [](int) { return false; }, &moves);
  (hop ? all->floorHop : all->floor).Append(moves.floor);
  return complete;
}

void PrintRatio(const Moves& moves) {
  const double floorMedian = Median(moves.floor.moves);
  if (floorMedian > 0) std::printf("%-44s %.2f\n", "  Vantry / floor (medians)", Median(moves.vantry.moves) / floorMedian);
  const double hopMedian = Median(moves.floorHop.moves);
  if (hopMedian > 0) {
    std::printf("%-44s %.2f\n", "  Vantry / floor with one hop (medians)", Median(moves.vantry.moves) / hopMedian);
  }
}

// Where each resident's own stretches go while a mode runs.
struct StretchFiles {
  std::string vantry;
  std::string floor;
  void Remove() const {
    ::DeleteFileA(vantry.c_str());
    ::DeleteFileA(floor.c_str());
  }
};

bool RunSideBySide(const std::vector<RECT>& monitors, const StretchFiles& files) {
  files.Remove();
  ::SetEnvironmentVariableA("FLOOR_TIMESTAMPS", files.floor.c_str());
  std::printf("== side by side: both resident, %d presses each\n", kPressesPerOrder);
  Moves all;
  const bool measured = MeasureSideBySide(monitors, false, kPressesPerOrder, files.vantry, &all) &&
                        MeasureSideBySide(monitors, true, kPressesPerOrder, files.vantry, &all);
  std::printf("both orders:\n");
  PrintMoves("  hotkey until moved: Vantry", all.vantry.moves);
  PrintMoves("  hotkey until moved: floor resident", all.floor.moves);
  PrintRatio(all);
  ReportVantryStretches(files.vantry, all.vantry.pressed);
  ReportFloorStretches(files.floor, all.floor.pressed);
  files.Remove();
  return measured;
}

bool RunAlone(const std::vector<RECT>& monitors, const StretchFiles& files) {
  files.Remove();
  ::SetEnvironmentVariableA("FLOOR_TIMESTAMPS", files.floor.c_str());
  std::printf("== alone: one resident at a time, %d runs of %d presses each\n", kAloneRounds,
              kPressesPerAloneRun);
  Moves all;
  bool measured = true;
  for (int round = 0; round < kAloneRounds && measured; ++round) {
    // Vantry, the floor, the floor with its hop, each round starting one further.
    for (int turn = 0; turn < 3 && measured; ++turn) {
      switch ((round + turn) % 3) {
        case 0:
          measured = MeasureVantryAlone(monitors, kPressesPerAloneRun, files.vantry, &all);
          break;
        case 1:
          measured = MeasureFloorAlone(monitors, kPressesPerAloneRun, false, &all);
          break;
        default:
          measured = MeasureFloorAlone(monitors, kPressesPerAloneRun, true, &all);
          break;
      }
    }
  }
  std::printf("alone:\n");
  PrintMoves("  hotkey until moved: Vantry", all.vantry.moves);
  PrintMoves("  hotkey until moved: floor resident", all.floor.moves);
  PrintMoves("  hotkey until moved: floor with one hop", all.floorHop.moves);
  PrintRatio(all);
  ReportVantryStretches(files.vantry, all.vantry.pressed);
  ReportFloorStretches(files.floor, all.floor.pressed);
  files.Remove();
  return measured;
}

}  // namespace

int main(int argc, char** argv) {
  const char* mode = argc > 1 ? argv[1] : "";
  const bool sideBySide = argc == 1 || std::strcmp(mode, "side-by-side") == 0;
  const bool alone = argc == 1 || std::strcmp(mode, "alone") == 0;
  if (argc > 2 || (!sideBySide && !alone)) {
    std::fprintf(stderr, "usage: floor_timing [side-by-side | alone]\n");
    return 2;
  }
  if (FindVantryDialog() != nullptr) {
    std::fprintf(stderr, "a Vantry is already running\n");
    return 1;
  }
  const ReplacedFile keymap(ProgramFolder() + "keymap.dat", "F1,0,0,0,0,CMD_MOVENEXTSCREEN\r\n");
  if (!keymap.written()) return 1;
  const std::vector<RECT> monitors = MonitorRects();
  if (monitors.empty()) return 1;

  const StretchFiles files{ProgramFolder() + "hotkey_timestamps.txt", ProgramFolder() + "floor_timestamps.txt"};
  bool measured = true;
  if (sideBySide) measured = RunSideBySide(monitors, files) && measured;
  if (alone) measured = RunAlone(monitors, files) && measured;
  return measured ? 0 : 1;
}
