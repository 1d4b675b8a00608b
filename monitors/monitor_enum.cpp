#include "monitors/monitor_enum.h"

#include <cstring>
#include <string>

namespace vantry {

namespace {

// Far more display devices than any system lists; a bound on the search.
constexpr DWORD kMaxDisplayDevices = 256;

bool SameDeviceName(const char* fixedField, std::size_t fieldSize, const std::string& name) {
  const void* nul = std::memchr(fixedField, '\0', fieldSize);
  const std::size_t length = nul ? static_cast<std::size_t>(static_cast<const char*>(nul) - fixedField) : fieldSize;
  if (length != name.size()) return false;
  // Device names are case-insensitive on Windows.
  for (std::size_t i = 0; i < length; ++i) {
    char a = fixedField[i];
    char b = name[i];
    if (a >= 'a' && a <= 'z') a = static_cast<char>(a - 'a' + 'A');
    if (b >= 'a' && b <= 'z') b = static_cast<char>(b - 'a' + 'A');
    if (a != b) return false;
  }
  return true;
}

// Looks the device of that name up in the system's device list. On a miss
// *device keeps only its cb.
bool FindDisplayDevice(IMonitorServices& services, const std::string& name, DISPLAY_DEVICEA* device) {
  if (!name.empty()) {
    for (DWORD index = 0; index < kMaxDisplayDevices; ++index) {
      DISPLAY_DEVICEA candidate{};
      candidate.cb = sizeof(DISPLAY_DEVICEA);
      if (!services.GetDisplayDevice(index, &candidate)) break;
      if (SameDeviceName(candidate.DeviceName, sizeof candidate.DeviceName, name)) {
        *device = candidate;
        device->cb = sizeof(DISPLAY_DEVICEA);
        return true;
      }
    }
  }
  std::memset(device, 0, sizeof *device);
  device->cb = sizeof(DISPLAY_DEVICEA);
  return false;
}

// The device's current mode; on failure a zero mode apart from its size.
void QueryCurrentMode(IMonitorServices& services, const DISPLAY_DEVICEA& device, DEVMODEA* mode) {
  char deviceName[sizeof device.DeviceName + 1] = {};
  std::memcpy(deviceName, device.DeviceName, sizeof device.DeviceName);
  std::memset(mode, 0, sizeof *mode);
  mode->dmSize = sizeof(DEVMODEA);
  mode->dmDriverExtra = 0;
  if (!services.GetDisplayMode(deviceName, ENUM_CURRENT_SETTINGS, mode)) {
    std::memset(mode, 0, sizeof *mode);
    mode->dmSize = sizeof(DEVMODEA);
  }
}

}  // namespace

std::vector<AttachedMonitor> EnumerateAttachedMonitors(IMonitorServices& services) {
  std::vector<AttachedMonitor> monitors;
  services.EnumDisplayMonitors([&services, &monitors](HMONITOR monitor, const RECT& rect) {
    monitors.push_back(AttachedMonitor{services.GetMonitorDeviceName(monitor), rect, rect});
    return true;
  });
  return monitors;
}

bool ReadWorkArea(IWindowServices& windows, AttachedMonitor* monitor) {
  RECT workArea{};
  if (!windows.GetMonitorWorkArea(monitor->rect, &workArea)) return false;
  monitor->workArea = workArea;
  return true;
}

void AppendMonitorRecord(IMonitorServices& services, const AttachedMonitor& monitor,
                         CMonitorInfoArray* list) {
  if (list == nullptr) return;
  MONITOR_INFO record;
  std::memset(&record, 0, sizeof record);
  record.nIndex = list->GetSize();
  record.rcMonitor = monitor.rect;

  // The device is the one that drives this monitor, not the one at the
  // monitor's ordinal: the system's device list also holds devices that are
  // not on the desktop, so ordinals do not line up with monitors.
  if (FindDisplayDevice(services, monitor.deviceName, &record.displayDevice)) {
    QueryCurrentMode(services, record.displayDevice, &record.devMode);
  } else {
    record.devMode.dmSize = sizeof(DEVMODEA);
  }
  record.devMode.dmDisplayFlags = kEnumeratedDisplayFlags;

  list->Add(record);
}

void EnumerateMonitors(IMonitorServices& services, RECT* virtualScreen, CMonitorInfoArray* list) {
  if (list != nullptr) {
    list->RemoveAll();
    for (const AttachedMonitor& monitor : EnumerateAttachedMonitors(services)) {
      AppendMonitorRecord(services, monitor, list);
    }
  }
  if (virtualScreen != nullptr) {
    const int left = services.GetSystemMetrics(SM_XVIRTUALSCREEN);
    const int top = services.GetSystemMetrics(SM_YVIRTUALSCREEN);
    const int width = services.GetSystemMetrics(SM_CXVIRTUALSCREEN);
    const int height = services.GetSystemMetrics(SM_CYVIRTUALSCREEN);
    virtualScreen->left = left;
    virtualScreen->top = top;
    virtualScreen->right = left + width;
    virtualScreen->bottom = top + height;
  }
}

}  // namespace vantry
