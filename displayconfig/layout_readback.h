// Reading back what a display switch really left on the desktop: the layout
// enumerated afterwards compared with the configuration asked for, monitor by
// monitor. The return codes of the display calls say what Windows accepted;
// only the desktop says what came out.
#pragma once

#include <string>
#include <vector>

#include "displayconfig/display_apply.h"
#include "monitors/monitor_info.h"
#include "platform/win_types.h"

namespace vantry {

// One monitor as asked for or as found. Only the fields that were asked for
// are compared (a stored mode names them in dmFields; a depth of 0 and a
// frequency of 0 or 1 mean "the device's default").
struct MonitorState {
  bool attached = false;
  LONG x = 0;
  LONG y = 0;
  DWORD width = 0;
  DWORD height = 0;
  DWORD bitsPerPel = 0;
  DWORD frequency = 0;
  // The primary display (the one at 0,0, where the desktop's origin lies).
  bool primary = false;
};

// Which parts of a MonitorState were asked for.
enum MonitorStatePart : unsigned {
  kStatePosition = 1u << 0,
  kStateSize = 1u << 1,
  kStateDepth = 1u << 2,
  kStateFrequency = 1u << 3,
  kStatePrimary = 1u << 4,
};

// The device that `layout` makes the primary display: the one whose stored
// position is 0,0 (the desktop's origin lies on the primary); empty when no
// record with a size and a name stands there.
std::string PrimaryDeviceOf(const CMonitorInfoArray& layout);
// The device that is the primary display in an enumerated layout: the one
// whose device flags say so, else the one at 0,0; empty when none.
std::string LivePrimaryDeviceOf(const CMonitorInfoArray& layout);
// Display device names compared as the system does: without regard to case.
bool SameDisplayDevice(const std::string& a, const std::string& b);

// A monitor that did not come out as asked.
struct DisplayDifference {
  std::string deviceName;
  MonitorState asked;
  unsigned askedParts = 0;  // MonitorStatePart bits; none for a device to detach
  MonitorState there;
  // Windows' reason when a call for this device (or the joint commit) was
  // refused; DISP_CHANGE_SUCCESSFUL when every call said it was accepted.
  LONG code = 0;
};

using DisplayDifferences = std::vector<DisplayDifference>;

// Compares `after` (the monitors enumerated after the switch) with `target`,
// in the target's order, then every device of `detached` (asked to leave the
// desktop) that is still on it, the primary display apart (never detached).
// The target's primary (PrimaryDeviceOf) is asked to be the primary too.
// Records of `target` without a device name are not compared. Device names are compared without regard to case, as
// the system does. `refused` gives each difference its reason.
DisplayDifferences CompareWithTarget(const CMonitorInfoArray& target, const std::vector<std::string>& detached,
                                     const CMonitorInfoArray& after, const RefusedDisplayChanges& refused);

// The refusals that no difference explains: steps whose device came out as
// asked all the same.
RefusedDisplayChanges RefusalsWithoutEffect(const RefusedDisplayChanges& refused,
                                            const DisplayDifferences& differences);

}  // namespace vantry
