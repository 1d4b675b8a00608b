// The work areas of a monitor list's monitors, read when the list is taken
// (at the start, on a display change, on a work-area change) instead of on
// every move: under Wine, finding a monitor and reading its work area cost
// four calls to the server, more than reading the window that moves.
#pragma once

#include <vector>

#include "monitors/monitor_enum.h"
#include "monitors/monitor_info.h"
#include "platform/forwarding_window_services.h"

namespace vantry {

class KnownWorkAreas {
 public:
  // None known: every question goes to the system.
  KnownWorkAreas() = default;
  // Asks `windows` for the work area of each monitor of `monitors`. A monitor
  // whose work area cannot be read now is left out, to be asked on each move.
  static KnownWorkAreas Read(IWindowServices& windows, const CMonitorInfoArray& monitors);

  // The work area read for the monitor whose rectangle is `monitorRect`;
  // false for a rectangle that is no monitor of the list.
  bool Find(const RECT& monitorRect, RECT* workArea) const;

 private:
  std::vector<AttachedMonitor> areas_;
};

// Window services that answer GetMonitorWorkArea from the known work areas
// for a monitor they hold, and pass every other call, and every other
// rectangle, on.
class WindowServicesWithKnownWorkAreas final : public ForwardingWindowServices {
 public:
  WindowServicesWithKnownWorkAreas(IWindowServices& windows, const KnownWorkAreas& known)
      : ForwardingWindowServices(windows), known_(known) {}

  bool GetMonitorWorkArea(const RECT& monitorRect, RECT* workArea) override;

 private:
  const KnownWorkAreas& known_;
};

}  // namespace vantry
