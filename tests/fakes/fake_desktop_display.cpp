// The fake desktop's display settings. How the calls are simulated:
// - A change asks for a mode: the device's registry mode (its current mode
//   when it has none) with the fields that dmFields names taken from the mode
//   passed (position, depth, width, height, display flags, frequency).
// - A width and height of 0 detach the device (the primary refuses with
//   DISP_CHANGE_FAILED; a primary that another device replaces in the same
//   commit is no longer the primary); any other size must be one of the device's modes when
//   it lists any (depth and frequency too, unless 0, or 1 for the frequency),
//   else DISP_CHANGE_BADMODE.
// - CDS_UPDATEREGISTRY writes the mode as the registry mode. Without
//   CDS_NORESET the mode also becomes current at once; CDS_NORESET without
//   CDS_UPDATEREGISTRY is DISP_CHANGE_BADFLAGS. CDS_FULLSCREEN changes nothing here.
// - ChangeDisplaySettings(NULL, 0) and ChangeDisplaySettingsEx with no device
//   and no mode (flags 0) make every device's registry mode current; each
//   such commit, and each change applied at once, counts as one reset.
// - CDS_SET_PRIMARY makes the device the primary: at once, or with
//   CDS_NORESET at the next commit, together with every other change written.
//   As "ChangeDisplaySettingsExA function (winuser.h)" documents it
//   (https://learn.microsoft.com/en-us/windows/win32/api/winuser/nf-winuser-changedisplaysettingsexa):
//   CDS_SET_PRIMARY "This device will become the primary device", and several
//   displays are changed at the same time by writing each one with
//   CDS_UPDATEREGISTRY | CDS_NORESET, then calling ChangeDisplaySettingsEx
//   once more with a NULL device. Wine 8 answers DISP_CHANGE_SUCCESSFUL to
//   CDS_SET_PRIMARY and keeps the primary it had; a device that
//   acceptsWithoutEffect shows what that does.
// - A device that refuses taking effect takes registry writes, refuses each
//   change applied at once, and makes a commit that would change its mode
//   refuse with its code and apply nothing.
// - A device that acceptsWithoutEffect answers DISP_CHANGE_SUCCESSFUL to every
//   change and keeps its modes.
// - A mode made current moves the monitor of the device (the first one whose
//   device name is the device's) to the mode's position and size, adds one
//   when the device was detached and removes it when the device is detached;
//   the device's DISPLAY_DEVICE_ATTACHED_TO_DESKTOP flag follows.
// - An unknown device name is DISP_CHANGE_BADPARAM; a refused change changes
//   nothing. Every call is logged with its arguments and result.
// - The display switch lock is a recursive count, as a mutex is for the
//   thread that owns it; HoldDisplaySwitchLockElsewhere makes every wait for
//   it run out, as a wait on a mutex another process holds does. Lock calls
//   are not in the call log.
#include <algorithm>
#include <cstring>

#include "tests/fakes/fake_desktop.h"

