// A month of a resident's use in one run, under Wine on the three-monitor
// RandR desktop, with the real Vantry.exe and the test build of Keyhold.dll
// (the same library with a bench channel): chords of every kind (each
// checked: the window really moved or changed state, the program really
// started), display switches through Vantry.exe /apply and through xrandr
// (each followed by the windows' return), the dialogs opened and closed, the
// keep question answered and left to count down, the tray made anew
// (TaskbarCreated), and the hook dropped and taken back by the watchdog, all
// in one resident. At the start, after every tenth of the chords and at the
// end it prints what the resident costs, read inside it through the channel
// (Wine answers the handle, memory and GUI-object counts of another process
// with 0) and from /proc of its Wine process, and the time of the last 100
// chords; at the end a table and a plot of each figure over the run. A
// bench: figures are printed, and only work that did not happen (a chord not
// answered, a dialog that did not open) makes the exit code non-zero.
//
//   soak_run.exe TEST_BUILD_OF_KEYHOLD_DLL
//
// VANTRY_SOAK_SCALE (a number, 1 when unset) multiplies every count: 0.05
// is a check of about a minute. At 1: 10,000 chords, 100 display switches
// (half through /apply, half through xrandr), 100 openings of each dialog
// and of the keep question (half answered), 10 tray restarts, 50 hook drops.
#include <windows.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/soak/bench_channel.h"
#include "bench/soak/chord_times.h"
#include "bench/soak/soak_scale.h"
#include "bench/soak/soak_steps.h"
#include "bench/soak/wine_process_figures.h"
#include "e2e/app/vantry_session.h"
#include "e2e/monitors/test_desktop.h"
#include "e2e/support/beside_files.h"
#include "e2e/support/message_pump.h"
#include "e2e/support/monitor_rects.h"
#include "e2e/support/performance_clock.h"
#include "platform/thread.h"

using namespace soak;

