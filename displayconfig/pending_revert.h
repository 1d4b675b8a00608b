// Taking a display change back: the layout that was there before is put back
// through the same road as any configuration. While the user is asked whether
// to keep a change, that layout is also written down beside MonitorInfo.dat,
// so that a Vantry that ends before the answer (killed, crashed, logged off)
// puts it back at its next start.
#pragma once

#include <string>

#include "displayconfig/layout_readback.h"
#include "displayconfig/monitor_config.h"
#include "monitors/monitor_info.h"
#include "platform/display_services.h"
#include "platform/monitor_services.h"

namespace vantry {

// Beside the configuration file: "MonitorInfo.dat" + ".revert", in the
// configuration file's own format, holding two configurations under these
// names: the layout to put back, and the layout the desktop showed while the
// question was open. A file of any other shape is not a pending revert.
constexpr char kPendingRevertSuffix[] = ".revert";
constexpr char kPendingRevertPreviousName[] = "Vantry pending revert: previous";
constexpr char kPendingRevertShownName[] = "Vantry pending revert: shown";
std::string PendingRevertPath(const std::string& configFilePath);

// Written safely (a temporary file that takes the place of the old one);
// false when it could not be. `shown` is what the user is asked about.
bool WritePendingRevert(const std::string& path, const CMonitorInfoArray& previous, const CMonitorInfoArray& shown);
// True when no such file is left.
bool RemovePendingRevert(const std::string& path);

enum class PendingRevertState {
  kNone,        // nothing was pending
  kApplied,     // the previous layout is back
  kRefused,     // put back, but some monitors did not come out as they were
  kUnreadable,  // a pending revert was there but could not be read
  kStale,       // the desktop no longer showed the unanswered change: nothing put back
  kBusy,        // another display switch did not end in time: left for the next start
};

struct PendingRevertResult {
  PendingRevertState state = PendingRevertState::kNone;
  DisplayDifferences differences;
};

// At start-up: when a pending revert is there and the desktop still shows the
// layout that the unanswered question was about, switches the desktop to the
// layout from before, on the same road as every switch. A desktop changed
// since (another configuration applied, monitors plugged) is the user's
// later choice and stays. Either way the file is removed, so that this is
// done once. A file that cannot be opened at all, or a switch that waited
// for another in vain, leaves it for the next start.
PendingRevertResult RevertPendingDisplayChange(const std::string& path, IDisplayServices& display,
                                               IMonitorServices& monitors);

// What the user is told about it (Shift_JIS); empty when nothing was pending.
// `shownPath` names the pending file.
std::string PendingRevertMessage(const PendingRevertResult& result, const std::string& shownPath);

}  // namespace vantry
