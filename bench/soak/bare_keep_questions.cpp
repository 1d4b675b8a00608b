// The display calls of Vantry's keep questions, made by a bare program with
// no Vantry code in between, and the handles they leave in it: the soak's
// yardstick for the handles a resident Vantry gains per keep question under
// Wine. A keep question is two switches of the desktop: to the layout without
// the right monitor, then back to all three (whether the user keeps the
// change and applies the full layout again, or lets the countdown revert it,
// the resident makes the same calls). Each switch is made the way Vantry
// makes it: every change written to the registry without a reset (the
// detached monitor, each monitor's position moved right by the primary's
// width, then its mode), one joint commit, and the desktop read back.
//
//   bare_keep_questions.exe [COUNT]
//
// Without COUNT: as many as the soak's keep questions (100 times
// VANTRY_SOAK_SCALE times VANTRY_SOAK_DISPLAY_SCALE). Needs the three-monitor
// RandR desktop and leaves it as it found it. Prints the process's handles
// (from the system's handle list: Wine answers GetProcessHandleCount with 0)
// before, after every tenth and at the end, and the handles per keep question
// and per ChangeDisplaySettingsExA call; the exit code is non-zero only when
// a switch did not come out, never for a figure.
#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench/soak/soak_scale.h"
#include "bench/soak/wine_process_figures.h"
#include "e2e/displayconfig/xrandr_layout.h"
#include "e2e/monitors/test_desktop.h"
#include "e2e/support/monitor_rects.h"
#include "platform/rect_compare.h"
#include "platform/system_handle_list_win32.h"

namespace {

using monitors_e2e::kRightMonitor;
using vantry::SameRect;

constexpr DWORD kMaxDisplayDevices = 256;
// Wine's own display changes take 2-5 s on a loaded machine.
constexpr DWORD kDisplayChangeMs = 20000;
constexpr DWORD kDetachFields =
    DM_POSITION | DM_BITSPERPEL | DM_PELSWIDTH | DM_PELSHEIGHT | DM_DISPLAYFLAGS | DM_DISPLAYFREQUENCY;

DEVMODEA EmptyMode() {
  DEVMODEA mode;
  std::memset(&mode, 0, sizeof mode);
  mode.dmSize = sizeof mode;
  return mode;
}

DISPLAY_DEVICEA EmptyDevice() {
  DISPLAY_DEVICEA device;
  std::memset(&device, 0, sizeof device);
  device.cb = sizeof device;
  return device;
}

std::string NameOf(const DISPLAY_DEVICEA& device) {
  return std::string(device.DeviceName, strnlen(device.DeviceName, sizeof device.DeviceName));
}

struct Monitor {
  std::string device;
  RECT rect{};
  DEVMODEA mode = EmptyMode();
};

using Layout = std::vector<Monitor>;

// The desktop as Vantry reads it: each monitor, its device found in the
// device list, that device's current mode with the monitor's place in it.
Layout ReadLayout() {
  Layout layout;
  ::EnumDisplayMonitors(
      nullptr, nullptr,
      [](HMONITOR handle, HDC, LPRECT, LPARAM param) -> BOOL {
        MONITORINFOEXA info{};
        info.cbSize = sizeof info;
        if (!::GetMonitorInfoA(handle, &info)) return TRUE;
        Monitor monitor;
        monitor.rect = info.rcMonitor;
        DISPLAY_DEVICEA device = EmptyDevice();
        for (DWORD i = 0; i < kMaxDisplayDevices && ::EnumDisplayDevicesA(nullptr, i, &device, 0); ++i) {
          if (_stricmp(NameOf(device).c_str(), info.szDevice) == 0) {
            monitor.device = NameOf(device);
            ::EnumDisplaySettingsA(monitor.device.c_str(), ENUM_CURRENT_SETTINGS, &monitor.mode);
            break;
          }
          device = EmptyDevice();
        }
        monitor.mode.dmPosition.x = info.rcMonitor.left;
        monitor.mode.dmPosition.y = info.rcMonitor.top;
        monitor.mode.dmPelsWidth = static_cast<DWORD>(info.rcMonitor.right - info.rcMonitor.left);
        monitor.mode.dmPelsHeight = static_cast<DWORD>(info.rcMonitor.bottom - info.rcMonitor.top);
        monitor.mode.dmFields |= DM_POSITION | DM_PELSWIDTH | DM_PELSHEIGHT;
        reinterpret_cast<Layout*>(param)->push_back(monitor);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&layout));
  ::GetSystemMetrics(SM_XVIRTUALSCREEN);
  ::GetSystemMetrics(SM_YVIRTUALSCREEN);
  ::GetSystemMetrics(SM_CXVIRTUALSCREEN);
  ::GetSystemMetrics(SM_CYVIRTUALSCREEN);
  return layout;
}

bool Shows(const Layout& expected) {
  const std::vector<RECT> rects = e2e::MonitorRects();
  if (rects.size() != expected.size()) return false;
  for (const Monitor& monitor : expected) {
    if (std::none_of(rects.begin(), rects.end(), [&](const RECT& r) { return SameRect(r, monitor.rect); })) return false;
  }
  return true;
}

bool WaitUntilShown(const Layout& expected) {
  const ULONGLONG start = ::GetTickCount64();
  while (!Shows(expected)) {
    if (::GetTickCount64() - start > kDisplayChangeMs) return false;
    ::Sleep(50);
  }
  return true;
}

class DisplayChanges {
 public:
  // Switches the desktop from `live` to `target` on Vantry's road; false
  // when the commit was refused (Vantry would then apply the changes one by
  // one: not what this program measures).
  bool Switch(const Layout& live, const Layout& target) {
    for (const Monitor& monitor : live) {
      const bool kept = std::any_of(target.begin(), target.end(),
                                    [&](const Monitor& m) { return m.device == monitor.device; });
      if (!kept && !monitor.device.empty()) Detach(monitor.device);
    }
    for (const Monitor& monitor : target) {
      ShiftRight(monitor.device);
      DEVMODEA mode = monitor.mode;
      mode.dmDisplayFlags = 0;
      mode.dmDriverExtra = 0;
      Change(monitor.device.c_str(), &mode, CDS_UPDATEREGISTRY | CDS_NORESET);
    }
    const LONG commit = Change(nullptr, nullptr, 0);
    ReadLayout();
    return commit == DISP_CHANGE_SUCCESSFUL;
  }

