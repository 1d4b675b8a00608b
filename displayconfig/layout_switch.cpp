#include "displayconfig/layout_switch.h"

#include <cstring>
#include <string>

#include "displayconfig/monitor_config.h"
#include "displayconfig/live_layout.h"

namespace {

bool TargetUsesDevice(const CMonitorInfoArray& target, const std::string& name) {
  for (int i = 0; i < target.GetSize(); ++i) {
    if (DeviceNameOf(target[i].displayDevice) == name) return true;
  }
  return false;
}

int NamelessRecords(const CMonitorInfoArray& target) {
  int count = 0;
  for (int i = 0; i < target.GetSize(); ++i) {
    if (DeviceNameOf(target[i].displayDevice).empty()) ++count;
  }
  return count;
}

void TraceFallback(vantry::IDisplayServices& display, LONG code) {
  const std::string text = "Vantry: the display changes were refused as one commit (code " + std::to_string(code) +
                           "); applying them one by one\n";
  display.OutputDebugString(text.c_str());
}

void TraceRefusalWithoutEffect(vantry::IDisplayServices& display, const RefusedDisplayChange& change) {
  const std::string where = change.deviceName.empty() ? std::string("the commit") : change.deviceName;
  const std::string text = "Vantry: step " + std::to_string(static_cast<int>(change.step)) + " of " + where +
                           " was refused (code " + std::to_string(change.code) +
                           "), but the monitor came out as asked\n";
  display.OutputDebugString(text.c_str());
}

void WriteRoad(vantry::IDisplayServices& display, const std::vector<std::string>& detach,
               const CMonitorInfoArray& target, DisplayWrite write, RefusedDisplayChanges* refused) {
  for (const std::string& name : detach) DetachDisplayDevice(display, name, refused, write);
  ApplyMonitorSettings(display, target, refused, write);
}

}  // namespace

std::vector<std::string> DevicesToDetach(const CMonitorInfoArray& live, const CMonitorInfoArray& target) {
  std::vector<std::string> names;
  for (int i = 0; i < live.GetSize(); ++i) {
    const std::string name = DeviceNameOf(live[i].displayDevice);
    if (!name.empty() && !TargetUsesDevice(target, name)) names.push_back(name);
  }
  return names;
}

LayoutSwitchResult SwitchLayout(vantry::IDisplayServices& display, vantry::IMonitorServices& monitors,
                                const CMonitorInfoArray& live, const CMonitorInfoArray& target) {
  LayoutSwitchResult result;
  result.skippedRecords = NamelessRecords(target);
  const std::vector<std::string> detach = DevicesToDetach(live, target);

  // Everything written first, in the order the positions need (detaches,
  // then each monitor's shift and mode), then one reset for all of it.
  WriteRoad(display, detach, target, DisplayWrite::kRegistryOnly, &result.refused);
  RefusedDisplayChanges commit;
  const LONG code = CommitDisplayChanges(display, &commit);
  if (code != DISP_CHANGE_SUCCESSFUL) {
    // A system that will not apply the changes together still takes them
    // one at a time; what the registry already holds is written again.
    TraceFallback(display, code);
    result.oneCommit = false;
    result.commitCode = code;
    result.refused.clear();
    WriteRoad(display, detach, target, DisplayWrite::kApplyAtOnce, &result.refused);
  }

  EnumerateLiveLayout(monitors, &result.after);
  result.differences = CompareWithTarget(target, detach, result.after, result.refused);
  for (const RefusedDisplayChange& change : RefusalsWithoutEffect(result.refused, result.differences)) {
    TraceRefusalWithoutEffect(display, change);
  }
  return result;
}

CMonitorInfoArray LiveRowAfter(const LayoutSwitchResult& result, const CMonitorInfoArray& target) {
  CMonitorInfoArray live = result.AsAsked() && result.skippedRecords == 0 ? target : result.after;
  // The text and its NUL; the rest of the field stays as copied.
  std::memcpy(live.m_szName, kCurrentMonitorStateName, sizeof kCurrentMonitorStateName);
  return live;
}