namespace {

int Scaled(double scale, int count) { return std::max(1, static_cast<int>(std::lround(count * scale))); }

double ElapsedSeconds(LONGLONG since) { return e2e::TicksToMilliseconds(e2e::PerformanceNow() - since) / 1000; }

// One reading of the resident's costs.
struct Checkpoint {
  std::string label;
  int chords = 0;
  vantry::keyhold_test_bench::Figures inside;  // read by Vantry itself
  ProcessFigures proc;                 // from /proc of its Wine process
  double medianMs = -1, slowestMs = -1;  // the last 100 chords
  std::size_t timedChords = 0;           // chords timed so far
  std::size_t timedDirect = 0;           // steps made without Vantry so far
  double seconds = 0;
};

Checkpoint Take(const char* label, BenchChannel& channel, long pid, const Tally& tally, LONGLONG started) {
  Checkpoint c;
  c.label = label;
  c.chords = tally.chords;
  if (!channel.ReadFigures(&c.inside, 3000)) std::fprintf(stderr, "soak: the resident gave no figures\n");
  c.proc = ReadProcessFigures(pid);
  const std::vector<double>& ms = tally.chordTimes.ms;
  const std::size_t n = ms.size();
  const std::vector<double> last(ms.begin() + static_cast<long>(n > 100 ? n - 100 : 0), ms.end());
  c.medianMs = Quantile(last, 0.5);
  c.slowestMs = Quantile(last, 1.0);
  c.timedChords = n;
  c.timedDirect = tally.directTimes.ms.size();
  c.seconds = ElapsedSeconds(started);
  return c;
}

void PrintHeader() {
  std::printf("%-10s %6s %7s %5s %5s %7s %9s %9s %7s %9s %5s %5s %8s %8s %6s\n", "checkpoint", "chords", "handles",
              "USER", "GDI", "windows", "private", "working", "threads", "RssAnon", "proc", "fds", "median", "slowest",
              "s");
  std::printf("%-10s %6s %7s %5s %5s %7s %9s %9s %7s %9s %5s %5s %8s %8s %6s\n", "", "", "", "", "", "", "kB",
              "set kB", "", "kB", "thr.", "", "last 100", "last 100", "");
}

void PrintRow(const Checkpoint& c) {
  std::printf("%-10s %6d %7lld %5lld %5lld %7lld %9lld %9lld %7lld %9ld %5ld %5ld %8.2f %8.2f %6.0f\n",
              c.label.c_str(), c.chords, c.inside.handles, c.inside.userObjects, c.inside.gdiObjects, c.inside.windows,
              c.inside.privateBytes < 0 ? -1 : c.inside.privateBytes / 1024,
              c.inside.workingSet < 0 ? -1 : c.inside.workingSet / 1024, c.inside.threads, c.proc.rssAnonKb,
              c.proc.threads, c.proc.openFiles, c.medianMs, c.slowestMs, c.seconds);
  std::fflush(stdout);
}

// The median of each tenth of the chords (the chords between two
// checkpoints), and the last tenth's against the first's: a thousand chords
// each, steadier than the last 100 alone.
void PrintTenthMedians(const std::vector<Checkpoint>& points, const std::vector<double>& chordMs) {
  std::vector<double> medians;
  for (std::size_t i = 1; i < points.size(); ++i) {
    const std::size_t from = std::min(points[i - 1].timedChords, chordMs.size());
    const std::size_t to = std::min(points[i].timedChords, chordMs.size());
    if (to > from) {
      medians.push_back(Quantile(std::vector<double>(chordMs.begin() + static_cast<long>(from),
                                                     chordMs.begin() + static_cast<long>(to)),
                                 0.5));
    }
  }
  if (medians.empty()) return;
  std::printf("median of each tenth of the chords, ms:");
  for (double median : medians) std::printf(" %.2f", median);
  std::printf("\nthe last tenth against the first: %+.1f %%\n", 100.0 * (medians.back() / medians.front() - 1.0));
}

// A plot of one figure over the checkpoints: one column each, eight rows
// from the smallest value to the largest.
void Plot(const char* name, const std::vector<Checkpoint>& points, double (*value)(const Checkpoint&)) {
  constexpr int kRows = 8;
  double low = value(points.front()), high = low;
  for (const Checkpoint& c : points) {
    low = std::min(low, value(c));
    high = std::max(high, value(c));
  }
  std::printf("\n%s (%.6g to %.6g)\n", name, low, high);
  for (int row = kRows - 1; row >= 0; --row) {
    std::printf("%12.6g |", low + (high - low) * row / (kRows - 1));
    for (const Checkpoint& c : points) {
      const int level = high > low ? static_cast<int>(std::lround((value(c) - low) / (high - low) * (kRows - 1))) : 0;
      std::printf(" %c", level == row ? '*' : level > row ? '|' : ' ');
    }
    std::printf("\n");
  }
  std::printf("%12s +", "");
  for (std::size_t i = 0; i < points.size(); ++i) std::printf("--");
  std::printf("\n%12s  ", "chords/1000");
  for (const Checkpoint& c : points) std::printf("%2d", c.chords / 1000);
  std::printf("\n");
}

void PrintPlots(const std::vector<Checkpoint>& points) {
  Plot("handles (inside)", points, [](const Checkpoint& c) { return static_cast<double>(c.inside.handles); });
  Plot("USER objects (inside)", points, [](const Checkpoint& c) { return static_cast<double>(c.inside.userObjects); });
  Plot("GDI objects (inside)", points, [](const Checkpoint& c) { return static_cast<double>(c.inside.gdiObjects); });
  Plot("windows (inside)", points, [](const Checkpoint& c) { return static_cast<double>(c.inside.windows); });
  Plot("private bytes kB (inside)", points,
       [](const Checkpoint& c) { return static_cast<double>(c.inside.privateBytes / 1024); });
  Plot("working set kB (inside)", points,
       [](const Checkpoint& c) { return static_cast<double>(c.inside.workingSet / 1024); });
  Plot("threads (inside)", points, [](const Checkpoint& c) { return static_cast<double>(c.inside.threads); });
  Plot("RssAnon kB (/proc)", points, [](const Checkpoint& c) { return static_cast<double>(c.proc.rssAnonKb); });
  Plot("open fds (/proc)", points, [](const Checkpoint& c) { return static_cast<double>(c.proc.openFiles); });
  Plot("median of the last 100 chords, ms", points, [](const Checkpoint& c) { return c.medianMs; });
  Plot("slowest of the last 100 chords, ms", points, [](const Checkpoint& c) { return c.slowestMs; });
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: soak_run TEST_BUILD_OF_KEYHOLD_DLL\n");
    return 2;
  }
  if (appe2e::FindVantryDialog() != nullptr) {
    std::fprintf(stderr, "a Vantry is already running\n");
    return 1;
  }
  const monitors_e2e::UnmanagedWindowsUnderWine unmanaged;
  // Without a window manager Wine's X11 driver waits 2 s for one each time a
  // managed window is hidden: every dialog's close would cost that.
  const monitors_e2e::UnmanagedWindowsUnderWine unmanagedVantry("Vantry.exe");
  if (!ThreeMonitorDesktop()) {
    std::fprintf(stderr, "soak: needs the three-monitor RandR desktop (%zu monitors)\n", e2e::MonitorRects().size());
    return 1;
  }
  const double scale = ScaleFromEnvironment("VANTRY_SOAK_SCALE");
  // Each display change under Wine takes seconds: the display switches and
  // the keep questions have a scale of their own on top.
  const double displayScale = DisplayScaleFromEnvironment();
  const int chords = Scaled(scale, 10000);
  const int checkpoints = 10;
  const int switches = Scaled(displayScale, 100);
  const int dialogCycles = Scaled(scale, 100);
  const int keepQuestions = Scaled(displayScale, 100);
  const int trayRestarts = Scaled(scale, 10);
  const int hookDrops = Scaled(scale, 50);
  std::printf("soak at scale %.3g (display changes %.3g): %d chords, %d display switches, %d openings of each dialog, %d keep questions, "
              "%d tray restarts, %d hook drops\n",
              scale, displayScale, chords, switches, dialogCycles, keepQuestions, trayRestarts, hookDrops);

