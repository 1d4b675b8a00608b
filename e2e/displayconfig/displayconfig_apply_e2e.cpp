// Applying display configurations under Wine on the RandR desktop "three",
// through the real display-settings services: the live configuration is
// recorded and saved to MonitorInfo.dat, the layout is changed with xrandr,
// and the recorded configuration read back from the file is applied; then a
// configuration without the right-hand monitor (detached), the recorded one
// again (brought back), and one with a mode the device lacks (refused, and
// exactly that monitor reported as differing; element 0 is what is really
// there). Every switch must take effect in one commit: no change applied at
// once, one ChangeDisplaySettingsExA(NULL, NULL, NULL, 0, NULL). The layout is
// put back at the end, also when a check fails.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "displayconfig/apply_config.h"
#include "displayconfig/monitor_config.h"
#include "e2e/displayconfig/xrandr_layout.h"
#include "e2e/support/checks.h"
#include "e2e/support/message_pump.h"
#include "e2e/support/performance_clock.h"
#include "e2e/support/rects.h"
#include "monitors/monitor_enum.h"
#include "platform/display_services_win32.h"
#include "platform/monitor_services_win32.h"

using vantry::CMonitorInfoArray;
using vantry::EnumerateMonitors;
using vantry::MONITOR_INFO;
using vantry::kCurrentMonitorStateName;

using namespace e2e;
using namespace displayconfig_e2e;

