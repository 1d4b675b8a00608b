#include "displayconfig/apply_config.h"

#include <cstring>
#include <string>
#include <vector>

#include "monitors/monitor_enum.h"

namespace {

bool TargetUsesDevice(const CMonitorInfoArray& target, const std::string& name) {
  for (int i = 0; i < target.GetSize(); ++i) {
    if (DeviceNameOf(target[i].displayDevice) == name) return true;
  }
  return false;
}

// The devices of the live configuration that the target does not use, in the
// live configuration's order, once per record that names them.
std::vector<std::string> DevicesToDetach(const CMonitorInfoArray& live, const CMonitorInfoArray& target) {
  std::vector<std::string> names;
  for (int i = 0; i < live.GetSize(); ++i) {
    const std::string name = DeviceNameOf(live[i].displayDevice);
    if (!name.empty() && !TargetUsesDevice(target, name)) names.push_back(name);
  }
  return names;
}

}  // namespace

ApplyConfigResult ApplyConfig(CMonitorConfig* config, int selected, vantry::IDisplayServices& display,
                              vantry::IMonitorServices& monitors) {
  ApplyConfigResult result;
  if (config == nullptr || selected < 1 || selected >= config->GetSize()) return result;
  result.applied = true;

  const CMonitorInfoArray& target = config->ElementAt(selected);
  for (const std::string& name : DevicesToDetach(config->ElementAt(0), target)) {
    DetachDisplayDevice(display, name, &result.refused);
  }
  ApplyMonitorSettings(display, target, &result.refused);

  CMonitorInfoArray& live = config->ElementAt(0);
  if (result.refused.empty()) {
    live = target;
    // The text and its NUL; the rest of the field stays as copied.
    std::memcpy(live.m_szName, kCurrentMonitorStateName, sizeof kCurrentMonitorStateName);
  } else {
    // What the system refused is not on the desktop: the live configuration is
    // what is there now, not what was asked for.
    CMonitorInfoArray now;
    RECT virtualScreen{};
    EnumerateMonitors(monitors, &virtualScreen, &now);
    live = now;
  }
  return result;
}
