// Applying a saved configuration: the whole road of the screen settings
// dialog's 表示を変更(&C) command, over the dialog's list and its selected row.
// The dialog only calls it, then refills its lists and tells the user about
// any refused change.
#pragma once

#include "displayconfig/display_apply.h"
#include "displayconfig/monitor_config.h"
#include "platform/display_services.h"
#include "platform/monitor_services.h"

struct ApplyConfigResult {
  // False when the selection names no saved configuration (the live row, no
  // row, or a row past the list): nothing was done.
  bool applied = false;
  // Every display change that the system refused, in the order asked.
  RefusedDisplayChanges refused;

  bool AllAccepted() const { return applied && refused.empty(); }
};

// Switches the desktop to configuration `selected` of *config (1 to size-1):
// detaches the devices that element 0 (the live configuration) uses and the
// target does not, then sets every monitor of the target to its stored mode.
// When the system accepted every change, element 0 becomes a copy of the
// target under the name "現在のモニタ状態"; when it refused any, element 0 is
// the layout that is really there, enumerated afresh.
ApplyConfigResult ApplyConfig(CMonitorConfig* config, int selected, vantry::IDisplayServices& display,
                              vantry::IMonitorServices& monitors);