namespace {

using vantry::ApplyConfig;
using vantry::ApplyConfigResult;
using vantry::CMonitorConfig;
using vantry::ConfigFileState;
using vantry::DeviceNameOf;
using vantry::DisplayDifference;
using vantry::RefusedDisplayChange;

constexpr DWORD kSettleMs = 15000;
// The exit code that ctest counts as a skipped test (SKIP_RETURN_CODE).
constexpr int kSkipped = 77;
const char kRightDevice[] = "\\\\.\\DISPLAY2";

vantry::Win32MonitorServices g_monitors;
vantry::Win32DisplayServices g_display;

// The real services, counting what resets the desktop: a change applied at
// once, and a commit of the registry's changes.
class ResetCounter final : public vantry::IDisplayServices {
 public:
  int commits = 0;
  int atOnce = 0;
  bool GetDisplayDevice(DWORD index, DISPLAY_DEVICEA* device) override { return g_display.GetDisplayDevice(index, device); }
  bool GetDisplayMode(const char* name, DWORD modeNum, DEVMODEA* mode) override {
    return g_display.GetDisplayMode(name, modeNum, mode);
  }
  LONG ChangeDisplayMode(const char* name, DEVMODEA* mode, DWORD flags) override {
    if (name == nullptr && mode == nullptr) {
      ++commits;
    } else if (!(flags & CDS_NORESET)) {
      ++atOnce;
    }
    return g_display.ChangeDisplayMode(name, mode, flags);
  }
  LONG ApplyDisplayChanges(DEVMODEA* mode, DWORD flags) override {
    ++commits;
    return g_display.ApplyDisplayChanges(mode, flags);
  }
  int GetPrimaryDisplayWidth() override { return g_display.GetPrimaryDisplayWidth(); }
  void Trace(const char* text) override {
    std::printf("trace: %s", text);
    g_display.Trace(text);
  }
  bool LockDisplaySwitch(DWORD waitMs) override { return g_display.LockDisplaySwitch(waitMs); }
  void UnlockDisplaySwitch() override { g_display.UnlockDisplaySwitch(); }
};

CMonitorInfoArray LiveMonitors() {
  CMonitorInfoArray live;
  RECT screen{};
  EnumerateMonitors(g_monitors, &screen, &live);
  return live;
}

int RecordOf(const CMonitorInfoArray& list, const std::string& device) {
  for (int i = 0; i < list.GetSize(); ++i) {
    if (DeviceNameOf(list[i].displayDevice) == device) return i;
  }
  return -1;
}

std::string Describe(const CMonitorInfoArray& list) {
  std::string text;
  for (int i = 0; i < list.GetSize(); ++i) {
    const MONITOR_INFO& r = list[i];
    char line[200];
    std::snprintf(line, sizeof line, "%s%s %lux%lu %lubpp %luHz at %s", i ? "; " : "", DeviceNameOf(r.displayDevice).c_str(),
                  static_cast<unsigned long>(r.devMode.dmPelsWidth), static_cast<unsigned long>(r.devMode.dmPelsHeight),
                  static_cast<unsigned long>(r.devMode.dmBitsPerPel),
                  static_cast<unsigned long>(r.devMode.dmDisplayFrequency), RectText(r.rcMonitor).c_str());
    text += line;
  }
  return text;
}

// The same monitors (by device) in the same places and modes.
bool SameLayout(const CMonitorInfoArray& a, const CMonitorInfoArray& b) {
  if (a.GetSize() != b.GetSize()) return false;
  for (int i = 0; i < a.GetSize(); ++i) {
    const int j = RecordOf(b, DeviceNameOf(a[i].displayDevice));
    if (j < 0 || !SameRect(a[i].rcMonitor, b[j].rcMonitor)) return false;
    const DEVMODEA& x = a[i].devMode;
    const DEVMODEA& y = b[j].devMode;
    if (x.dmPelsWidth != y.dmPelsWidth || x.dmPelsHeight != y.dmPelsHeight || x.dmBitsPerPel != y.dmBitsPerPel ||
        x.dmDisplayFrequency != y.dmDisplayFrequency) {
      return false;
    }
  }
  return true;
}

bool WaitForLayout(const CMonitorInfoArray& wanted) {
  return PumpUntil([&wanted] { return SameLayout(LiveMonitors(), wanted); }, kSettleMs);
}

// Reads every monitor of `config` back from the system: its rectangle from
// EnumDisplayMonitors, and its device's current mode and position from
// EnumDisplaySettingsA.
void CheckDesktopIs(const CMonitorInfoArray& config, const char* step) {
  const CMonitorInfoArray live = LiveMonitors();
  E2E_CHECK_THAT(live.GetSize() == config.GetSize(), "%s: %d monitors, expected %d (%s)", step, live.GetSize(),
                 config.GetSize(), Describe(live).c_str());
  for (int i = 0; i < config.GetSize(); ++i) {
    const MONITOR_INFO& wanted = config[i];
    const std::string device = DeviceNameOf(wanted.displayDevice);
    const int at = RecordOf(live, device);
    if (!E2E_CHECK_THAT(at >= 0, "%s: %s is on the desktop (%s)", step, device.c_str(), Describe(live).c_str())) continue;
    E2E_CHECK_THAT(SameRect(live[at].rcMonitor, wanted.rcMonitor), "%s: %s at %s, expected %s", step, device.c_str(),
                   RectText(live[at].rcMonitor).c_str(), RectText(wanted.rcMonitor).c_str());
    DEVMODEA mode{};
    mode.dmSize = sizeof mode;
    const bool read = ::EnumDisplaySettingsA(device.c_str(), ENUM_CURRENT_SETTINGS, &mode) != FALSE;
    E2E_CHECK_THAT(read && mode.dmPelsWidth == wanted.devMode.dmPelsWidth &&
                       mode.dmPelsHeight == wanted.devMode.dmPelsHeight &&
                       mode.dmBitsPerPel == wanted.devMode.dmBitsPerPel &&
                       mode.dmDisplayFrequency == wanted.devMode.dmDisplayFrequency &&
                       mode.dmPosition.x == wanted.devMode.dmPosition.x &&
                       mode.dmPosition.y == wanted.devMode.dmPosition.y,
                   "%s: %s's current mode %lux%lu %lubpp %luHz at %ld,%ld, expected %lux%lu %lubpp %luHz at %ld,%ld",
                   step, device.c_str(), static_cast<unsigned long>(mode.dmPelsWidth),
                   static_cast<unsigned long>(mode.dmPelsHeight), static_cast<unsigned long>(mode.dmBitsPerPel),
                   static_cast<unsigned long>(mode.dmDisplayFrequency), static_cast<long>(mode.dmPosition.x),
                   static_cast<long>(mode.dmPosition.y), static_cast<unsigned long>(wanted.devMode.dmPelsWidth),
                   static_cast<unsigned long>(wanted.devMode.dmPelsHeight),
                   static_cast<unsigned long>(wanted.devMode.dmBitsPerPel),
                   static_cast<unsigned long>(wanted.devMode.dmDisplayFrequency),
                   static_cast<long>(wanted.devMode.dmPosition.x), static_cast<long>(wanted.devMode.dmPosition.y));
  }
}

bool Attached(const std::string& device) {
  for (DWORD i = 0;; ++i) {
    DISPLAY_DEVICEA entry{};
    entry.cb = sizeof entry;
    if (!::EnumDisplayDevicesA(nullptr, i, &entry, 0)) return false;
    if (device == entry.DeviceName) return (entry.StateFlags & DISPLAY_DEVICE_ATTACHED_TO_DESKTOP) != 0;
  }
}

std::string DifferencesText(const ApplyConfigResult& result) {
  std::string text;
  for (const DisplayDifference& d : result.differences) {
    char line[200];
    std::snprintf(line, sizeof line, "%s asked %lux%lu at %ld,%ld (%s), there %lux%lu at %ld,%ld (%s), code %ld; ",
                  d.deviceName.c_str(), static_cast<unsigned long>(d.asked.width),
                  static_cast<unsigned long>(d.asked.height), static_cast<long>(d.asked.x), static_cast<long>(d.asked.y),
                  d.asked.attached ? "attached" : "detached", static_cast<unsigned long>(d.there.width),
                  static_cast<unsigned long>(d.there.height), static_cast<long>(d.there.x), static_cast<long>(d.there.y),
                  d.there.attached ? "attached" : "detached", static_cast<long>(d.code));
    text += line;
  }
  return text;
}

std::string RefusalsText(const ApplyConfigResult& result) {
  std::string text;
  for (const RefusedDisplayChange& refused : result.refused) {
    char line[160];
    std::snprintf(line, sizeof line, "%s step %d %lux%lu flags 0x%lx code %ld; ", refused.deviceName.c_str(),
                  static_cast<int>(refused.step), static_cast<unsigned long>(refused.mode.dmPelsWidth),
                  static_cast<unsigned long>(refused.mode.dmPelsHeight), static_cast<unsigned long>(refused.flags),
                  static_cast<long>(refused.code));
    text += line;
  }
  return text;
}

// The dialog's list: the live configuration as enumerated now, then `target`.
// Every switch takes effect in one commit.
ApplyConfigResult ApplyFromLive(CMonitorConfig* config, const CMonitorInfoArray& target) {
  config->RemoveAll();
  config->Add(LiveMonitors());
  config->Add(target);
  ResetCounter counted;
  const LONGLONG started = PerformanceNow();
  ApplyConfigResult result = ApplyConfig(config, 1, counted, g_monitors);
  const LONGLONG applied = PerformanceNow();
  // Let Wine and the X server finish what was applied before anything is read back.
  WaitForLayout(config->ElementAt(0));
  std::printf("applied '%s' in %.0f ms, settled after %.0f ms; %d commit(s), %d change(s) at once; differs: %s\n",
              target.GetName(), TicksToMilliseconds(applied - started), TicksToMilliseconds(PerformanceNow() - started),
              counted.commits, counted.atOnce, DifferencesText(result).c_str());
  E2E_CHECK_THAT(result.oneCommit && counted.commits == 1 && counted.atOnce == 0,
                 "'%s' took effect in one commit: %d commit(s), %d change(s) applied at once", target.GetName(),
                 counted.commits, counted.atOnce);
  return result;
}

// A folder of the test's own for MonitorInfo.dat, removed at the end.
class ScratchFolder {
 public:
  ScratchFolder() {
    char temp[MAX_PATH] = {};
    ::GetTempPathA(sizeof temp, temp);
    path_ = std::string(temp) + "vantry_displayconfig_e2e_" + std::to_string(::GetCurrentProcessId());
    ::CreateDirectoryA(path_.c_str(), nullptr);
  }
  ~ScratchFolder() {
    ::DeleteFileA(File().c_str());
    ::RemoveDirectoryA(path_.c_str());
  }
  std::string File() const { return path_ + "\\MonitorInfo.dat"; }

