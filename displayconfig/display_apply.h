// The display changes that switch the desktop to a configuration: detaching a
// device, and setting each monitor of the configuration to its stored mode
// after moving it out of the way. Every change that the system refuses is
// collected with the step that asked for it, so that the user can be told
// which device, which mode and which DISP_CHANGE_ code.
#pragma once

#include <string>
#include <vector>

#include "monitors/monitor_info.h"
#include "platform/display_services.h"
#include "platform/win_types.h"

// Which step asked for a display change.
enum class DisplayChangeStep {
  kDetach,         // detaching a device that the configuration does not use
  kShift,          // moving a device right by the primary's width, in the registry
  kApplyRegistry,  // applying the changes written to the registry (after a shift)
  kSetMode,        // setting a monitor to its stored mode and position
};

// One change that the system did not accept.
struct RefusedDisplayChange {
  DisplayChangeStep step = DisplayChangeStep::kSetMode;
  std::string deviceName;  // the device changed (for kApplyRegistry, the one just shifted)
  DEVMODEA mode{};         // the mode handed to the system; zero for kApplyRegistry
  DWORD flags = 0;
  LONG code = 0;           // the DISP_CHANGE_ code returned
};

using RefusedDisplayChanges = std::vector<RefusedDisplayChange>;

// The "Store default failed\n" trace written when a device's registry mode
// cannot be read while devices are detached.
extern const char kStoreDefaultFailedTrace[];

// Visits every display device: reads its registry mode (writing the trace when
// that fails) and detaches each device named `name` that is attached to the
// desktop and is not the primary.
void DetachDisplayDevice(vantry::IDisplayServices& display, const std::string& name, RefusedDisplayChanges* refused);

// For each monitor of `target`, in order: shifts its device, then sets the
// device to the stored mode (with dmDisplayFlags cleared in the copy handed over).
void ApplyMonitorSettings(vantry::IDisplayServices& display, const CMonitorInfoArray& target,
                          RefusedDisplayChanges* refused);

// Moves the device right by the primary display's width (read now) from the
// position its registry mode holds, and applies that. 0 when the registry mode
// cannot be read (nothing is changed), else 1.
int ShiftRegistryPosition(vantry::IDisplayServices& display, const DISPLAY_DEVICEA& device,
                          RefusedDisplayChanges* refused);

// The device name of a record's DISPLAY_DEVICEA: the text before the NUL, never
// read past the 32-byte field.
std::string DeviceNameOf(const DISPLAY_DEVICEA& device);