  long calls() const { return calls_; }

 private:
  LONG Change(const char* device, DEVMODEA* mode, DWORD flags) {
    ++calls_;
    return ::ChangeDisplaySettingsExA(device, mode, nullptr, flags, nullptr);
  }

  // Every device's registry mode is read on the way, as Vantry does.
  void Detach(const std::string& name) {
    DISPLAY_DEVICEA device = EmptyDevice();
    for (DWORD i = 0; i < kMaxDisplayDevices && ::EnumDisplayDevicesA(nullptr, i, &device, 0); ++i) {
      DEVMODEA registry = EmptyMode();
      ::EnumDisplaySettingsA(NameOf(device).c_str(), ENUM_REGISTRY_SETTINGS, &registry);
      const bool attached = (device.StateFlags & DISPLAY_DEVICE_ATTACHED_TO_DESKTOP) != 0;
      const bool primary = (device.StateFlags & DISPLAY_DEVICE_PRIMARY_DEVICE) != 0;
      if (NameOf(device) == name && attached && !primary) {
        DEVMODEA detached = EmptyMode();
        detached.dmFields = kDetachFields;
        Change(name.c_str(), &detached, CDS_UPDATEREGISTRY | CDS_NORESET);
      }
      device = EmptyDevice();
    }
  }

  // Out of the way of the others until the commit puts it in its place.
  void ShiftRight(const std::string& name) {
    int primaryWidth = 0;
    if (HDC screen = ::GetDC(nullptr)) {
      primaryWidth = ::GetDeviceCaps(screen, HORZRES);
      ::ReleaseDC(nullptr, screen);
    }
    DEVMODEA mode = EmptyMode();
    if (!::EnumDisplaySettingsA(name.c_str(), ENUM_REGISTRY_SETTINGS, &mode)) return;
    mode.dmPosition.x += primaryWidth;
    mode.dmFields = DM_POSITION;
    Change(name.c_str(), &mode, CDS_UPDATEREGISTRY | CDS_NORESET);
  }

