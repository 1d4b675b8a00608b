/*
 * Looks up, applies and lists saved configurations outside the screen settings dialog.
 * ApplySavedConfigByName loads the file, finds the name with FindConfigByName, puts the live
 * monitor layout in front of the loaded list and hands the whole list to ApplyConfig with the
 * target's index shifted by one. ListSavedConfigs prints each configuration as a numbered name
 * line followed by one MonitorLine per monitor.
 */
#include "displayconfig/saved_configs.h"

#include <cstring>
#include <string>
#include <utility>

#include "displayconfig/apply_config.h"
#include "displayconfig/rect_text.h"
#include "monitors/monitor_enum.h"

namespace vantry {

namespace {

std::string NameOf(const CMonitorInfoArray& config) {
  // The name ends at the first NUL, or after kNameSize bytes when the buffer holds none, so
  // reading stays inside the array.
  return std::string(config.m_szName, strnlen(config.m_szName, CMonitorInfoArray::kNameSize));
}

std::string MonitorLine(const MONITOR_INFO& record) {
  const RECT& r = record.rcMonitor;
  return "    " + DeviceNameOf(record.displayDevice) + "  " + SizeText(r) + "  " + CornersText(r) + "\n";
}

}  // namespace

int FindConfigByName(const CMonitorConfig& config, const std::string& name) {
  for (int i = 0; i < config.GetSize(); ++i) {
    if (NameOf(config.ElementAt(i)) == name) return i;
  }
  return -1;
}

ApplyByNameResult ApplySavedConfigByName(const std::string& path, const std::string& name,
                                         IDisplayServices& display, IMonitorServices& monitors) {
  ApplyByNameResult result;
  CMonitorConfig config;
  const ConfigFileState state = config.Load(path.c_str());
  if (state == ConfigFileState::kMissing) {
    result.status = ApplyByNameStatus::kFileMissing;
    return result;
  }
  if (state == ConfigFileState::kUnreadable) {
    result.status = ApplyByNameStatus::kFileUnreadable;
    return result;
  }
  // A damaged file is not an error: the search goes on in the part that was read.
  result.fileDamaged = state == ConfigFileState::kDamaged;
  const int found = FindConfigByName(config, name);
  if (found < 0) {
    result.status = ApplyByNameStatus::kUnknownName;
    return result;
  }

  // The live layout in front, as the dialog holds it, so that the road
  // detaches what the target does not use.
  CMonitorInfoArray live;
  RECT virtualScreen{};
  EnumerateMonitors(monitors, &virtualScreen, &live);
  // Inserting the live layout at index 0 moves every saved configuration up by one, which the next
  // call makes up for: a match found at 2 is applied as index 3.
  config.InsertAt(0, live, 1);
  ApplyConfigResult applied = ApplyConfig(&config, found + 1, display, monitors);
  result.refused = std::move(applied.refused);
  // Any refused entry makes the whole result kRefused, even if other monitors changed as asked.
  result.status = result.refused.empty() ? ApplyByNameStatus::kApplied : ApplyByNameStatus::kRefused;
  return result;
}

std::string ListSavedConfigs(const CMonitorConfig& config) {
  std::string text;
  for (int i = 0; i < config.GetSize(); ++i) {
    const CMonitorInfoArray& one = config.ElementAt(i);
    // Numbering starts at 1, so the first configuration prints as "1: " and its name.
    text += std::to_string(i + 1) + ": " + NameOf(one) + "\n";
    for (int m = 0; m < one.GetSize(); ++m) text += MonitorLine(one[m]);
  }
  return text;
}

}  // namespace vantry
