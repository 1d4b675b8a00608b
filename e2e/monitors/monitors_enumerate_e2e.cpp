// EnumerateMonitors on the three-monitor desktop: one record per monitor,
// each paired with the device that drives it.
#include <cstdio>
#include <cstring>
#include <string>

#include "e2e/monitors/test_desktop.h"
#include "e2e/support/checks.h"
#include "e2e/support/rects.h"
#include "monitors/monitor_enum.h"
#include "platform/monitor_services_win32.h"

using vantry::CMonitorInfoArray;
using vantry::EnumerateMonitors;
using vantry::MONITOR_INFO;

using namespace e2e;
using namespace monitors_e2e;

namespace {

// Reads at most 32 characters and stops at the first NUL, so a name that fills the whole field
// without a terminator still gives a bounded string.
std::string DeviceNameOf(const MONITOR_INFO& record) {
  return std::string(record.displayDevice.DeviceName, strnlen(record.displayDevice.DeviceName, 32));
}

// Asks the system, apart from EnumerateMonitors, which display device owns the rectangle. It
// returns an empty string when no monitor meets the rectangle or GetMonitorInfoA fails, and an
// empty result makes the device comparison in main fail.
std::string MonitorDeviceOf(const RECT& rect) {
  const HMONITOR monitor = ::MonitorFromRect(&rect, MONITOR_DEFAULTTONULL);
  MONITORINFOEXA info{};
  info.cbSize = sizeof info;
  if (monitor == nullptr || !::GetMonitorInfoA(monitor, &info)) return std::string();
  return info.szDevice;
}

}  // namespace

int main() {
  vantry::Win32MonitorServices services;
  CMonitorInfoArray list;
  // The name is set before enumerating so that a check can show EnumerateMonitors fills the array
  // without replacing its name.
  list.SetName("before");
  RECT screen{};
  EnumerateMonitors(services, &screen, &list);

  E2E_CHECK_THAT(list.GetSize() == 3, "three monitors, got %d", list.GetSize());
  E2E_CHECK_THAT(std::strcmp(list.GetName(), "before") == 0, "the name stays, got '%s'", list.GetName());
  // The expected virtual screen is the union of the three monitors, running from x -1280 to 1824
  // and from y 0 to 1024.
  E2E_CHECK_THAT(SameRect(screen, RECT{-1280, 0, 1824, 1024}), "virtual screen %s", RectText(screen).c_str());

  // The order of the records is not checked here, only that each of the three layout rectangles
  // has a record.
  const RECT layout[] = {kPrimaryMonitor, kRightMonitor, kLeftMonitor};
  for (const RECT& rect : layout) {
    E2E_CHECK_THAT(MonitorNumberOf(list, rect) >= 0, "a record for the monitor %s", RectText(rect).c_str());
  }

  for (int i = 0; i < list.GetSize(); ++i) {
    const MONITOR_INFO& record = list[i];
    const std::string device = DeviceNameOf(record);
    const std::string expected = MonitorDeviceOf(record.rcMonitor);
    std::printf("monitor %d: %s on %s, %lux%lu, %lu bpp, %lu Hz\n", i, RectText(record.rcMonitor).c_str(),
                device.c_str(), static_cast<unsigned long>(record.devMode.dmPelsWidth),
                static_cast<unsigned long>(record.devMode.dmPelsHeight),
                static_cast<unsigned long>(record.devMode.dmBitsPerPel),
                static_cast<unsigned long>(record.devMode.dmDisplayFrequency));
    // Records must be numbered 0 to n-1 in the same order as their positions in the list.
    E2E_CHECK_THAT(record.nIndex == i, "record %d has nIndex %d", i, record.nIndex);
    E2E_CHECK_THAT(record.displayDevice.cb == sizeof(DISPLAY_DEVICEA), "record %d: cb %lu", i,
                   static_cast<unsigned long>(record.displayDevice.cb));
    E2E_CHECK_THAT(!expected.empty() && device == expected, "record %d: device '%s', the monitor's is '%s'", i,
                   device.c_str(), expected.c_str());
    E2E_CHECK_THAT((record.displayDevice.StateFlags & DISPLAY_DEVICE_ATTACHED_TO_DESKTOP) != 0,
                   "record %d: the device is on the desktop (flags %lx)", i,
                   static_cast<unsigned long>(record.displayDevice.StateFlags));
    // The system may report the size of the part it filled (Wine gives 124).
    E2E_CHECK_THAT(record.devMode.dmSize > 0 && record.devMode.dmSize <= sizeof(DEVMODEA), "record %d: dmSize %u", i,
                   record.devMode.dmSize);
    E2E_CHECK_THAT(record.devMode.dmDisplayFlags == 0x00180000, "record %d: dmDisplayFlags %lx", i,
                   static_cast<unsigned long>(record.devMode.dmDisplayFlags));
    // The primary monitor is recognised by its rectangle. The device's primary flag must agree
    // with it both ways: it is set on that record and clear on the other two.
    const bool primary = SameRect(record.rcMonitor, kPrimaryMonitor);
    E2E_CHECK_THAT(primary == ((record.displayDevice.StateFlags & DISPLAY_DEVICE_PRIMARY_DEVICE) != 0),
                   "record %d: only the primary monitor's device is the primary device", i);
    if (primary) {
      E2E_CHECK_THAT(record.devMode.dmPelsWidth == 1024 && record.devMode.dmPelsHeight == 768,
                     "the primary's mode is 1024x768, got %lux%lu",
                     static_cast<unsigned long>(record.devMode.dmPelsWidth),
                     static_cast<unsigned long>(record.devMode.dmPelsHeight));
    }
  }
  return ExitCode("monitors_enumerate_e2e");
}
