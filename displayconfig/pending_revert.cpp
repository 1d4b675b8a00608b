#include "displayconfig/pending_revert.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

#include "displayconfig/display_switch.h"
#include "displayconfig/refused_change_text.h"
#include "displayconfig/revert_texts.h"
#include "platform/atomic_file.h"
#include "platform/placeholders.h"

std::string PendingRevertPath(const std::string& configFilePath) { return configFilePath + kPendingRevertSuffix; }

bool WritePendingRevert(const std::string& path, const CMonitorInfoArray& previous) {
  CMonitorConfig one;
  one.Add(previous);
  return vantry::ReplaceFileContents(path, SerializeMonitorConfig(one));
}

bool RemovePendingRevert(const std::string& path) {
  return std::remove(path.c_str()) == 0 || errno == ENOENT;
}

PendingRevertResult RevertPendingDisplayChange(const std::string& path, vantry::IDisplayServices& display,
                                               vantry::IMonitorServices& monitors) {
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
  if (state != ConfigFileState::kWhole || pending.GetSize() != 1 || pending.ElementAt(0).GetSize() == 0) {
    RemovePendingRevert(path);
    result.state = PendingRevertState::kUnreadable;
    return result;
  }

  CDisplaySwitch road(DisplaySwitchServices{display, monitors, nullptr, std::string()});
  DisplaySwitchOutcome switched = road.SwitchTo(pending.ElementAt(0));
  RemovePendingRevert(path);
  result.differences = std::move(switched.forward.differences);
  result.state = result.differences.empty() ? PendingRevertState::kApplied : PendingRevertState::kRefused;
  return result;
}

std::string PendingRevertMessage(const PendingRevertResult& result, const std::string& shownPath) {
  switch (result.state) {
    case PendingRevertState::kNone: return std::string();
    case PendingRevertState::kApplied: return revert_texts::kPendingRevertApplied;
    case PendingRevertState::kRefused:
      return vantry::FillPlaceholders(revert_texts::kPendingRevertRefused, {DisplayDifferencesText(result.differences)});
    case PendingRevertState::kUnreadable:
      return vantry::FillPlaceholders(revert_texts::kPendingRevertUnreadable, {shownPath});
  }
  return std::string();
}