namespace vantry {
namespace {

std::string NameOf(const char* field, std::size_t size) { return std::string(field, strnlen(field, size)); }

bool SameModeArguments(const DEVMODEA& a, const DEVMODEA& b) {
  return a.dmFields == b.dmFields && a.dmPosition.x == b.dmPosition.x && a.dmPosition.y == b.dmPosition.y &&
         a.dmPelsWidth == b.dmPelsWidth && a.dmPelsHeight == b.dmPelsHeight && a.dmBitsPerPel == b.dmBitsPerPel &&
         a.dmDisplayFlags == b.dmDisplayFlags && a.dmDisplayFrequency == b.dmDisplayFrequency;
}

// `base` with the fields that `change` names in its dmFields.
DEVMODEA Merged(const DEVMODEA& base, const DEVMODEA& change) {
  DEVMODEA mode = base;
  if (change.dmFields & DM_POSITION) mode.dmPosition = change.dmPosition;
  if (change.dmFields & DM_BITSPERPEL) mode.dmBitsPerPel = change.dmBitsPerPel;
  if (change.dmFields & DM_PELSWIDTH) mode.dmPelsWidth = change.dmPelsWidth;
  if (change.dmFields & DM_PELSHEIGHT) mode.dmPelsHeight = change.dmPelsHeight;
  if (change.dmFields & DM_DISPLAYFLAGS) mode.dmDisplayFlags = change.dmDisplayFlags;
  if (change.dmFields & DM_DISPLAYFREQUENCY) mode.dmDisplayFrequency = change.dmDisplayFrequency;
  return mode;
}

bool Supports(const FakeDisplayDevice& entry, const DEVMODEA& mode) {
  if (entry.modes.empty()) return true;
  return std::any_of(entry.modes.begin(), entry.modes.end(), [&mode](const DEVMODEA& listed) {
    return listed.dmPelsWidth == mode.dmPelsWidth && listed.dmPelsHeight == mode.dmPelsHeight &&
           (mode.dmBitsPerPel == 0 || listed.dmBitsPerPel == mode.dmBitsPerPel) &&
           (mode.dmDisplayFrequency <= 1 || listed.dmDisplayFrequency == mode.dmDisplayFrequency);
  });
}

}  // namespace

// ---- DisplayCall ----

DisplayCall DisplayCall::DeviceQuery(DWORD index) {
  DisplayCall call;
  call.kind = Kind::kEnumDisplayDevices;
  call.index = index;
  return call;
}

DisplayCall DisplayCall::ModeQuery(const std::string& device, DWORD modeNum) {
  DisplayCall call;
  call.kind = Kind::kEnumDisplaySettings;
  call.device = device;
  call.index = modeNum;
  return call;
}

DisplayCall DisplayCall::ChangeEx(const std::string& device, const DEVMODEA& mode, DWORD flags) {
  DisplayCall call;
  call.kind = Kind::kChangeDisplaySettingsEx;
  call.device = device;
  call.hasMode = true;
  call.mode = mode;
  call.flags = flags;
  return call;
}

DisplayCall DisplayCall::Commit() {
  DisplayCall call;
  call.kind = Kind::kChangeDisplaySettings;
  return call;
}

DisplayCall DisplayCall::JointCommit() {
  DisplayCall call;
  call.kind = Kind::kChangeDisplaySettingsEx;
  return call;
}

DisplayCall DisplayCall::PrimaryWidth(int width) {
  DisplayCall call;
  call.kind = Kind::kGetPrimaryDisplayWidth;
  call.result = width;
  return call;
}

DisplayCall DisplayCall::Trace(const std::string& text) {
  DisplayCall call;
  call.kind = Kind::kOutputDebugString;
  call.device = text;
  return call;
}

bool operator==(const DisplayCall& a, const DisplayCall& b) {
  if (a.kind != b.kind || a.device != b.device || a.index != b.index || a.flags != b.flags ||
      a.hasMode != b.hasMode) {
    return false;
  }
  if (a.hasMode && !SameModeArguments(a.mode, b.mode)) return false;
  return a.kind != DisplayCall::Kind::kGetPrimaryDisplayWidth || a.result == b.result;
}

void PrintTo(const DisplayCall& call, std::ostream* os) {
  const auto printMode = [os](const DisplayCall& c) {
    if (!c.hasMode) {
      *os << "NULL";
      return;
    }
    *os << "{fields 0x" << std::hex << c.mode.dmFields << std::dec << ", pos (" << c.mode.dmPosition.x << ", "
        << c.mode.dmPosition.y << "), " << c.mode.dmPelsWidth << "x" << c.mode.dmPelsHeight << ", "
        << c.mode.dmBitsPerPel << " bpp, " << c.mode.dmDisplayFrequency << " Hz, displayFlags 0x" << std::hex
        << c.mode.dmDisplayFlags << std::dec << "}";
  };
  switch (call.kind) {
    case DisplayCall::Kind::kEnumDisplayDevices:
      *os << "EnumDisplayDevicesA(NULL, " << call.index << ") = " << call.result;
      break;
    case DisplayCall::Kind::kEnumDisplaySettings:
      *os << "EnumDisplaySettingsA(\"" << call.device << "\", " << static_cast<LONG>(call.index)
          << ") = " << call.result;
      break;
    case DisplayCall::Kind::kChangeDisplaySettingsEx:
      *os << "ChangeDisplaySettingsExA(\"" << call.device << "\", ";
      printMode(call);
      *os << ", 0x" << std::hex << call.flags << std::dec << ") = " << call.result;
      break;
    case DisplayCall::Kind::kChangeDisplaySettings:
      *os << "ChangeDisplaySettingsA(";
      printMode(call);
      *os << ", 0x" << std::hex << call.flags << std::dec << ") = " << call.result;
      break;
    case DisplayCall::Kind::kGetPrimaryDisplayWidth:
      *os << "GetDeviceCaps(HORZRES) = " << call.result;
      break;
    case DisplayCall::Kind::kOutputDebugString:
      *os << "OutputDebugStringA(\"" << call.device << "\")";
      break;
  }
}

// ---- Devices and monitors ----

int FakeDesktop::FindDisplayDevice(const std::string& name) const {
  for (std::size_t i = 0; i < devices_.size(); ++i) {
    if (NameOf(devices_[i].device.DeviceName, sizeof devices_[i].device.DeviceName) == name) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

std::vector<RECT> FakeDesktop::MonitorRects() const {
  std::vector<RECT> rects;
  for (const FakeMonitor& monitor : monitors_) rects.push_back(monitor.rect);
  return rects;
}

std::vector<std::string> FakeDesktop::MonitorDevices() const {
  std::vector<std::string> names;
  for (const FakeMonitor& monitor : monitors_) names.push_back(monitor.deviceName);
  return names;
}

std::vector<DisplayCall> FakeDesktop::DisplayCallsOf(const std::vector<DisplayCall::Kind>& kinds) const {
  std::vector<DisplayCall> calls;
  for (const DisplayCall& call : displayCalls_) {
    if (std::find(kinds.begin(), kinds.end(), call.kind) != kinds.end()) calls.push_back(call);
  }
  return calls;
}

void FakeDesktop::MakeCurrent(FakeDisplayDevice& entry, const DEVMODEA& mode) {
  const std::string name = NameOf(entry.device.DeviceName, sizeof entry.device.DeviceName);
  const auto monitor = std::find_if(monitors_.begin(), monitors_.end(),
                                    [&name](const FakeMonitor& m) { return m.deviceName == name; });
  const bool detached = mode.dmPelsWidth == 0 || mode.dmPelsHeight == 0;
  if (detached) {
    entry.hasCurrentMode = false;
    entry.device.StateFlags &= ~DISPLAY_DEVICE_ATTACHED_TO_DESKTOP;
    if (monitor != monitors_.end()) monitors_.erase(monitor);
    return;
  }
  entry.hasCurrentMode = true;
  entry.currentMode = mode;
  entry.device.StateFlags |= DISPLAY_DEVICE_ATTACHED_TO_DESKTOP;
  const RECT rect{mode.dmPosition.x, mode.dmPosition.y, mode.dmPosition.x + static_cast<LONG>(mode.dmPelsWidth),
                  mode.dmPosition.y + static_cast<LONG>(mode.dmPelsHeight)};
  if (monitor != monitors_.end()) {
    monitor->rect = rect;
  } else {
    AddMonitor(rect, name);
  }
}

bool FakeDesktop::PrimaryAfterCommit(const FakeDisplayDevice& entry) const {
  if (pendingPrimary_ >= 0) return &devices_[static_cast<std::size_t>(pendingPrimary_)] == &entry;
  return (entry.device.StateFlags & DISPLAY_DEVICE_PRIMARY_DEVICE) != 0;
}

void FakeDesktop::MakePrimary(FakeDisplayDevice& entry) {
  for (FakeDisplayDevice& other : devices_) other.device.StateFlags &= ~DISPLAY_DEVICE_PRIMARY_DEVICE;
  entry.device.StateFlags |= DISPLAY_DEVICE_PRIMARY_DEVICE;
}

LONG FakeDesktop::ChangeDevice(FakeDisplayDevice& entry, const DEVMODEA* mode, DWORD flags) {
  if (entry.refuseChangesWith != DISP_CHANGE_SUCCESSFUL) return entry.refuseChangesWith;
  if (entry.acceptsWithoutEffect) return DISP_CHANGE_SUCCESSFUL;
  if ((flags & CDS_NORESET) && !(flags & CDS_UPDATEREGISTRY)) return DISP_CHANGE_BADFLAGS;
  const DEVMODEA& base = entry.hasRegistryMode ? entry.registryMode : entry.currentMode;
  const DEVMODEA wanted = mode != nullptr ? Merged(base, *mode) : base;
  const bool detach = wanted.dmPelsWidth == 0 && wanted.dmPelsHeight == 0;
  if (detach && PrimaryAfterCommit(entry)) return DISP_CHANGE_FAILED;
  if (!detach && (wanted.dmPelsWidth == 0 || wanted.dmPelsHeight == 0 || !Supports(entry, wanted))) {
    return DISP_CHANGE_BADMODE;
  }
  const bool atOnce = !(flags & CDS_NORESET);
  if (atOnce && entry.refuseTakingEffectWith != DISP_CHANGE_SUCCESSFUL) return entry.refuseTakingEffectWith;
  if (flags & CDS_UPDATEREGISTRY) {
    entry.hasRegistryMode = true;
    entry.registryMode = wanted;
  }
  if (flags & CDS_SET_PRIMARY) {
    if (atOnce) {
      MakePrimary(entry);
      pendingPrimary_ = -1;
    } else {
      pendingPrimary_ = static_cast<int>(&entry - devices_.data());
    }
  }
  if (atOnce) {
    MakeCurrent(entry, wanted);
    ++resets_;
  }
  return DISP_CHANGE_SUCCESSFUL;
}

LONG FakeDesktop::CommitRegistryModes() {
  for (const FakeDisplayDevice& entry : devices_) {
    if (entry.refuseTakingEffectWith == DISP_CHANGE_SUCCESSFUL || !entry.hasRegistryMode) continue;
    const DEVMODEA& now = entry.currentMode;
    const DEVMODEA& next = entry.registryMode;
    const bool nextAttached = next.dmPelsWidth != 0 && next.dmPelsHeight != 0;
    const bool changes = nextAttached != entry.hasCurrentMode ||
                         (nextAttached && (now.dmPosition.x != next.dmPosition.x || now.dmPosition.y != next.dmPosition.y ||
                                           now.dmPelsWidth != next.dmPelsWidth || now.dmPelsHeight != next.dmPelsHeight ||
                                           now.dmBitsPerPel != next.dmBitsPerPel ||
                                           now.dmDisplayFrequency != next.dmDisplayFrequency));
    if (changes) return entry.refuseTakingEffectWith;
  }
  for (FakeDisplayDevice& entry : devices_) {
    if (entry.hasRegistryMode && !entry.acceptsWithoutEffect) MakeCurrent(entry, entry.registryMode);
  }
  if (pendingPrimary_ >= 0) MakePrimary(devices_[static_cast<std::size_t>(pendingPrimary_)]);
  pendingPrimary_ = -1;
  ++resets_;
  return DISP_CHANGE_SUCCESSFUL;
}

// ---- IDisplayServices ----

LONG FakeDesktop::ChangeDisplayMode(const char* deviceName, DEVMODEA* mode, DWORD flags) {
  DisplayCall call;
  call.kind = DisplayCall::Kind::kChangeDisplaySettingsEx;
  call.device = deviceName != nullptr ? deviceName : "";
  call.hasMode = mode != nullptr;
  if (mode != nullptr) call.mode = *mode;
  call.flags = flags;
  if (deviceName == nullptr && mode == nullptr && flags == 0) {
    call.result = refuseJointCommitWith_;
    if (call.result == DISP_CHANGE_SUCCESSFUL) call.result = CommitRegistryModes();
    displayCalls_.push_back(call);
    return call.result;
  }
  const int index = deviceName != nullptr ? FindDisplayDevice(deviceName) : -1;
  call.result = index < 0 ? DISP_CHANGE_BADPARAM : ChangeDevice(devices_[static_cast<std::size_t>(index)], mode, flags);
  displayCalls_.push_back(call);
  return call.result;
}

LONG FakeDesktop::ApplyDisplayChanges(DEVMODEA* mode, DWORD flags) {
  DisplayCall call;
  call.kind = DisplayCall::Kind::kChangeDisplaySettings;
  call.hasMode = mode != nullptr;
  if (mode != nullptr) call.mode = *mode;
  call.flags = flags;
  if (refuseCommitWith_ != DISP_CHANGE_SUCCESSFUL) {
    call.result = refuseCommitWith_;
  } else if (mode != nullptr) {
    const auto primary = std::find_if(devices_.begin(), devices_.end(), [](const FakeDisplayDevice& entry) {
      return (entry.device.StateFlags & DISPLAY_DEVICE_PRIMARY_DEVICE) != 0;
    });
    call.result = primary == devices_.end() ? DISP_CHANGE_FAILED : ChangeDevice(*primary, mode, flags);
  } else {
    call.result = CommitRegistryModes();
  }
  displayCalls_.push_back(call);
  return call.result;
}

int FakeDesktop::GetPrimaryDisplayWidth() {
  int width = 0;
  for (const FakeDisplayDevice& entry : devices_) {
    const DWORD wanted = DISPLAY_DEVICE_PRIMARY_DEVICE | DISPLAY_DEVICE_ATTACHED_TO_DESKTOP;
    if ((entry.device.StateFlags & wanted) == wanted && entry.hasCurrentMode) {
      width = static_cast<int>(entry.currentMode.dmPelsWidth);
      break;
    }
  }
  displayCalls_.push_back(DisplayCall::PrimaryWidth(width));
  return width;
}

void FakeDesktop::Trace(const char* text) {
  displayCalls_.push_back(DisplayCall::Trace(text != nullptr ? text : ""));
}

bool FakeDesktop::LockDisplaySwitch(DWORD waitMs) {
  switchLockWaits_.push_back(waitMs);
  if (switchLockHeldElsewhere_) return false;
  ++switchLockDepth_;
  return true;
}

void FakeDesktop::UnlockDisplaySwitch() {
  if (switchLockDepth_ > 0) --switchLockDepth_;
}

}  // namespace vantry
