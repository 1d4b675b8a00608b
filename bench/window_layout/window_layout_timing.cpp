// What keeping the window layout costs, under Wine on the virtual desktop:
// one record of 220 windows (Remember), the once-a-second check when nothing
// moved (RememberIfWindowsMoved), the restore of every window that a change
// left elsewhere (a change taken on the same monitors, every window moved
// meanwhile: the decisions and the moves back, each window's placement set
// once), and the CPU the resident Vantry.exe uses in
// 20 s while nothing moves. Figures are printed, never judged.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "e2e/app/vantry_session.h"
#include "e2e/support/beside_files.h"
#include "e2e/support/message_pump.h"
#include "e2e/support/performance_clock.h"
#include "e2e/support/test_window.h"
#include "monitors/window_jobs.h"
#include "monitors/window_layout_memory.h"
#include "platform/monitor_services_win32.h"
#include "platform/window_services_win32.h"

using namespace e2e;

namespace {

constexpr int kWindows = 220;
// Each restore moves every window twice (away, and back).
constexpr int kRestoreRuns = 8;
constexpr int kRuns = 25;

void Report(const char* what, std::vector<double> samples) {
  std::sort(samples.begin(), samples.end());
  std::printf("%-60s n=%zu  median %.3f ms  min %.3f ms  max %.3f ms\n", what, samples.size(),
              samples[samples.size() / 2], samples.front(), samples.back());
}

template <typename Work>
std::vector<double> Time(Work work) {
  std::vector<double> samples;
  for (int run = 0; run < kRuns; ++run) {
    const auto start = PerformanceNow();
    work();
    samples.push_back(TicksToMilliseconds(PerformanceNow() - start));
  }
  return samples;
}

double CpuMilliseconds(HANDLE process, bool thread) {
  FILETIME created, exited, kernel, user;
  const BOOL ok = thread ? ::GetThreadTimes(process, &created, &exited, &kernel, &user)
                         : ::GetProcessTimes(process, &created, &exited, &kernel, &user);
  if (!ok) return -1;
  auto value = [](const FILETIME& t) { return (static_cast<ULONGLONG>(t.dwHighDateTime) << 32) | t.dwLowDateTime; };
  return static_cast<double>(value(kernel) + value(user)) / 10000.0;
}

void MeasureRecord() {
  // 220 ordinary windows over the monitors, normal and maximized.
  std::vector<UniqueWindow> windows;
  for (int i = 0; i < kWindows; ++i) {
    const LONG x = -1200 + (i % 20) * 150;
    const LONG y = 20 + (i / 20) * 50;
    windows.push_back(CreateTestWindow("layout bench", RECT{x, y, x + 300, y + 200}, WS_OVERLAPPEDWINDOW | WS_VISIBLE));
    if (i % 10 == 0) ::ShowWindow(windows.back().get(), SW_SHOWMAXIMIZED);
  }
  PumpFor(500);
  auto windowServices = std::make_shared<vantry::Win32WindowServices>();
  vantry::Win32MonitorServices monitorServices;
  vantry::InlineWindowJobs jobs;
  vantry::WindowLayoutMemory memory(windowServices, monitorServices, jobs);
  Report("record of the layout (220 windows)", Time([&] { memory.Remember(); }));
  Report("check once a second, nothing moved (220 windows)", Time([&] { memory.RememberIfWindowsMoved(); }));
  std::vector<double> restores;
  for (int run = 0; run < kRestoreRuns; ++run) {
    memory.OnDisplayChangeSeen();
    for (const UniqueWindow& window : windows) {
      if (::IsZoomed(window.get())) continue;
      const RECT rect = ReadWindowRect(window.get());
      ::SetWindowPos(window.get(), nullptr, rect.left + 7, rect.top + 5, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    const auto start = PerformanceNow();
    memory.OnDisplayChanged();
    restores.push_back(TicksToMilliseconds(PerformanceNow() - start));
  }
  Report("restore of every normal window moved away (198 of 220)", restores);
  std::printf("%-60s %zu\n", "  windows in the record", memory.RecordOf(EnumerateAttachedMonitors(monitorServices))->size());
  // Destroyed one by one, 200 windows take minutes under Wine without a
  // window manager; the process's end takes them all at once.
  for (UniqueWindow& window : windows) window.release();
}

// The CPU that Vantry.exe uses in 20 s while this program sleeps.
void MeasureIdleFor(appe2e::VantryProcess& vantry, const char* what) {
  const double process = CpuMilliseconds(vantry.process(), false);
  const double mainThread = CpuMilliseconds(vantry.mainThread(), true);
  ::Sleep(20000);
  std::printf("%-60s process %.1f ms, main thread %.1f ms\n", what, CpuMilliseconds(vantry.process(), false) - process,
              CpuMilliseconds(vantry.mainThread(), true) - mainThread);
}

// `restore` false: with the switch off in Vantry.ini, for the cost of the
// rest of the resident.
void MeasureIdle(bool restore) {
  const std::string ini = ProgramFolder() + "Vantry.ini";
  if (!restore) {
    ::WritePrivateProfileStringA("Vantry", "RestoreWindowPositions", "0", ini.c_str());
  }
  appe2e::VantryProcess vantry;
  if (!vantry.Start() || !vantry.WaitUntilReady(20000)) {
    std::printf("Vantry.exe did not start\n");
    return;
  }
  // A few windows for it to keep, then nothing moves.
  std::vector<UniqueWindow> windows;
  for (int i = 0; i < 10; ++i) {
    windows.push_back(CreateTestWindow("idle", RECT{50 + i * 20, 50 + i * 20, 450 + i * 20, 350 + i * 20},
                                       WS_OVERLAPPEDWINDOW | WS_VISIBLE));
  }
  // Right after windows moved the resident checks every second, then half as
  // often after each quiet check, down to every 16 s (reached 31 s after the
  // last move): measured both soon after the windows appeared and once settled.
  PumpFor(3000);
  MeasureIdleFor(vantry, restore ? "CPU of idle Vantry.exe in 20 s, 3 s after 10 windows appeared"
                                 : "  the same with the restoring switched off");
  PumpFor(15000);
  MeasureIdleFor(vantry, restore ? "CPU of idle Vantry.exe in the next 20 s, settled" : "  the same, switched off");
  vantry.Exit(5000);
  for (UniqueWindow& window : windows) window.release();  // gone with the process, at once
  ::DeleteFileA(ini.c_str());
}


}  // namespace

int main() {
  MeasureIdle(true);
  MeasureIdle(false);
  MeasureRecord();
  std::fflush(stdout);
  ::ExitProcess(0);
}
