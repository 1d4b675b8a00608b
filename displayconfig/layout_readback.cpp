/*
 * Compares the layout asked for with the layout enumerated after a switch. CompareWithTarget walks
 * each named target record. It builds what was asked from the stored mode's dmFields (AskedOf) and
 * what is there from the enumerated record (ThereOf), and keeps only the mismatches. It then adds
 * detached devices that are still on the desktop. Each difference takes its reason from the
 * refused calls through ReasonFor, and RefusalsWithoutEffect keeps the refusals that no difference
 * accounts for.
 */
#include "displayconfig/layout_readback.h"

#include <algorithm>
#include <cctype>

namespace vantry {

bool SameDisplayDevice(const std::string& a, const std::string& b) {
  // The lengths are compared first, so std::equal never reads past the end of b. Each char goes
  // through unsigned char before toupper, because a negative char value lies outside toupper's
  // domain.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
         });
}

std::string PrimaryDeviceOf(const CMonitorInfoArray& layout) {
  for (int i = 0; i < layout.GetSize(); ++i) {
    const DEVMODEA& mode = layout[i].devMode;
    // A record counts only when both dimensions are flagged and nonzero and its position is
    // flagged at 0,0. The first such record with a device name wins, so when two records stand at
    // 0,0 the earlier one is the primary.
    const bool sized = (mode.dmFields & DM_PELSWIDTH) && (mode.dmFields & DM_PELSHEIGHT) && mode.dmPelsWidth != 0 &&
                       mode.dmPelsHeight != 0;
    const bool atOrigin = (mode.dmFields & DM_POSITION) && mode.dmPosition.x == 0 && mode.dmPosition.y == 0;
    const std::string device = DeviceNameOf(layout[i].displayDevice);
    if (sized && atOrigin && !device.empty()) return device;
  }
  return std::string();
}

std::string LivePrimaryDeviceOf(const CMonitorInfoArray& layout) {
  for (int i = 0; i < layout.GetSize(); ++i) {
    // The device flag is trusted first. The rcMonitor origin is consulted only when no record
    // carries DISPLAY_DEVICE_PRIMARY_DEVICE.
    if (layout[i].displayDevice.StateFlags & DISPLAY_DEVICE_PRIMARY_DEVICE) return DeviceNameOf(layout[i].displayDevice);
  }
  for (int i = 0; i < layout.GetSize(); ++i) {
    if (layout[i].rcMonitor.left == 0 && layout[i].rcMonitor.top == 0) return DeviceNameOf(layout[i].displayDevice);
  }
  return std::string();
}

namespace {

bool SameDevice(const std::string& a, const std::string& b) { return SameDisplayDevice(a, b); }

// Returns the first record whose device name matches, ignoring case; null when none does.
const MONITOR_INFO* FindMonitor(const CMonitorInfoArray& list, const std::string& device) {
  for (int i = 0; i < list.GetSize(); ++i) {
    if (SameDevice(DeviceNameOf(list[i].displayDevice), device)) return &list[i];
  }
  return nullptr;
}

// Every target record is asked to be attached. A depth of 0, or a frequency of 0 or 1, leaves its
// bit unset, so the device's default passes whatever it is. For example, DM_DISPLAYFREQUENCY with
// dmDisplayFrequency 1 is never compared.
MonitorState AskedOf(const DEVMODEA& mode, unsigned* parts) {
  MonitorState asked;
  asked.attached = true;
  *parts = 0;
  if (mode.dmFields & DM_POSITION) {
    asked.x = mode.dmPosition.x;
    asked.y = mode.dmPosition.y;
    *parts |= kStatePosition;
  }
  if ((mode.dmFields & DM_PELSWIDTH) && (mode.dmFields & DM_PELSHEIGHT)) {
    asked.width = mode.dmPelsWidth;
    asked.height = mode.dmPelsHeight;
    *parts |= kStateSize;
  }
  if ((mode.dmFields & DM_BITSPERPEL) && mode.dmBitsPerPel != 0) {
    asked.bitsPerPel = mode.dmBitsPerPel;
    *parts |= kStateDepth;
  }
  if ((mode.dmFields & DM_DISPLAYFREQUENCY) && mode.dmDisplayFrequency > 1) {
    asked.frequency = mode.dmDisplayFrequency;
    *parts |= kStateFrequency;
  }
  return asked;
}

// The monitor's rectangle says where it is and how large; the device's
// current mode says its depth and frequency.
MonitorState ThereOf(const MONITOR_INFO* record) {
  MonitorState there;
  // A device missing after the switch comes back as not attached. Matches sets this against
  // asked.attached, which is true, so the device is reported as a difference.
  if (record == nullptr) return there;
  there.attached = true;
  there.x = record->rcMonitor.left;
  there.y = record->rcMonitor.top;
  there.width = static_cast<DWORD>(record->rcMonitor.right - record->rcMonitor.left);
  there.height = static_cast<DWORD>(record->rcMonitor.bottom - record->rcMonitor.top);
  there.bitsPerPel = record->devMode.dmBitsPerPel;
  there.frequency = record->devMode.dmDisplayFrequency;
  there.primary = (record->displayDevice.StateFlags & DISPLAY_DEVICE_PRIMARY_DEVICE) != 0;
  return there;
}

// Attachment is always compared; every other field only when its bit is in parts. Two unattached
// states match without looking any further.
bool Matches(const MonitorState& asked, unsigned parts, const MonitorState& there) {
  if (asked.attached != there.attached) return false;
  if (!there.attached) return true;
  if ((parts & kStatePosition) && (asked.x != there.x || asked.y != there.y)) return false;
  if ((parts & kStateSize) && (asked.width != there.width || asked.height != there.height)) return false;
  if ((parts & kStateDepth) && asked.bitsPerPel != there.bitsPerPel) return false;
  if ((parts & kStateFrequency) && asked.frequency != there.frequency) return false;
  if ((parts & kStatePrimary) && asked.primary != there.primary) return false;
  return true;
}

// The reason Windows gave for this device: a refused detach or mode first,
// then a refused joint commit, then a refused preparatory step.
LONG ReasonFor(const std::string& device, const RefusedDisplayChanges& refused) {
  // Searches from the back, so the latest refusal of a kind gives the code. Finding none yields
  // DISP_CHANGE_SUCCESSFUL, which also sends the search on to the next kind.
  const auto find = [&](auto wanted) {
    const auto it = std::find_if(refused.rbegin(), refused.rend(), wanted);
    return it == refused.rend() ? LONG{DISP_CHANGE_SUCCESSFUL} : it->code;
  };
  LONG code = find([&](const RefusedDisplayChange& c) {
    return (c.step == DisplayChangeStep::kDetach || c.step == DisplayChangeStep::kSetMode) &&
           SameDevice(c.deviceName, device);
  });
  if (code == DISP_CHANGE_SUCCESSFUL) {
    // A refused commit names no device to match, so it supplies the reason for every device that
    // has no detach or mode refusal of its own.
    code = find([](const RefusedDisplayChange& c) { return c.step == DisplayChangeStep::kCommit; });
  }
  if (code == DISP_CHANGE_SUCCESSFUL) {
    code = find([&](const RefusedDisplayChange& c) { return SameDevice(c.deviceName, device); });
  }
  return code;
}

}  // namespace

