// The monitors present, asked of the system in one place: the light list
// (device, rectangle, work area) and the monitor records built from it.
#pragma once

#include <string>
#include <vector>

#include "monitors/monitor_info.h"
#include "platform/monitor_services.h"
#include "platform/win_types.h"
#include "platform/window_services.h"

namespace vantry {

// A monitor on the desktop now: the name of the device that drives it, its
// rectangle in virtual-screen coordinates and its work area (the rectangle
// without the taskbar and docked bars). The work area is the whole rectangle
// until ReadWorkArea has read it.
struct AttachedMonitor {
  std::string deviceName;
  RECT rect{0, 0, 0, 0};
  RECT workArea{0, 0, 0, 0};
};

// The monitors on the desktop now, in the order of the system's monitor
// enumeration: the one place that asks the system which monitors there are.
// Cheaper than EnumerateMonitors (no device list and no display mode is
// read), for callers that only tell one arrangement from another.
std::vector<AttachedMonitor> EnumerateAttachedMonitors(IMonitorServices& services);

// Reads the monitor's work area into monitor->workArea; false, and the work
// area left as it was, when the system cannot tell it now.
bool ReadWorkArea(IWindowServices& windows, AttachedMonitor* monitor);

// Replaces the records of *list with one record per monitor now on the
// desktop, in the order of the system's monitor enumeration, and sets
// *virtualScreen to the bounds of the virtual screen. The list's name stays.
void EnumerateMonitors(IMonitorServices& services, RECT* virtualScreen, CMonitorInfoArray* list);

// Appends the record of one monitor to *list, at the next ordinal. The record
// is paired with the display device that drives the monitor (found by the
// device name the monitor reports) and that device's current mode.
void AppendMonitorRecord(IMonitorServices& services, const AttachedMonitor& monitor,
                         CMonitorInfoArray* list);

}  // namespace vantry
