#include "displayconfig/pending_revert.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

#include "displayconfig/refused_change_text.h"
#include "displayconfig/revert_texts.h"
#include "displayconfig/screen_settings_texts.h"
#include "monitors/monitor_enum.h"
#include "platform/atomic_file.h"

std::string PendingRevertPath(const std::string& configFilePath) { return configFilePath + kPendingRevertSuffix; }

bool WritePendingRevert(const std::string& path, const CMonitorInfoArray& previous) {
  CMonitorConfig one;
  one.Add(previous);
  return vantry::ReplaceFileContents(path, SerializeMonitorConfig(one));
}

bool RemovePendingRevert(const std::string& path) {
  return std::remove(path.c_str()) == 0 || errno == ENOENT;
}

ApplyConfigResult RestoreLayout(const CMonitorInfoArray& current, const CMonitorInfoArray& previous,
                                vantry::IDisplayServices& display, vantry::IMonitorServices& monitors,
                                CMonitorInfoArray* liveAfter) {
  CMonitorConfig road;
  road.Add(current);
  road.Add(previous);
  ApplyConfigResult result = ApplyConfig(&road, 1, display, monitors);
  *liveAfter = road.ElementAt(0);
  return result;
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

  CMonitorInfoArray now;
  RECT virtualScreen{};
  EnumerateMonitors(monitors, &virtualScreen, &now);
  CMonitorInfoArray after;
  ApplyConfigResult applied = RestoreLayout(now, pending.ElementAt(0), display, monitors, &after);
  RemovePendingRevert(path);
  result.refused = std::move(applied.refused);
  result.state = result.refused.empty() ? PendingRevertState::kApplied : PendingRevertState::kRefused;
  return result;
}

std::string PendingRevertMessage(const PendingRevertResult& result, const std::string& shownPath) {
  namespace texts = screen_settings_texts;
  switch (result.state) {
    case PendingRevertState::kNone: return std::string();
    case PendingRevertState::kApplied: return revert_texts::kPendingRevertApplied;
    case PendingRevertState::kRefused:
      return texts::FillPlaceholders(revert_texts::kPendingRevertRefused, {RefusedChangesText(result.refused)});
    case PendingRevertState::kUnreadable:
      return texts::FillPlaceholders(revert_texts::kPendingRevertUnreadable, {shownPath});
  }
  return std::string();
}