DisplayDifferences CompareWithTarget(const CMonitorInfoArray& target, const std::vector<std::string>& detached,
                                     const CMonitorInfoArray& after, const RefusedDisplayChanges& refused) {
  DisplayDifferences differences;
  const std::string primary = PrimaryDeviceOf(target);
  for (int i = 0; i < target.GetSize(); ++i) {
    const std::string device = DeviceNameOf(target[i].displayDevice);
    if (device.empty()) continue;
    DisplayDifference difference;
    difference.deviceName = device;
    difference.asked = AskedOf(target[i].devMode, &difference.askedParts);
    // Only the target's primary is given kStatePrimary. A monitor that was not asked to be primary
    // but comes out primary is not a difference.
    if (SameDevice(device, primary)) {
      difference.asked.primary = true;
      difference.askedParts |= kStatePrimary;
    }
    difference.there = ThereOf(FindMonitor(after, device));
    if (Matches(difference.asked, difference.askedParts, difference.there)) continue;
    difference.code = ReasonFor(device, refused);
    differences.push_back(difference);
  }
  for (const std::string& device : detached) {
    const MONITOR_INFO* still = FindMonitor(after, device);
    // The primary display is never detached: staying is no difference.
    if (still == nullptr || (still->displayDevice.StateFlags & DISPLAY_DEVICE_PRIMARY_DEVICE)) continue;
    // A detached device that the target's own records already listed is not listed twice.
    const bool listed = std::any_of(differences.begin(), differences.end(),
                                    [&](const DisplayDifference& d) { return SameDevice(d.deviceName, device); });
    if (listed) continue;
    DisplayDifference difference;
    difference.deviceName = device;
    // asked stays default-constructed here: not attached, with no parts.
    difference.there = ThereOf(still);
    difference.code = ReasonFor(device, refused);
    differences.push_back(difference);
  }
  return differences;
}

RefusedDisplayChanges RefusalsWithoutEffect(const RefusedDisplayChanges& refused,
                                            const DisplayDifferences& differences) {
  RefusedDisplayChanges unexplained;
  for (const RefusedDisplayChange& change : refused) {
    const bool explained =
        std::any_of(differences.begin(), differences.end(), [&](const DisplayDifference& d) {
          // A refused commit counts as explained as soon as any difference exists. A device's
          // refusal counts only when that same device has a difference. With no differences at
          // all, every refusal comes back.
          return change.step == DisplayChangeStep::kCommit || SameDevice(d.deviceName, change.deviceName);
        });
    if (!explained) unexplained.push_back(change);
  }
  return unexplained;
}

}  // namespace vantry