  long calls_ = 0;
};

// A checkpoint: the handles (and how many more than at the start), the
// calls made so far and the private memory (RssAnon, from /proc).
void PrintCheckpoint(const char* label, int done, LONGLONG handles, LONGLONG start, long calls, long rssAnonKb) {
  std::printf("%-10s %5d %8lld %+8lld %7ld %9ld\n", label, done, handles, handles - start, calls, rssAnonKb);
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  const double scale = soak::DisplayScaleFromEnvironment();
  int count = std::max(1, static_cast<int>(std::lround(100 * scale)));
  if (argc == 2) count = std::atoi(argv[1]);
  if (argc > 2 || count < 1) {
    std::fprintf(stderr, "usage: bare_keep_questions [COUNT]\n");
    return 2;
  }
  const Layout full = ReadLayout();
  Layout withoutRight;
  for (const Monitor& monitor : full) {
    if (!SameRect(monitor.rect, kRightMonitor)) withoutRight.push_back(monitor);
  }
  if (full.size() != 3 || withoutRight.size() != 2) {
    std::fprintf(stderr, "bare_keep_questions: needs the three-monitor RandR desktop (%zu monitors)\n", full.size());
    return 1;
  }
  std::printf("bare program: %d keep questions (two switches each), Vantry's display calls and nothing else\n", count);
  std::printf("%-10s %5s %8s %8s %7s %9s\n", "checkpoint", "done", "handles", "gained", "CDSEx", "RssAnon");
  DisplayChanges changes;
  const LONGLONG start = vantry::CountHandlesInSystemList();
  const long rssAnonStart = soak::ReadOwnProcessFigures().rssAnonKb;
  PrintCheckpoint("start", 0, start, start, 0, rssAnonStart);
  int failures = 0;
  int done = 0;
  for (int part = 1; part <= 10; ++part) {
    for (; done < count * part / 10; ++done) {
      if (!changes.Switch(ReadLayout(), withoutRight) || !WaitUntilShown(withoutRight)) {
        std::fprintf(stderr, "bare_keep_questions: keep question %d: the right monitor did not go away\n", done + 1);
        ++failures;
      }
      if (!changes.Switch(ReadLayout(), full) || !WaitUntilShown(full)) {
        std::fprintf(stderr, "bare_keep_questions: keep question %d: the three monitors did not come back\n", done + 1);
        ++failures;
      }
    }
    if (count * part / 10 > count * (part - 1) / 10) {
      char label[32];
      std::snprintf(label, sizeof label, "part %d/10", part);
      PrintCheckpoint(label, done, vantry::CountHandlesInSystemList(), start, changes.calls(),
                      soak::ReadOwnProcessFigures().rssAnonKb);
    }
  }
  // Whatever Wine still finishes after the last change.
  ::Sleep(2000);
  const LONGLONG end = vantry::CountHandlesInSystemList();
  const long rssAnonEnd = soak::ReadOwnProcessFigures().rssAnonKb;
  PrintCheckpoint("end", done, end, start, changes.calls(), rssAnonEnd);
  // One line for scripts/soak.sh, which shows it beside the resident's.
  std::printf("bare handles per keep question: %.2f (%+lld over %d)\n", static_cast<double>(end - start) / count,
              end - start, count);
  if (rssAnonStart >= 0 && rssAnonEnd >= 0) {
    std::printf("bare RssAnon kB per keep question: %.2f (%+ld over %d)\n",
                static_cast<double>(rssAnonEnd - rssAnonStart) / count, rssAnonEnd - rssAnonStart, count);
  }
  std::printf("per switch (one commit): %.2f; per ChangeDisplaySettingsExA call: %.2f (%ld calls, %d of them commits)\n",
              static_cast<double>(end - start) / (2.0 * count),
              changes.calls() > 0 ? static_cast<double>(end - start) / static_cast<double>(changes.calls()) : 0.0,
              changes.calls(), 2 * count);
  if (!Shows(full)) {
    std::fprintf(stderr, "bare_keep_questions: the desktop was left otherwise; the layout \"three\" is put back\n");
    displayconfig_e2e::RunXrandr(displayconfig_e2e::kThreeLayout);
    WaitUntilShown(full);
    ++failures;
  }
  return failures == 0 ? 0 : 1;
}