 private:
  std::string path_;
};

// Puts the desktop back as it was when the test started, in the X server and
// in the prefix's registry (the recorded configuration applied once more),
// whatever happened before.
class LayoutRestorer {
 public:
  explicit LayoutRestorer(const CMonitorInfoArray& recorded) : recorded_(recorded) {}
  ~LayoutRestorer() {
    if (SameLayout(LiveMonitors(), recorded_)) return;
    RunXrandr(kThreeLayout);
    WaitForLayout(recorded_);
    CMonitorConfig config;
    ApplyFromLive(&config, recorded_);
  }

 private:
  CMonitorInfoArray recorded_;
};

}  // namespace

int main() {
  // ---- The live configuration, recorded and saved ----
  const CMonitorInfoArray start = LiveMonitors();
  std::printf("start: %s\n", Describe(start).c_str());
  // On a desktop of Xinerama screens Wine reports the other monitors' modes as
  // 0x0 and refuses every change: nothing can be applied there, so the test
  // says so and is skipped instead of failing on the desktop.
  for (int i = 0; i < start.GetSize(); ++i) {
    if (start[i].devMode.dmPelsWidth == 0 || start[i].devMode.dmPelsHeight == 0) {
      std::printf("displayconfig_apply_e2e: SKIPPED: %s has no current mode; display changes need the RandR desktop\n",
                  DeviceNameOf(start[i].displayDevice).c_str());
      return kSkipped;
    }
  }
  E2E_CHECK_THAT(start.GetSize() == 3, "three monitors at the start, got %d", start.GetSize());
  E2E_CHECK_THAT(RecordOf(start, kRightDevice) >= 0, "%s is on the desktop", kRightDevice);
  if (start.GetSize() != 3 || RecordOf(start, kRightDevice) < 0) return ExitCode("displayconfig_apply_e2e");
  LayoutRestorer restorer(start);

  ScratchFolder folder;
  CMonitorInfoArray recorded = start;
  recorded.SetName("recorded");
  {
    CMonitorConfig saved;
    saved.Add(recorded);
    E2E_CHECK_THAT(saved.Save(folder.File().c_str()), "MonitorInfo.dat saved in %s", folder.File().c_str());
  }
  CMonitorConfig fromFile;
  E2E_CHECK(fromFile.Load(folder.File().c_str()) == ConfigFileState::kWhole);
  E2E_CHECK(fromFile.GetSize() == 1);
  if (fromFile.GetSize() != 1) return ExitCode("displayconfig_apply_e2e");
  const CMonitorInfoArray loaded = fromFile[0];

  // ---- The layout changed behind the program's back ----
  E2E_CHECK(RunXrandr("--output DUMMY1 --mode 640x480 --output DUMMY2 --mode 1024x768 --pos 256x0"));
  const bool changed = PumpUntil([&start] { return !SameLayout(LiveMonitors(), start); }, kSettleMs);
  E2E_CHECK_THAT(changed, "xrandr changed the layout that Wine sees (%s)", Describe(LiveMonitors()).c_str());
  std::printf("changed by xrandr: %s\n", Describe(LiveMonitors()).c_str());

  // ---- The recorded configuration applied ----
  CMonitorConfig config;
  ApplyConfigResult result = ApplyFromLive(&config, loaded);
  E2E_CHECK_THAT(result.AsAsked(), "the recorded configuration comes out as asked: %s (refused: %s)",
                 DifferencesText(result).c_str(), RefusalsText(result).c_str());
  CheckDesktopIs(loaded, "recorded configuration applied");
  E2E_CHECK_THAT(std::strcmp(config[0].GetName(), kCurrentMonitorStateName) == 0, "element 0 has the live name");
  E2E_CHECK_THAT(SameLayout(config[0], loaded), "element 0 is the target (%s)", Describe(config[0]).c_str());

  // ---- Without the right-hand monitor: it is detached ----
  CMonitorInfoArray withoutRight = loaded;
  withoutRight.SetName("without the right monitor");
  withoutRight.RemoveAt(RecordOf(withoutRight, kRightDevice));
  result = ApplyFromLive(&config, withoutRight);
  E2E_CHECK_THAT(result.AsAsked(), "the configuration without %s comes out as asked: %s (refused: %s)", kRightDevice,
                 DifferencesText(result).c_str(), RefusalsText(result).c_str());
  CheckDesktopIs(withoutRight, "right monitor detached");
  E2E_CHECK_THAT(!Attached(kRightDevice), "%s is no longer attached to the desktop", kRightDevice);
  std::printf("detached: %s\n", Describe(LiveMonitors()).c_str());

  // ---- The recorded configuration again: it comes back ----
  result = ApplyFromLive(&config, loaded);
  E2E_CHECK_THAT(result.AsAsked(), "the recorded configuration comes out again: %s (refused: %s)",
                 DifferencesText(result).c_str(), RefusalsText(result).c_str());
  CheckDesktopIs(loaded, "right monitor brought back");
  E2E_CHECK_THAT(Attached(kRightDevice), "%s is attached again", kRightDevice);

  // ---- A mode the device lacks: refused, reported, element 0 is what is there ----
  CMonitorInfoArray lacking = loaded;
  lacking.SetName("a mode the device lacks");
  MONITOR_INFO& right = lacking[RecordOf(lacking, kRightDevice)];
  right.devMode.dmPelsWidth = 1234;
  right.devMode.dmPelsHeight = 567;
  result = ApplyFromLive(&config, lacking);
  std::printf("refused: %s\n", RefusalsText(result).c_str());
  E2E_CHECK_THAT(result.differences.size() == 1 && result.differences[0].deviceName == kRightDevice &&
                     result.differences[0].asked.width == 1234 && result.differences[0].asked.height == 567 &&
                     result.differences[0].there.attached && result.differences[0].there.width != 1234,
                 "exactly %s is reported, asked 1234x567: %s", kRightDevice, DifferencesText(result).c_str());
  const CMonitorInfoArray there = LiveMonitors();
  E2E_CHECK_THAT(SameLayout(config[0], there), "element 0 (%s) is the desktop as it is (%s)",
                 Describe(config[0]).c_str(), Describe(there).c_str());
  const int rightThere = RecordOf(config[0], kRightDevice);
  E2E_CHECK_THAT(rightThere < 0 || config[0][rightThere].devMode.dmPelsWidth != 1234,
                 "element 0 does not claim the refused mode");
  E2E_CHECK_THAT(std::strcmp(config[0].GetName(), kCurrentMonitorStateName) == 0, "element 0 has the live name");

  // ---- Back to the start ----
  result = ApplyFromLive(&config, loaded);
  E2E_CHECK_THAT(result.AsAsked(), "the recorded configuration comes out at the end: %s (refused: %s)",
                 DifferencesText(result).c_str(), RefusalsText(result).c_str());
  CheckDesktopIs(start, "layout put back");
  return ExitCode("displayconfig_apply_e2e");
}
