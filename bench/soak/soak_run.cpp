// A month of a resident's use in one run, under Wine on the three-monitor
// RandR desktop, with the real Vantry.exe and Keyhold.dll: chords of every
// kind (each checked: the window really moved or changed state, the program
// really started), display switches through Vantry.exe /apply and through
// xrandr (each followed by the windows' return), the dialogs opened and
// closed, the tray made anew (TaskbarCreated), then the hook dropped and taken
// back by the watchdog. At the start, after every tenth of the chords and at
// the end it prints what the resident costs (from /proc of its Wine process:
// Wine answers the handle, memory and GUI-object counts of another process
// with 0) and the time of the last 100 chords. A bench: figures are printed,
// and only work that did not happen (a chord not answered, a dialog that did
// not open) makes the exit code non-zero.
//
//   soak_run.exe TEST_BUILD_OF_KEYHOLD_DLL
//
// VANTRY_SOAK_SCALE (a number, 1 when unset) multiplies every count: 0.05
// is a check of a few minutes. At 1: 10,000 chords, 100 display switches
// (half through /apply, half through xrandr), 100 openings of each dialog,
// 10 tray restarts, 50 hook drops.
#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/soak/soak_steps.h"
#include "bench/soak/wine_process_figures.h"
#include "e2e/app/vantry_session.h"
#include "e2e/monitors/test_desktop.h"
#include "e2e/support/beside_files.h"
#include "e2e/support/message_pump.h"
#include "e2e/support/monitor_rects.h"
#include "e2e/support/performance_clock.h"

using namespace soak;

namespace {

int Scaled(double scale, int count) { return std::max(1, static_cast<int>(std::lround(count * scale))); }

double ScaleFromEnvironment() {
  const char* text = std::getenv("VANTRY_SOAK_SCALE");
  if (text == nullptr || *text == '\0') return 1.0;
  const double scale = std::strtod(text, nullptr);
  return scale > 0 && scale <= 10 ? scale : 1.0;
}

double Quantile(std::vector<double> samples, double q) {
  if (samples.empty()) return -1;
  std::sort(samples.begin(), samples.end());
  return samples[static_cast<std::size_t>(q * static_cast<double>(samples.size() - 1) + 0.5)];
}

double ElapsedSeconds(LONGLONG since) { return e2e::TicksToMilliseconds(e2e::PerformanceNow() - since) / 1000; }

void PrintHeader() {
  std::printf("%-14s %7s %9s %9s %8s %6s %12s %12s %8s\n", "checkpoint", "chords", "RssAnon", "VmRSS", "threads",
              "fds", "median last", "slowest last", "seconds");
  std::printf("%-14s %7s %9s %9s %8s %6s %12s %12s %8s\n", "", "", "kB", "kB", "", "", "100 ms", "100 ms", "");
}

void PrintCheckpoint(const char* label, long pid, const Tally& tally, LONGLONG started) {
  const ProcessFigures f = ReadProcessFigures(pid);
  const std::size_t n = tally.chordMs.size();
  const std::vector<double> last(tally.chordMs.begin() + static_cast<long>(n > 100 ? n - 100 : 0), tally.chordMs.end());
  std::printf("%-14s %7d %9ld %9ld %8ld %6ld %12.2f %12.2f %8.0f\n", label, tally.chords, f.rssAnonKb, f.vmRssKb,
              f.threads, f.openFiles, Quantile(last, 0.5), Quantile(last, 1.0), ElapsedSeconds(started));
  std::fflush(stdout);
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
  if (!ThreeMonitorDesktop()) {
    std::fprintf(stderr, "soak: needs the three-monitor RandR desktop (%zu monitors)\n", e2e::MonitorRects().size());
    return 1;
  }
  const double scale = ScaleFromEnvironment();
  const int chords = Scaled(scale, 10000);
  const int checkpoints = 10;
  const int switches = Scaled(scale, 100);
  const int dialogCycles = Scaled(scale, 100);
  const int trayRestarts = Scaled(scale, 10);
  const int hookDrops = Scaled(scale, 50);
  std::printf("soak at scale %.3g: %d chords, %d display switches, %d openings of each dialog, %d tray restarts, "
              "%d hook drops\n",
              scale, chords, switches, dialogCycles, trayRestarts, hookDrops);

  const e2e::ReplacedFile keymap(e2e::ProgramFolder() + "keymap.dat", SoakKeymap());
  const ConfigFolder configs;
  if (!keymap.written() || !configs.Write()) {
    std::fprintf(stderr, "soak: keymap.dat or MonitorInfo.dat could not be written\n");
    return 1;
  }
  const LONGLONG started = e2e::PerformanceNow();
  Tally tally;
  {
    appe2e::VantryProcess vantry;
    if (!vantry.Start(configs.path()) || !vantry.WaitUntilReady(20000)) {
      std::fprintf(stderr, "soak: Vantry did not start\n");
      return 1;
    }
    const long pid = FindUnixProcess(e2e::ProgramFolder() + "Vantry.exe");
    std::printf("Vantry.exe runs as Unix process %ld\n", pid);
    e2e::PumpFor(2000);
    PrintHeader();
    PrintCheckpoint("start", pid, tally, started);

    ChordRound round;
    int switchesDone = 0, dialogsDone = 0, traysDone = 0;
    for (int part = 1; part <= checkpoints; ++part) {
      const int chordsTo = chords * part / checkpoints;
      if (!round.Run(chordsTo, &tally)) break;
      // Each tenth of the other work after each tenth of the chords.
      for (; switchesDone < switches * part / checkpoints; ++switchesDone)
        SwitchAndReturn(configs, switchesDone % 2 == 0, &tally);
      for (; dialogsDone < dialogCycles * part / checkpoints; ++dialogsDone) OpenAndCloseDialogs(vantry, &tally);
      for (; traysDone < trayRestarts * part / checkpoints; ++traysDone) RemakeTray(vantry, &tally);
      round.Refocus();
      char label[32];
      std::snprintf(label, sizeof label, "part %d/%d", part, checkpoints);
      PrintCheckpoint(label, pid, tally, started);
    }
    PrintCheckpoint("end", pid, tally, started);
    if (!vantry.Exit(10000)) tally.Fail("Vantry did not end on Exit");
  }
  DropHooks(argv[1], hookDrops, &tally);
  RestoreThreeMonitors();

  std::printf("chords: %d pressed, each checked; median %.2f ms, quartiles %.2f-%.2f, slowest %.2f\n", tally.chords,
              Quantile(tally.chordMs, 0.5), Quantile(tally.chordMs, 0.25), Quantile(tally.chordMs, 0.75),
              Quantile(tally.chordMs, 1.0));
  tally.PrintSummary();
  std::printf("soak took %.0f s\n", ElapsedSeconds(started));
  return tally.failures == 0 ? 0 : 1;
}
