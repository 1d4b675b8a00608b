// The road that switches the desktop from the layout there now to a target
// configuration: every change (detaches, positions, modes) written to the
// registry without a reset and applied together in one commit, so that the
// screens blank once; the step-by-step road when the system refuses that
// commit. Afterwards the desktop is enumerated and compared with the target:
// what differs is what the user is told, whatever the return codes said.
#pragma once

#include <string>
#include <vector>

#include "displayconfig/display_apply.h"
#include "displayconfig/layout_readback.h"
#include "monitors/monitor_info.h"
#include "platform/display_services.h"
#include "platform/monitor_services.h"

namespace vantry {

struct LayoutSwitchResult {
  // False when the joint commit was refused and each change was applied at
  // once instead.
  bool oneCommit = true;
  // The joint commit's code when it was refused (the fallback is traced).
  LONG commitCode = 0;
  // Every change the system refused, in the order asked (the road taken).
  RefusedDisplayChanges refused;
  // The monitors that did not come out as asked.
  DisplayDifferences differences;
  // Records of the target without a device name: skipped, never handed over.
  int skippedRecords = 0;
  // The desktop enumerated after the switch.
  CMonitorInfoArray after;

  bool AsAsked() const { return differences.empty(); }
};

// The devices of `live` that `target` does not use, in the live order, once
// per record that names them; records without a name never.
std::vector<std::string> DevicesToDetach(const CMonitorInfoArray& live, const CMonitorInfoArray& target);

// The device that the switch from `live` to `target` makes the primary
// display: the target's primary (the record at 0,0) when another device is
// the primary now; empty when the primary stays (or either is unknown). The
// primary that is replaced may be detached; one that stays never is.
std::string PrimaryToSet(const CMonitorInfoArray& live, const CMonitorInfoArray& target);

// Switches from `live` (the layout there now) to `target`. Refused steps whose
// device came out as asked are traced (OutputDebugStringA), not reported.
LayoutSwitchResult SwitchLayout(IDisplayServices& display, IMonitorServices& monitors,
                                const CMonitorInfoArray& live, const CMonitorInfoArray& target);

// The layout the live row shows after a switch: the target's records when
// every monitor came out as asked and none was skipped, else what is there.
// Either way under the name "現在のモニタ状態".
CMonitorInfoArray LiveRowAfter(const LayoutSwitchResult& result, const CMonitorInfoArray& target);

}  // namespace vantry
