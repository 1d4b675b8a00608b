// Filling a monitor list from the running system.
#pragma once

#include <string>
#include <vector>

#include "monitors/monitor_info.h"
#include "platform/monitor_services.h"
#include "platform/win_types.h"

// Replaces the records of *list with one record per monitor now on the
// desktop, in the order of the system's monitor enumeration, and sets
// *virtualScreen to the bounds of the virtual screen. The list's name stays.
void EnumerateMonitors(vantry::IMonitorServices& services, RECT* virtualScreen, CMonitorInfoArray* list);

// One monitor of the enumeration: appends its record to *list. The record is
// paired with the display device that drives the monitor (found by the device
// name the monitor reports) and that device's current mode. Always returns
// true, so that the enumeration goes on.
bool EnumMonitorCallback(vantry::IMonitorServices& services, HMONITOR monitor, const RECT& monitorRect,
                         CMonitorInfoArray* list);

// A monitor on the desktop now: the name of the device that drives it and
// its rectangle in virtual-screen coordinates.
struct AttachedMonitor {
  std::string deviceName;
  RECT rect{0, 0, 0, 0};
};

// The monitors on the desktop now, in the order of the system's monitor
// enumeration. Cheaper than EnumerateMonitors (no device list and no display
// mode is read), for callers that only tell one arrangement from another.
std::vector<AttachedMonitor> EnumerateAttachedMonitors(vantry::IMonitorServices& services);