  std::string testLibrary;
  if (!e2e::ReadWholeFile(argv[1], &testLibrary)) {
    std::fprintf(stderr, "soak: no test build of Keyhold.dll at %s\n", argv[1]);
    return 1;
  }
  const e2e::ReplacedFile library(e2e::ProgramFolder() + "Keyhold.dll", testLibrary);
  const e2e::ReplacedFile keymap(e2e::ProgramFolder() + "keymap.dat", SoakKeymap());
  const ConfigFolder configs;
  BenchChannel channel;
  if (!library.written() || !keymap.written() || !configs.Write() || !channel.open()) {
    std::fprintf(stderr, "soak: Keyhold.dll, keymap.dat, MonitorInfo.dat or the bench channel could not be made\n");
    return 1;
  }
  const LONGLONG started = e2e::PerformanceNow();
  Tally tally;
  std::vector<Checkpoint> points;
  {
    appe2e::VantryProcess vantry;
    if (!vantry.Start(configs.path()) || !vantry.WaitUntilReady(20000)) {
      std::fprintf(stderr, "soak: Vantry did not start\n");
      return 1;
    }
    const long pid = FindUnixProcess(e2e::ProgramFolder() + "Vantry.exe");
    std::printf("Vantry.exe runs as Unix process %ld\n", pid);
    e2e::PumpFor(1000);
    PrintHeader();
    points.push_back(Take("start", channel, pid, tally, started));
    PrintRow(points.back());

    // What each kind of work left behind in handles, GDI objects and private
    // memory, read before and after it: where a growth comes from. Over the
    // whole run, and per piece once every kind of work has been done once
    // (the first display change, the first opening of each dialog): at full
    // scale after the first tenth, at a small one later.
    enum Phase { kChords, kSwitchesAndDialogs, kKeepQuestions, kTray, kDrops, kPhases };
    static const char* const kPhaseNames[kPhases] = {"chords", "display switches beside the dialogs",
                                                     "keep questions", "TaskbarCreated (each with an About)",
                                                     "hook drops"};
    // What one piece of each kind of work is, for the figures per piece.
    static const char* const kPieceNames[kPhases] = {"1,000 chords", "cycle of the dialogs", "keep question",
                                                     "TaskbarCreated", "hook drop"};
    static const int kPieceSize[kPhases] = {1000, 1, 1, 1, 1};
    struct Gains {
      long long handles = 0, gdiObjects = 0, rssAnonKb = 0;
    };
    Gains whole[kPhases], later[kPhases];
    bool warm = false;
    vantry::keyhold_test_bench::Figures before{};
    channel.ReadFigures(&before, 3000);
    long rssAnonBefore = ReadProcessFigures(pid).rssAnonKb;
    auto phaseDone = [&](Phase phase) {
      Gains gained;
      const long rssAnonAfter = ReadProcessFigures(pid).rssAnonKb;
      if (rssAnonBefore >= 0 && rssAnonAfter >= 0) gained.rssAnonKb = rssAnonAfter - rssAnonBefore;
      rssAnonBefore = rssAnonAfter;
      vantry::keyhold_test_bench::Figures after{};
      if (channel.ReadFigures(&after, 3000)) {
        gained.handles = after.handles - before.handles;
        gained.gdiObjects = after.gdiObjects - before.gdiObjects;
        before = after;
      }
      for (Gains* into : {&whole[phase], warm ? &later[phase] : nullptr}) {
        if (into == nullptr) continue;
        into->handles += gained.handles;
        into->gdiObjects += gained.gdiObjects;
        into->rssAnonKb += gained.rssAnonKb;
      }
    };
    ChordRound round;
    int switchesDone = 0, dialogsDone = 0, keepsDone = 0, traysDone = 0, dropsDone = 0;
    // How many pieces of each kind of work are done so far.
    auto piecesDone = [&] {
      return std::array<int, kPhases>{tally.chords, dialogsDone, keepsDone, traysDone, dropsDone};
    };
    std::array<int, kPhases> warmAt{};
    int warmChords = 0;
    for (int part = 1; part <= checkpoints; ++part) {
      if (!round.Run(chords * part / checkpoints, &tally)) break;
      phaseDone(kChords);
      // Each tenth of the other work after each tenth of the chords: the
      // display switches on a thread of their own while the dialogs open and
      // close (neither needs the keyboard), then the rest one at a time.
      Tally switchTally;
      const int switchesTo = switches * part / checkpoints;
      vantry::Thread switcher;
      const int switchesFrom = switchesDone;
      const bool apart = switcher.Start([&] {
        for (int i = switchesFrom; i < switchesTo; ++i) SwitchAndReturn(configs, i % 2 == 0, &switchTally);
      });
      if (!apart) {
        for (int i = switchesFrom; i < switchesTo; ++i) SwitchAndReturn(configs, i % 2 == 0, &switchTally);
      }
      for (; dialogsDone < dialogCycles * part / checkpoints; ++dialogsDone) OpenAndCloseDialogs(vantry, &tally);
      switcher.Join();
      switchesDone = switchesTo;
      tally.Merge(switchTally);
      phaseDone(kSwitchesAndDialogs);
      for (; keepsDone < keepQuestions * part / checkpoints; ++keepsDone) KeepQuestion(vantry, keepsDone % 2 == 0, &tally);
      phaseDone(kKeepQuestions);
      for (; traysDone < trayRestarts * part / checkpoints; ++traysDone) RemakeTray(vantry, &tally);
      phaseDone(kTray);
      for (; dropsDone < hookDrops * part / checkpoints; ++dropsDone) round.DropHookAndTakeBack(channel, &tally);
      round.Refocus();
      phaseDone(kDrops);
      char label[32];
      std::snprintf(label, sizeof label, "part %d/%d", part, checkpoints);
      points.push_back(Take(label, channel, pid, tally, started));
      PrintRow(points.back());
      if (!warm) {
        warmAt = piecesDone();
        warm = std::all_of(warmAt.begin(), warmAt.end(), [](int pieces) { return pieces > 0; });
        warmChords = tally.chords;
      }
    }
    const std::array<int, kPhases> done = piecesDone();
    std::printf("\nhandles, GDI objects and RssAnon gained over the run, by the work that ran meanwhile;\n"
                "then per piece of that work after %d chords, once each kind had been done once:\n", warmChords);
    for (int phase = 0; phase < kPhases; ++phase) {
      const Gains& w = whole[phase];
      std::printf("  %-40s handles %+lld, GDI objects %+lld, RssAnon %+lld kB\n", kPhaseNames[phase], w.handles,
                  w.gdiObjects, w.rssAnonKb);
      const double pieces = static_cast<double>(done[phase] - warmAt[phase]) / kPieceSize[phase];
      if (!warm || pieces <= 0) continue;
      const Gains& l = later[phase];
      std::printf("  %-40s   per %s (%.3g of them): handles %+.2f, GDI objects %+.2f, RssAnon %+.2f kB\n",
                  "", kPieceNames[phase], pieces, static_cast<double>(l.handles) / pieces,
                  static_cast<double>(l.gdiObjects) / pieces, static_cast<double>(l.rssAnonKb) / pieces);
    }
    // Two lines for scripts/soak.sh, which shows them beside the bare program's.
    if (keepsDone > 0) {
      const Gains& keeps = whole[kKeepQuestions];
      std::printf("Vantry handles per keep question: %.2f (%+lld over %d)\n",
                  static_cast<double>(keeps.handles) / keepsDone, keeps.handles, keepsDone);
      std::printf("Vantry RssAnon kB per keep question: %.2f (%+lld over %d)\n",
                  static_cast<double>(keeps.rssAnonKb) / keepsDone, keeps.rssAnonKb, keepsDone);
    }
    if (!vantry.Exit(10000)) tally.Fail("Vantry did not end on Exit");
  }
  RestoreThreeMonitors();

  const std::vector<double>& chordMs = tally.chordTimes.ms;
  std::printf("\nchords: %d pressed, each checked; median %.2f ms, quartiles %.2f-%.2f, slowest %.2f\n", tally.chords,
              Quantile(chordMs, 0.5), Quantile(chordMs, 0.25), Quantile(chordMs, 0.75), Quantile(chordMs, 1.0));
  PrintTenthMedians(points, chordMs);
  std::vector<std::size_t> ends, directEnds;
  for (const Checkpoint& c : points) {
    ends.push_back(c.timedChords);
    directEnds.push_back(c.timedDirect);
  }
  PrintKindMedians(tally.chordTimes, ends, &tally.directTimes, directEnds);
  tally.PrintSummary();
  std::printf("\n");
  PrintHeader();
  for (const Checkpoint& c : points) PrintRow(c);
  PrintPlots(points);
  std::printf("\nsoak took %.0f s\n", ElapsedSeconds(started));
  return tally.failures == 0 ? 0 : 1;
}
