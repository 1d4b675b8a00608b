// Applying a saved configuration over the screen settings dialog's list and
// its selected row: the switch road (layout_switch.h) from element 0 to the
// selected configuration, and element 0 made the live row afterwards.
#pragma once

#include "displayconfig/display_apply.h"
#include "displayconfig/layout_switch.h"
#include "displayconfig/monitor_config.h"
#include "platform/display_services.h"
#include "platform/monitor_services.h"

namespace vantry {

struct ApplyConfigResult {
  // False when the selection names no saved configuration (the live row, no
  // row, or a row past the list): nothing was done.
  bool applied = false;
  // Every display change that the system refused, in the order asked.
  RefusedDisplayChanges refused;
  // The monitors that did not come out as asked, read back from the desktop.
  DisplayDifferences differences;
  // False when the joint commit was refused and the changes were applied one by one.
  bool oneCommit = true;

  bool AllAccepted() const { return applied && refused.empty(); }
  bool AsAsked() const { return applied && differences.empty(); }
};

// Switches the desktop from element 0 of *config (the live configuration) to
// configuration `selected` (1 to size-1): the devices element 0 uses and the
// target does not are detached, every monitor of the target is set to its
// stored mode. When every monitor came out as asked, element 0 becomes a copy
// of the target under the name "現在のモニタ状態"; otherwise it is the layout
// that is really there, enumerated afresh.
ApplyConfigResult ApplyConfig(CMonitorConfig* config, int selected, IDisplayServices& display,
                              IMonitorServices& monitors);

}  // namespace vantry
