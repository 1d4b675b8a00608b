// Taking a display change back: the layout that was there before is put back
// through the same road as any configuration. While the user is asked whether
// to keep a change, that layout is also written down beside MonitorInfo.dat,
// so that a Vantry that ends before the answer (killed, crashed, logged off)
// puts it back at its next start.
#pragma once

#include <string>

#include "displayconfig/apply_config.h"
#include "monitors/monitor_info.h"
#include "platform/display_services.h"
#include "platform/monitor_services.h"

// Beside the configuration file: "MonitorInfo.dat" + ".revert", in the
// configuration file's own format, holding one configuration.
constexpr char kPendingRevertSuffix[] = ".revert";
std::string PendingRevertPath(const std::string& configFilePath);

// Written safely (a temporary file that takes the place of the old one);
// false when it could not be.
bool WritePendingRevert(const std::string& path, const CMonitorInfoArray& previous);
// True when no such file is left.
bool RemovePendingRevert(const std::string& path);

// Switches the desktop from `current` to `previous`. *liveAfter (which may be
// `current` itself) becomes what is there afterwards: `previous` under the
// name "現在のモニタ状態" when every change was accepted, else the layout
// enumerated afresh.
ApplyConfigResult RestoreLayout(const CMonitorInfoArray& current, const CMonitorInfoArray& previous,
                                vantry::IDisplayServices& display, vantry::IMonitorServices& monitors,
                                CMonitorInfoArray* liveAfter);

enum class PendingRevertState {
  kNone,        // nothing was pending
  kApplied,     // the previous layout is back
  kRefused,     // put back, but the system refused some changes
  kUnreadable,  // a pending revert was there but could not be read
};

struct PendingRevertResult {
  PendingRevertState state = PendingRevertState::kNone;
  RefusedDisplayChanges refused;
};

// At start-up: applies a pending revert, if there is one, and removes it, so
// that it is done once. A file that cannot be opened at all is left for the
// next start.
PendingRevertResult RevertPendingDisplayChange(const std::string& path, vantry::IDisplayServices& display,
                                               vantry::IMonitorServices& monitors);

// What the user is told about it (Shift_JIS); empty when nothing was pending.
// `shownPath` names the pending file.
std::string PendingRevertMessage(const PendingRevertResult& result, const std::string& shownPath);
