// MonitorInfo.dat with 1,000 configurations of 4 monitors, saved (through the
// temporary file and its flush) and loaded; and applying a configuration of 8
// monitors against the fake desktop (the logic's own cost, no display change).
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "displayconfig/apply_config.h"
#include "displayconfig/monitor_config.h"
#include "tests/fakes/fake_desktop.h"

using vantry::CMonitorInfoArray;
using vantry::MONITOR_INFO;
using vantry::kEnumeratedDisplayFlags;

namespace {

using vantry::ApplyConfig;
using vantry::ApplyConfigResult;
using vantry::CMonitorConfig;
using vantry::ConfigFileState;
using vantry::SerializeMonitorConfig;

constexpr int kConfigs = 1000;
constexpr int kMonitorsPerConfig = 4;
constexpr int kApplyMonitors = 8;

// One-based, as Windows numbers displays: index 0 gives "\\.\DISPLAY1" and index 7 gives
// "\\.\DISPLAY8".
std::string DeviceName(int i) { return "\\\\.\\DISPLAY" + std::to_string(i + 1); }

// The record is zeroed first, so fields left unset are all zero and the copied name is
// NUL-terminated. Index 0 is marked primary, and every record is a 1024x768 attached monitor whose
// left edge is at `x`.
MONITOR_INFO Record(int index, int x) {
  MONITOR_INFO record;
  std::memset(&record, 0, sizeof record);
  record.nIndex = index;
  record.displayDevice.cb = sizeof(DISPLAY_DEVICEA);
  const std::string name = DeviceName(index);
  std::memcpy(record.displayDevice.DeviceName, name.data(), name.size());
  record.displayDevice.StateFlags = DISPLAY_DEVICE_ATTACHED_TO_DESKTOP | (index == 0 ? DISPLAY_DEVICE_PRIMARY_DEVICE : 0);
  record.devMode = vantry::FakeDesktop::MakeMode(1024, 768, 32, 60, x, 0);
  record.devMode.dmDisplayFlags = kEnumeratedDisplayFlags;
  record.rcMonitor = RECT{x, 0, x + 1024, 768};
  return record;
}

// Monitor m of configuration c starts at m * 1024 + c, so no two configurations are equal; for
// example, config 3's monitor 2 starts at x = 2051.
CMonitorConfig ThousandConfigs() {
  CMonitorConfig list;
  for (int c = 0; c < kConfigs; ++c) {
    CMonitorInfoArray config;
    config.SetName(("config " + std::to_string(c)).c_str());
    for (int m = 0; m < kMonitorsPerConfig; ++m) config.Add(Record(m, m * 1024 + c));
    list.Add(config);
  }
  return list;
}

class ScratchDir {
 public:
  ScratchDir() {
    char pattern[] = "/tmp/bench_displayconfig_XXXXXX";
    // mkdtemp fills in the X's of `pattern` in place. When it fails, the benchmark works in /tmp
    // itself.
    path_ = ::mkdtemp(pattern) ? pattern : "/tmp";
  }
  ~ScratchDir() {
    std::remove(File().c_str());
    ::rmdir(path_.c_str());
  }
  std::string File() const { return path_ + "/MonitorInfo.dat"; }

 private:
  std::string path_;
};

void BM_SaveThousandConfigs(benchmark::State& state) {
  const CMonitorConfig list = ThousandConfigs();
  ScratchDir dir;
  for (auto _ : state) {
    // Every iteration overwrites the same MonitorInfo.dat.
    if (!list.Save(dir.File().c_str())) state.SkipWithError("save failed");
  }
  // The bytes per iteration are the serialized size, computed once after the loop so that it is
  // not timed.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(SerializeMonitorConfig(list).size()));
}
BENCHMARK(BM_SaveThousandConfigs)->Unit(benchmark::kMillisecond);

void BM_SerializeThousandConfigs(benchmark::State& state) {
  const CMonitorConfig list = ThousandConfigs();
  for (auto _ : state) benchmark::DoNotOptimize(SerializeMonitorConfig(list));
}
BENCHMARK(BM_SerializeThousandConfigs)->Unit(benchmark::kMillisecond);

void BM_LoadThousandConfigs(benchmark::State& state) {
  ScratchDir dir;
  // The file is written once, outside the timed loop. Each iteration loads into a fresh list so
  // that loads do not pile up configurations.
  if (!ThousandConfigs().Save(dir.File().c_str())) state.SkipWithError("save failed");
  for (auto _ : state) {
    CMonitorConfig list;
    if (list.Load(dir.File().c_str()) != ConfigFileState::kWhole) state.SkipWithError("load failed");
    benchmark::DoNotOptimize(list.GetSize());
  }
}
BENCHMARK(BM_LoadThousandConfigs)->Unit(benchmark::kMillisecond);

// Eight attached monitors live; the target keeps seven of them in other
// modes and drops one, which is detached.
void BM_ApplyEightMonitors(benchmark::State& state) {
  CMonitorInfoArray live;
  CMonitorInfoArray target;
  target.SetName("target");
  for (int m = 0; m < kApplyMonitors; ++m) {
    live.Add(Record(m, m * 1024));
    if (m != kApplyMonitors - 1) {
      // Each kept monitor is moved to x = m * 800 so that it sits beside its 800x600 neighbours.
      MONITOR_INFO record = Record(m, m * 800);
      record.devMode.dmPelsWidth = 800;
      record.devMode.dmPelsHeight = 600;
      target.Add(record);
    }
  }
  for (auto _ : state) {
    // ApplyConfig changes the fake desktop, so each iteration rebuilds the eight-monitor desktop
    // and the list with the timer paused.
    state.PauseTiming();
    vantry::FakeDesktop desktop;
    for (int m = 0; m < kApplyMonitors; ++m) {
      desktop.AddDisplayDevice(DeviceName(m), live[m].displayDevice.StateFlags, live[m].devMode);
      desktop.AddMonitor(live[m].rcMonitor, DeviceName(m));
    }
    CMonitorConfig config;
    config.Add(live);
    config.Add(target);
    state.ResumeTiming();
    // Index 1 is `target`; index 0 holds the live layout.
    const ApplyConfigResult result = ApplyConfig(&config, 1, desktop, desktop);
    // Any refused change, such as the mode change or the detach, marks the run as an error instead
    // of timing a partial apply.
    if (!result.AllAccepted()) state.SkipWithError("a change was refused");
  }
}
BENCHMARK(BM_ApplyEightMonitors)->Unit(benchmark::kMicrosecond);

}  // namespace
