/*
 * Keeps a two-configuration file in MonitorInfo.dat's format while a display change awaits an
 * answer, and reads it back at start-up. RevertPendingDisplayChange loads the file and checks its
 * shape. It then takes the display switch lock, compares the live desktop with the shown layout,
 * and only then switches to the previous layout through DisplaySwitch. The file is removed once
 * its shape has been judged, except when the lock could not be had or the file could not be read
 * at all. PendingRevertMessage turns the result into the text the user sees.
 */
#include "displayconfig/pending_revert.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

#include "displayconfig/display_switch.h"
#include "displayconfig/display_switch_lock.h"
#include "displayconfig/layout_switch.h"
#include "displayconfig/live_layout.h"
#include "displayconfig/refused_change_text.h"
#include "displayconfig/revert_texts.h"
#include "platform/atomic_file.h"
#include "platform/placeholders.h"

namespace vantry {

std::string PendingRevertPath(const std::string& configFilePath) { return configFilePath + kPendingRevertSuffix; }

namespace {

CMonitorInfoArray NamedCopy(const CMonitorInfoArray& layout, const char* name) {
  CMonitorInfoArray copy = layout;
  copy.SetName(name);
  return copy;
}

// The file counts only when it was read whole, holds exactly two configurations in the fixed order
// of the two names, and each has at least one monitor; a kDamaged file with the right names still
// fails here.
bool IsPendingRevert(ConfigFileState state, const CMonitorConfig& file) {
  return state == ConfigFileState::kWhole && file.GetSize() == 2 &&
         std::strcmp(file.ElementAt(0).GetName(), kPendingRevertPreviousName) == 0 &&
         std::strcmp(file.ElementAt(1).GetName(), kPendingRevertShownName) == 0 && file.ElementAt(0).GetSize() > 0 &&
         file.ElementAt(1).GetSize() > 0;
}

// Every monitor of `shown` where it was, and no other monitor on the desktop.
bool DesktopStillShows(const CMonitorInfoArray& shown, const CMonitorInfoArray& live) {
  // The live devices that `shown` does not use are handed over as the ones to be detached, which
  // is how an extra monitor counts against the match; an empty refusal list is passed because
  // nothing was asked of the system here.
  return CompareWithTarget(shown, DevicesToDetach(live, shown), live, RefusedDisplayChanges()).empty();
}

}  // namespace

bool WritePendingRevert(const std::string& path, const CMonitorInfoArray& previous, const CMonitorInfoArray& shown) {
  CMonitorConfig file;
  file.Add(NamedCopy(previous, kPendingRevertPreviousName));
  file.Add(NamedCopy(shown, kPendingRevertShownName));
  return ReplaceFileContents(path, SerializeMonitorConfig(file));
}

bool RemovePendingRevert(const std::string& path) {
  // errno is read only when remove fails, and a file already gone counts as removed, so a second
  // call, or one with nothing written, still returns true.
  return std::remove(path.c_str()) == 0 || errno == ENOENT;
}

PendingRevertResult RevertPendingDisplayChange(const std::string& path, IDisplayServices& display,
                                               IMonitorServices& monitors) {
  PendingRevertResult result;
  CMonitorConfig pending;
  const ConfigFileState state = pending.Load(path.c_str());
  if (state == ConfigFileState::kMissing) return result;
  if (state == ConfigFileState::kUnreadable) {
    result.state = PendingRevertState::kUnreadable;
    return result;
  }
  // A damaged record is no layout to switch the desktop to: told, and removed
  // so that it is not told at every start.
  if (!IsPendingRevert(state, pending)) {
    RemovePendingRevert(path);
    result.state = PendingRevertState::kUnreadable;
    return result;
  }

  // Held from the look at the desktop to the read-back of the revert.
  const DisplaySwitchLock lock(display, kDisplaySwitchWaitMs);
  // When another switch holds the lock past kDisplaySwitchWaitMs, the file is kept so that the
  // next start tries again.
  if (!lock.held()) {
    result.state = PendingRevertState::kBusy;
    return result;
  }
  CMonitorInfoArray live;
  EnumerateLiveLayout(monitors, &live);
  // A desktop that no longer matches the shown layout is left as it is, and only the file is
  // dropped.
  if (!DesktopStillShows(pending.ElementAt(1), live)) {
    RemovePendingRevert(path);
    result.state = PendingRevertState::kStale;
    return result;
  }

  DisplaySwitch road(DisplaySwitchServices{display, monitors, nullptr, std::string()});
  DisplaySwitchOutcome switched = road.SwitchTo(pending.ElementAt(0));
  // Removed whatever the switch gave, so a revert that left differences is reported once and not
  // retried at the next start.
  RemovePendingRevert(path);
  result.differences = std::move(switched.forward.differences);
  // Only the forward switch's differences decide between kApplied and kRefused.
  result.state = result.differences.empty() ? PendingRevertState::kApplied : PendingRevertState::kRefused;
  return result;
}

std::string PendingRevertMessage(const PendingRevertResult& result, const std::string& shownPath) {
  switch (result.state) {
    case PendingRevertState::kNone: return std::string();
    case PendingRevertState::kApplied: return revert_texts::kPendingRevertApplied;
    case PendingRevertState::kRefused:
      return FillPlaceholders(revert_texts::kPendingRevertRefused, {DisplayDifferencesText(result.differences)});
    case PendingRevertState::kUnreadable:
      return FillPlaceholders(revert_texts::kPendingRevertUnreadable, {shownPath});
    case PendingRevertState::kStale: return revert_texts::kPendingRevertStale;
    case PendingRevertState::kBusy: return revert_texts::kPendingRevertBusy;
  }
  // Reached only for a value outside the enumerators, such as one cast from an integer.
  return std::string();
}

}  // namespace vantry
