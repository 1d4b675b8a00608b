/*
 * Issues the display changes of a switch through IDisplayServices: detaching a device, shifting a
 * device's registry position right, setting each target monitor's mode, the joint commit, and
 * writing the enumerated desktop back to the registry. Each call's DISP_CHANGE_ code goes through
 * Examine, which appends a refused one, with its step, device, mode and flags, to the caller's
 * list when one is given. DisplayWrite chooses between CDS_NORESET writes left for
 * CommitDisplayChanges and changes applied at once. WriteDesktopToRegistry only traces its
 * refusals.
 */
#include "displayconfig/display_apply.h"

#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace vantry {

const char kStoreDefaultFailedTrace[] = "Store default failed\n";
const char kNamelessRecordTrace[] = "Vantry: a monitor record without a device name was skipped\n";

namespace {

// Far more display devices than any system lists; a bound on the enumeration.
constexpr DWORD kMaxDisplayDevices = 256;

// The fields named as set in a detach, all left zero; WriteDesktopToRegistry reuses them for a
// device absent from the desktop.
constexpr DWORD kDetachFields =
    DM_POSITION | DM_BITSPERPEL | DM_PELSWIDTH | DM_PELSHEIGHT | DM_DISPLAYFLAGS | DM_DISPLAYFREQUENCY;

// Zeroed so that no name from an earlier device survives; cb tells the system the structure's
// size.
DISPLAY_DEVICEA EmptyDevice() {
  DISPLAY_DEVICEA device;
  std::memset(&device, 0, sizeof device);
  device.cb = sizeof(DISPLAY_DEVICEA);
  return device;
}

// Zeroed with dmSize set, so dmDriverExtra is zero and only the fields named in dmFields count.
DEVMODEA EmptyMode() {
  DEVMODEA mode;
  std::memset(&mode, 0, sizeof mode);
  mode.dmSize = sizeof(DEVMODEA);
  return mode;
}

// x + width, held inside the range of a LONG rather than overflowing.
LONG ShiftedRight(LONG x, int width) {
  // Summed in 64 bits so that the addition itself cannot overflow; with a 32-bit LONG, x
  // 2147483000 plus width 1920 gives 2147484920, which clamps to 2147483647.
  const std::int64_t shifted = static_cast<std::int64_t>(x) + width;
  if (shifted > std::numeric_limits<LONG>::max()) return std::numeric_limits<LONG>::max();
  if (shifted < std::numeric_limits<LONG>::min()) return std::numeric_limits<LONG>::min();
  return static_cast<LONG>(shifted);
}

void Examine(LONG code, DisplayChangeStep step, const std::string& deviceName, const DEVMODEA* mode, DWORD flags,
             RefusedDisplayChanges* refused) {
  // Success, or a caller that passed no list, records nothing; a null mode (commit, apply) leaves
  // change.mode zeroed.
  if (code == DISP_CHANGE_SUCCESSFUL || refused == nullptr) return;
  RefusedDisplayChange change;
  change.step = step;
  change.deviceName = deviceName;
  if (mode != nullptr) change.mode = *mode;
  change.flags = flags;
  change.code = code;
  refused->push_back(change);
}

}  // namespace

std::string DeviceNameOf(const DISPLAY_DEVICEA& device) {
  // strnlen stops at the field's end, so a name without a NUL yields the whole field and nothing
  // past it.
  return std::string(device.DeviceName, strnlen(device.DeviceName, sizeof device.DeviceName));
}

void DetachDisplayDevice(IDisplayServices& display, const std::string& name, RefusedDisplayChanges* refused,
                         DisplayWrite write, PrimaryDetach primaryDetach) {
  const DWORD flags = write == DisplayWrite::kRegistryOnly ? CDS_UPDATEREGISTRY | CDS_NORESET : CDS_UPDATEREGISTRY;
  DISPLAY_DEVICEA device = EmptyDevice();
  // Stops at the first index the system does not fill, or at the bound, whichever comes first.
  for (DWORD index = 0; index < kMaxDisplayDevices && display.GetDisplayDevice(index, &device); ++index) {
    const std::string deviceName = DeviceNameOf(device);
    DEVMODEA registryMode = EmptyMode();
    // The registry mode is read for every device, not only the named one; a failed read is traced
    // and the loop goes on.
    if (!display.GetDisplayMode(deviceName.c_str(), ENUM_REGISTRY_SETTINGS, &registryMode)) {
      display.Trace(kStoreDefaultFailedTrace);
    }
    if (deviceName != name) continue;
    const bool attached = (device.StateFlags & DISPLAY_DEVICE_ATTACHED_TO_DESKTOP) != 0;
    const bool primary = (device.StateFlags & DISPLAY_DEVICE_PRIMARY_DEVICE) != 0;
    // The primary is detached only when another device becomes the primary in this same switch.
    if (attached && (!primary || primaryDetach == PrimaryDetach::kPrimaryMoves)) {
      // Every field zero, and named as set: no position, no size, no depth.
      DEVMODEA detached = EmptyMode();
      detached.dmFields = kDetachFields;
      const LONG code = display.ChangeDisplayMode(deviceName.c_str(), &detached, flags);
      Examine(code, DisplayChangeStep::kDetach, deviceName, &detached, flags, refused);
    }
    // Reset before the next index, so cb is set again for the next call.
    device = EmptyDevice();
  }
}

