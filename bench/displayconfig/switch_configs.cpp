// Writes the MonitorInfo.dat that the display-switch benchmark applies with
// Vantry.exe /apply: "three", the layout on the desktop now as the program
// records it, and "switched", the same with \\.\DISPLAY2 at 640x480 and
// \\.\DISPLAY3 left out (so detached): a switch of three monitors with one
// mode change and one detach, and its way back.
//
//   switch_configs.exe FILE
#include <windows.h>

#include <cstdio>
#include <string>

#include "displayconfig/display_apply.h"
#include "displayconfig/monitor_config.h"
#include "monitors/monitor_enum.h"
#include "platform/monitor_services_win32.h"

using vantry::CMonitorInfoArray;
using vantry::EnumerateMonitors;
using vantry::MONITOR_INFO;

namespace {

using vantry::CMonitorConfig;
using vantry::DeviceNameOf;

int RecordOf(const CMonitorInfoArray& list, const std::string& device) {
  for (int i = 0; i < list.GetSize(); ++i) {
    if (DeviceNameOf(list[i].displayDevice) == device) return i;
  }
  return -1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: switch_configs.exe FILE\n");
    return 2;
  }
  vantry::Win32MonitorServices monitors;
  CMonitorInfoArray three;
  RECT screen{};
  EnumerateMonitors(monitors, &screen, &three);
  three.SetName("three");
  const int right = RecordOf(three, "\\\\.\\DISPLAY2");
  const int left = RecordOf(three, "\\\\.\\DISPLAY3");
  if (three.GetSize() != 3 || right < 0 || left < 0) {
    std::fprintf(stderr, "switch_configs: the desktop does not have the three monitors of layout three\n");
    return 1;
  }
  CMonitorInfoArray switched = three;
  switched.SetName("switched");
  MONITOR_INFO& smaller = switched[right];
  smaller.devMode.dmPelsWidth = 640;
  smaller.devMode.dmPelsHeight = 480;
  smaller.rcMonitor.right = smaller.rcMonitor.left + 640;
  smaller.rcMonitor.bottom = smaller.rcMonitor.top + 480;
  switched.RemoveAt(left);

  CMonitorConfig config;
  config.Add(three);
  config.Add(switched);
  if (!config.Save(argv[1])) {
    std::fprintf(stderr, "switch_configs: %s could not be written\n", argv[1]);
    return 1;
  }
  return 0;
}
