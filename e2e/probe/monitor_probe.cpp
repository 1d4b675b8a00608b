// Prints the monitors, display devices and code page that Wine shows on the
// virtual desktop, and fails when they are not those of the expected layout:
// every end-to-end test relies on them.
//
//   monitor_probe [two|three]     (default: three)

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

// Compiles the layout checks of the seam's types against <windows.h>.
#include "platform/win_types.h"

#include "e2e/support/rects.h"

namespace {

using e2e::SameRect;

// One monitor of a layout: its rectangle in virtual-screen coordinates, and whether Wine must
// report it as the primary monitor.
struct ExpectedMonitor {
  RECT rect;
  bool primary;
};

// A layout is chosen by name from the first argument of main; CheckMonitors takes front() to seed
// the bounds, so monitors must not be empty.
struct Layout {
  const char* name;
  std::vector<ExpectedMonitor> monitors;
};

// Wine puts the primary monitor at 0,0, so a monitor left of it has a negative left.
const Layout kLayouts[] = {
    {"two", {{{0, 0, 1024, 768}, true}, {{1024, 0, 1824, 600}, false}}},
    {"three",
     {{{0, 0, 1024, 768}, true}, {{1024, 0, 1824, 600}, false}, {{-1280, 0, 0, 1024}, false}}},
};

// One monitor as GetMonitorInfoA described it; device is later matched by name against the
// attached display devices in CheckDevices.
struct FoundMonitor {
  RECT rect;
  std::string device;
  bool primary;
};

// A display device as EnumDisplayDevicesA listed it, with its state flags as they were when it was
// listed.
struct FoundDevice {
  std::string name;
  DWORD stateFlags;
};

// Prints one line per check and counts the failures, so every check runs even after one fails;
// main turns the count into the exit code.
class Checker {
 public:
  void Check(bool ok, const char* what) {
    std::printf("%s %s\n", ok ? "ok  " : "FAIL", what);
    if (!ok) ++failures_;
  }
  int failures() const { return failures_; }

 private:
  int failures_ = 0;
};

// Returns TRUE every time so that the enumeration visits every monitor; data is the vector that
// FindMonitors passes as the LPARAM.
BOOL CALLBACK CollectMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM data) {
  auto* found = reinterpret_cast<std::vector<FoundMonitor>*>(data);
  MONITORINFOEXA info{};
  // Giving the size of MONITORINFOEXA asks GetMonitorInfoA to fill szDevice as well as the
  // rectangles.
  info.cbSize = sizeof(info);
  if (GetMonitorInfoA(monitor, &info)) {
    found->push_back({info.rcMonitor, info.szDevice, (info.dwFlags & MONITORINFOF_PRIMARY) != 0});
  } else {
    // A monitor whose info cannot be read is still recorded, with an empty rect and device and
    // primary false, so the count checks include it and the rect and device checks fail on it.
    found->push_back({RECT{}, std::string(), false});
  }
  return TRUE;
}

std::vector<FoundMonitor> FindMonitors() {
  std::vector<FoundMonitor> found;
  EnumDisplayMonitors(nullptr, nullptr, CollectMonitor, reinterpret_cast<LPARAM>(&found));
  return found;
}

std::vector<FoundDevice> FindDisplayDevices() {
  std::vector<FoundDevice> found;
  // The index counts up from 0 until EnumDisplayDevicesA reports no device at that index; the loop
  // has no other bound.
  for (DWORD i = 0;; ++i) {
    DISPLAY_DEVICEA device{};
    device.cb = sizeof(device);
    if (!EnumDisplayDevicesA(nullptr, i, &device, 0)) break;
    found.push_back({device.DeviceName, device.StateFlags});
  }
  return found;
}

void PrintMonitors(const std::vector<FoundMonitor>& monitors) {
  std::printf("monitors: %zu\n", monitors.size());
  for (const FoundMonitor& m : monitors) {
    std::printf("  %-14s (%ld,%ld)-(%ld,%ld)%s\n", m.device.c_str(), static_cast<long>(m.rect.left),
                static_cast<long>(m.rect.top), static_cast<long>(m.rect.right),
                static_cast<long>(m.rect.bottom), m.primary ? " primary" : "");
  }
}

void PrintDevices(const std::vector<FoundDevice>& devices) {
  std::printf("display devices: %zu\n", devices.size());
  for (const FoundDevice& d : devices) {
    DEVMODEA mode{};
    mode.dmSize = sizeof(mode);
    // When no current mode is returned, mode stays zero-filled, so the line prints 0x0 followed by
    // " (none)".
    const bool hasMode = EnumDisplaySettingsA(d.name.c_str(), ENUM_CURRENT_SETTINGS, &mode);
    std::printf("  %-14s StateFlags %lu, current mode %lux%lu%s\n", d.name.c_str(),
                static_cast<unsigned long>(d.stateFlags),
                static_cast<unsigned long>(mode.dmPelsWidth),
                static_cast<unsigned long>(mode.dmPelsHeight), hasMode ? "" : " (none)");
  }
}