int ShiftRegistryPosition(IDisplayServices& display, const DISPLAY_DEVICEA& device,
                          RefusedDisplayChanges* refused, DisplayWrite write) {
  // Read before this device's own change, so the shift is by the primary's width as it is now.
  const int primaryWidth = display.GetPrimaryDisplayWidth();
  const std::string deviceName = DeviceNameOf(device);
  DEVMODEA mode = EmptyMode();
  if (!display.GetDisplayMode(deviceName.c_str(), ENUM_REGISTRY_SETTINGS, &mode)) return 0;
  // Only DM_POSITION is named, so the other registry fields are not written back; x 0 with a
  // 1920-wide primary becomes 1920.
  mode.dmPosition.x = ShiftedRight(mode.dmPosition.x, primaryWidth);
  mode.dmFields = DM_POSITION;
  const DWORD flags = CDS_UPDATEREGISTRY | CDS_NORESET;
  const LONG shifted = display.ChangeDisplayMode(deviceName.c_str(), &mode, flags);
  Examine(shifted, DisplayChangeStep::kShift, deviceName, &mode, flags, refused);
  // Written only: the joint commit applies it with everything else.
  if (write == DisplayWrite::kRegistryOnly) return 1;
  // On the apply-at-once road the shift takes effect right away, and its refusal is recorded
  // against this device.
  const LONG applied = display.ApplyDisplayChanges(nullptr, 0);
  Examine(applied, DisplayChangeStep::kApplyRegistry, deviceName, nullptr, 0, refused);
  return 1;
}

void ApplyMonitorSettings(IDisplayServices& display, const CMonitorInfoArray& target,
                          RefusedDisplayChanges* refused, DisplayWrite write, const std::string& newPrimary) {
  for (int i = 0; i < target.GetSize(); ++i) {
    if (DeviceNameOf(target[i].displayDevice).empty()) {
      display.Trace(kNamelessRecordTrace);
      continue;
    }
    MONITOR_INFO copy = target[i];
    copy.devMode.dmDisplayFlags = 0;
    // The record may come from a file: the system must read no more than the
    // record holds, so a larger size and any driver-specific bytes after it
    // are not passed on.
    if (copy.devMode.dmSize > sizeof(DEVMODEA)) copy.devMode.dmSize = sizeof(DEVMODEA);
    copy.devMode.dmDriverExtra = 0;
    // The shift comes before the mode set of the same device; its result is not used, so a device
    // whose registry mode cannot be read still gets its mode set.
    ShiftRegistryPosition(display, copy.displayDevice, refused, write);
    const std::string deviceName = DeviceNameOf(copy.displayDevice);
    DWORD flags = write == DisplayWrite::kRegistryOnly ? CDS_UPDATEREGISTRY | CDS_NORESET
                                                       : CDS_UPDATEREGISTRY | CDS_FULLSCREEN;
    if (!newPrimary.empty() && deviceName == newPrimary) flags |= CDS_SET_PRIMARY;
    const LONG code = display.ChangeDisplayMode(deviceName.c_str(), &copy.devMode, flags);
    Examine(code, DisplayChangeStep::kSetMode, deviceName, &copy.devMode, flags, refused);
  }
}

LONG CommitDisplayChanges(IDisplayServices& display, RefusedDisplayChanges* refused) {
  // Null device, null mode and no flags apply every CDS_NORESET write together;
  // AcceptedChangeCounter treats this same call as the joint commit.
  const LONG code = display.ChangeDisplayMode(nullptr, nullptr, 0);
  Examine(code, DisplayChangeStep::kCommit, std::string(), nullptr, 0, refused);
  return code;
}

void WriteDesktopToRegistry(IDisplayServices& display, const std::vector<std::string>& devices,
                            const CMonitorInfoArray& desktop, bool primaryMoved) {
  for (const std::string& name : devices) {
    const MONITOR_INFO* there = nullptr;
    // The first desktop record with a matching device name wins.
    for (int i = 0; i < desktop.GetSize() && there == nullptr; ++i) {
      if (DeviceNameOf(desktop[i].displayDevice) == name) there = &desktop[i];
    }
    DEVMODEA mode = EmptyMode();
    DWORD flags = CDS_UPDATEREGISTRY | CDS_NORESET;
    if (there == nullptr) {
      mode.dmFields = kDetachFields;
    } else {
      // The rectangle is where the monitor is; the mode adds depth and rate.
      mode.dmFields = DM_POSITION | DM_PELSWIDTH | DM_PELSHEIGHT;
      mode.dmPosition.x = there->rcMonitor.left;
      mode.dmPosition.y = there->rcMonitor.top;
      // The size comes from the monitor's rectangle: left 1920 and right 3840 give a width of
      // 1920.
      mode.dmPelsWidth = static_cast<DWORD>(there->rcMonitor.right - there->rcMonitor.left);
      mode.dmPelsHeight = static_cast<DWORD>(there->rcMonitor.bottom - there->rcMonitor.top);
      if (there->devMode.dmBitsPerPel != 0) {
        mode.dmBitsPerPel = there->devMode.dmBitsPerPel;
        mode.dmFields |= DM_BITSPERPEL;
      }
      // Frequencies 0 and 1 are left unnamed; 60 is written.
      if (there->devMode.dmDisplayFrequency > 1) {
        mode.dmDisplayFrequency = there->devMode.dmDisplayFrequency;
        mode.dmFields |= DM_DISPLAYFREQUENCY;
      }
      // Only with primaryMoved is the desktop's primary written as primary.
      if (primaryMoved && (there->displayDevice.StateFlags & DISPLAY_DEVICE_PRIMARY_DEVICE)) flags |= CDS_SET_PRIMARY;
    }
    const LONG code = display.ChangeDisplayMode(name.c_str(), &mode, flags);
    // A refused write is traced with its code and the loop goes on to the next device; nothing is
    // collected as refused.
    if (code != DISP_CHANGE_SUCCESSFUL) {
      const std::string text = "Vantry: the registry could not be set back to the desktop for " + name + " (code " +
                               std::to_string(code) + ")\n";
      display.Trace(text.c_str());
    }
  }
}

}  // namespace vantry
