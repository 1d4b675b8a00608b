#include "displayconfig/layout_switch.h"

#include <cstring>
#include <string>

#include "displayconfig/monitor_config.h"
#include "displayconfig/live_layout.h"

namespace vantry {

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

void TraceFallback(IDisplayServices& display, LONG code) {
  const std::string text = "Vantry: the display changes were refused as one commit (code " + std::to_string(code) +
                           "); applying them one by one\n";
  display.Trace(text.c_str());
}

void TraceRefusalWithoutEffect(IDisplayServices& display, const RefusedDisplayChange& change) {
  const std::string where = change.deviceName.empty() ? std::string("the commit") : change.deviceName;
  const std::string text = "Vantry: step " + std::to_string(static_cast<int>(change.step)) + " of " + where +
                           " was refused (code " + std::to_string(change.code) +
                           "), but the monitor came out as asked\n";
  display.Trace(text.c_str());
}

// The records of `layout` for `device` (with == true) or for every other one.
CMonitorInfoArray RecordsOf(const CMonitorInfoArray& layout, const std::string& device, bool with) {
  CMonitorInfoArray part = layout;
  for (int i = part.GetSize() - 1; i >= 0; --i) {
    if (SameDisplayDevice(DeviceNameOf(part[i].displayDevice), device) != with) part.RemoveAt(i);
  }
  return part;
}

// Every change in the order the positions need: detaches, then each monitor's
// shift and mode. A new primary comes first, with CDS_SET_PRIMARY: the
// positions of the others are relative to it, and the primary it replaces
// may then leave the desktop.
void WriteRoad(IDisplayServices& display, const std::vector<std::string>& detach,
               const CMonitorInfoArray& target, const std::string& newPrimary, DisplayWrite write,
               RefusedDisplayChanges* refused) {
  if (!newPrimary.empty()) {
    ApplyMonitorSettings(display, RecordsOf(target, newPrimary, true), refused, write, newPrimary);
  }
  const PrimaryDetach primaryDetach = newPrimary.empty() ? PrimaryDetach::kNever : PrimaryDetach::kPrimaryMoves;
  for (const std::string& name : detach) DetachDisplayDevice(display, name, refused, write, primaryDetach);
  ApplyMonitorSettings(display, newPrimary.empty() ? target : RecordsOf(target, newPrimary, false), refused, write);
}

// The devices a switch wrote: the target's, then those it detached.
std::vector<std::string> DevicesWritten(const CMonitorInfoArray& target, const std::vector<std::string>& detach) {
  std::vector<std::string> names;
  for (int i = 0; i < target.GetSize(); ++i) {
    const std::string name = DeviceNameOf(target[i].displayDevice);
    if (!name.empty()) names.push_back(name);
  }
  names.insert(names.end(), detach.begin(), detach.end());
  return names;
}

}  // namespace

std::string PrimaryToSet(const CMonitorInfoArray& live, const CMonitorInfoArray& target) {
  const std::string wanted = PrimaryDeviceOf(target);
  const std::string now = LivePrimaryDeviceOf(live);
  if (wanted.empty() || now.empty() || SameDisplayDevice(wanted, now)) return std::string();
  return wanted;
}

std::vector<std::string> DevicesToDetach(const CMonitorInfoArray& live, const CMonitorInfoArray& target) {
  std::vector<std::string> names;
  for (int i = 0; i < live.GetSize(); ++i) {
    const std::string name = DeviceNameOf(live[i].displayDevice);
    if (!name.empty() && !TargetUsesDevice(target, name)) names.push_back(name);
  }
  return names;
}

LayoutSwitchResult SwitchLayout(IDisplayServices& display, IMonitorServices& monitors,
                                const CMonitorInfoArray& live, const CMonitorInfoArray& target) {
  LayoutSwitchResult result;
  result.skippedRecords = NamelessRecords(target);
  const std::vector<std::string> detach = DevicesToDetach(live, target);
  const std::string newPrimary = PrimaryToSet(live, target);

  // Everything written first, then one reset for all of it.
  WriteRoad(display, detach, target, newPrimary, DisplayWrite::kRegistryOnly, &result.refused);
  RefusedDisplayChanges commit;
  const LONG code = CommitDisplayChanges(display, &commit);
  if (code != DISP_CHANGE_SUCCESSFUL) {
    // A system that will not apply the changes together still takes them
    // one at a time; what the registry already holds is written again.
    TraceFallback(display, code);
    result.oneCommit = false;
    result.commitCode = code;
    result.refused.clear();
    WriteRoad(display, detach, target, newPrimary, DisplayWrite::kApplyAtOnce, &result.refused);
  }

  EnumerateLiveLayout(monitors, &result.after);
  result.differences = CompareWithTarget(target, detach, result.after, result.refused);
  for (const RefusedDisplayChange& change : RefusalsWithoutEffect(result.refused, result.differences)) {
    TraceRefusalWithoutEffect(display, change);
  }
  // What was refused may still stand in the registry, where the next reset
  // by any program would apply it: the registry is made the desktop again.
  if (!result.refused.empty() || !result.differences.empty()) {
    WriteDesktopToRegistry(display, DevicesWritten(target, detach), result.after, !newPrimary.empty());
  }
  return result;
}

CMonitorInfoArray LiveRowAfter(const LayoutSwitchResult& result, const CMonitorInfoArray& target) {
  CMonitorInfoArray live = result.AsAsked() && result.skippedRecords == 0 ? target : result.after;
  // The text and its NUL; the rest of the field stays as copied.
  std::memcpy(live.m_szName, kCurrentMonitorStateName, sizeof kCurrentMonitorStateName);
  return live;
}

}  // namespace vantry