void CheckMonitors(Checker& checker, const Layout& layout, const std::vector<FoundMonitor>& found) {
  // The enumerated count and SM_CMONITORS are checked separately, because they are two separate
  // answers about the same set of monitors.
  checker.Check(found.size() == layout.monitors.size(), "monitor count matches the layout");
  checker.Check(GetSystemMetrics(SM_CMONITORS) == static_cast<int>(layout.monitors.size()),
                "SM_CMONITORS matches the layout");
  // Each expected monitor must match exactly one found monitor in both rect and primary flag, so a
  // monitor that is reported twice fails as well as one that is missing.
  for (const ExpectedMonitor& expected : layout.monitors) {
    int matches = 0;
    for (const FoundMonitor& m : found) {
      if (SameRect(m.rect, expected.rect) && m.primary == expected.primary) ++matches;
    }
    // snprintf cuts the text to fit the 128 bytes instead of overrunning them.
    char what[128];
    std::snprintf(what, sizeof(what), "exactly one %smonitor at (%ld,%ld)-(%ld,%ld)",
                  expected.primary ? "primary " : "", static_cast<long>(expected.rect.left),
                  static_cast<long>(expected.rect.top), static_cast<long>(expected.rect.right),
                  static_cast<long>(expected.rect.bottom));
    checker.Check(matches == 1, what);
  }

  // The union of the expected rects; for "three" the lefts 0, 1024 and -1280 and the bottoms 768,
  // 600 and 1024 give (-1280,0)-(1824,1024).
  RECT bounds = layout.monitors.front().rect;
  for (const ExpectedMonitor& m : layout.monitors) {
    if (m.rect.left < bounds.left) bounds.left = m.rect.left;
    if (m.rect.top < bounds.top) bounds.top = m.rect.top;
    if (m.rect.right > bounds.right) bounds.right = m.rect.right;
    if (m.rect.bottom > bounds.bottom) bounds.bottom = m.rect.bottom;
  }
  // The metrics give an origin and a size, so right is x plus width: an origin of -1280 with a
  // width of 3104 gives 1824.
  const RECT virtualScreen{GetSystemMetrics(SM_XVIRTUALSCREEN), GetSystemMetrics(SM_YVIRTUALSCREEN),
                           GetSystemMetrics(SM_XVIRTUALSCREEN) + GetSystemMetrics(SM_CXVIRTUALSCREEN),
                           GetSystemMetrics(SM_YVIRTUALSCREEN) + GetSystemMetrics(SM_CYVIRTUALSCREEN)};
  std::printf("virtual screen: (%ld,%ld)-(%ld,%ld)\n", static_cast<long>(virtualScreen.left),
              static_cast<long>(virtualScreen.top), static_cast<long>(virtualScreen.right),
              static_cast<long>(virtualScreen.bottom));
  checker.Check(SameRect(virtualScreen, bounds), "virtual screen spans exactly the monitors");
}

void CheckDevices(Checker& checker, const std::vector<FoundMonitor>& monitors,
                  const std::vector<FoundDevice>& devices) {
  // Devices that are not attached to the desktop are left out of the count, so unused outputs
  // don't break the one-per-monitor rule.
  int attached = 0;
  for (const FoundDevice& d : devices) {
    if (d.stateFlags & DISPLAY_DEVICE_ATTACHED_TO_DESKTOP) ++attached;
  }
  checker.Check(attached == static_cast<int>(monitors.size()),
                "one attached display device per monitor");
  for (const FoundMonitor& m : monitors) {
    int named = 0;
    bool primaryDevice = false;
    for (const FoundDevice& d : devices) {
      // primaryDevice keeps the flag of the last match; it only means something when named is 1,
      // which is why the primary check also requires named == 1.
      if ((d.stateFlags & DISPLAY_DEVICE_ATTACHED_TO_DESKTOP) && d.name == m.device) {
        ++named;
        primaryDevice = (d.stateFlags & DISPLAY_DEVICE_PRIMARY_DEVICE) != 0;
      }
    }
    std::string what = "exactly one attached device named " + m.device;
    // An empty device name, which comes from a failed GetMonitorInfoA, fails this check even if
    // some attached device has an empty name too.
    checker.Check(!m.device.empty() && named == 1, what.c_str());
    what = "device " + m.device + (m.primary ? " is" : " is not") + " the primary device";
    checker.Check(named == 1 && primaryDevice == m.primary, what.c_str());
  }
}

}  // namespace

int main(int argc, char** argv) {
  // With no argument the three-monitor layout is used; any arguments after the first are ignored.
  const char* wanted = argc > 1 ? argv[1] : "three";
  const Layout* layout = nullptr;
  for (const Layout& l : kLayouts) {
    if (std::strcmp(l.name, wanted) == 0) layout = &l;
  }
  if (layout == nullptr) {
    std::fprintf(stderr, "monitor_probe: unknown layout '%s' (two|three)\n", wanted);
    // Exit code 2 marks an unknown layout, apart from 1, which marks failed checks.
    return 2;
  }

  // Everything is gathered and printed before any check runs, so the output shows the environment
  // even when checks fail.
  const std::vector<FoundMonitor> monitors = FindMonitors();
  const std::vector<FoundDevice> devices = FindDisplayDevices();
  const UINT codePage = GetACP();
  std::printf("layout: %s\nANSI code page: %u\n", layout->name, codePage);
  PrintMonitors(monitors);
  PrintDevices(devices);

  Checker checker;
  checker.Check(codePage == 932, "ANSI code page is 932");
  CheckMonitors(checker, *layout, monitors);
  CheckDevices(checker, monitors, devices);

  std::printf("%s: %d check(s) failed\n", checker.failures() ? "FAILED" : "PASSED",
              checker.failures());
  std::fflush(stdout);
  // The process exits with 0 only when no check failed.
  return checker.failures() ? 1 : 0;
}
