// The layout on the desktop at this moment, for every display decision (the
// screen settings dialog's live row, the layout a revert puts back, the
// starting point and the read-back of a switch). Enumerated afresh each time;
// the list the main dialog keeps serves the hotkeys only.
//
// Wine keeps each process's current display modes in a cache of its own
// (winex11's XRandR current-mode cache), emptied only when that process
// changes a mode itself or handles the X server's RandR events, which a
// process without the desktop window does not get. After another process or
// xrandr changed the layout, EnumDisplaySettingsA(ENUM_CURRENT_SETTINGS) may
// so report the old mode while the monitor rectangles (which Wine reads from
// its registry, rewritten on every change) are right. A program that is
// per-monitor DPI aware, as Vantry is, sees its monitors' rectangles in
// physical pixels, so a rectangle and its current mode always agree on
// Windows; where they disagree, the rectangle is taken for the size and the
// position.
#pragma once

#include "monitors/monitor_info.h"
#include "platform/monitor_services.h"

namespace vantry {

// Replaces the records of *layout (its name stays) with the monitors there
// now. Returns how many records had a current mode that disagreed with their
// monitor's rectangle and were set to the rectangle.
int EnumerateLiveLayout(IMonitorServices& monitors, CMonitorInfoArray* layout);

}  // namespace vantry
