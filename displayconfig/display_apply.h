// The display changes that switch the desktop to a configuration: detaching a
// device, and setting each monitor of the configuration to its stored mode
// after moving it out of the way. Two roads: every change written to the
// registry without a reset and then applied together in one commit (one
// blank of the screens), and the older road that applies each change at once
// (a reset per monitor), kept for a system that refuses the joint commit.
// Every change that the system refuses is collected with the step that asked
// for it and Windows' DISP_CHANGE_ code.
#pragma once

#include <string>
#include <vector>

#include "monitors/monitor_info.h"
#include "platform/display_services.h"
#include "platform/win_types.h"

namespace vantry {

// Which step asked for a display change.
enum class DisplayChangeStep {
  kDetach,         // detaching a device that the configuration does not use
  kShift,          // moving a device right by the primary's width, in the registry
  kApplyRegistry,  // applying the changes written to the registry (after a shift)
  kSetMode,        // setting a monitor to its stored mode and position
  kCommit,         // applying every change written to the registry, together
};

// Detaching, shifting and setting a mode are preparatory or final steps of
// one device; whether a refusal matters is judged from the layout that comes
// out, not from the code alone.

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
// Traced for a record that names no device: the system takes "" for the
// primary display, so such a record is never handed over.
extern const char kNamelessRecordTrace[];

// How a change is written: applied at once (the step-by-step road) or only
// written to the registry, for the joint commit.
enum class DisplayWrite { kApplyAtOnce, kRegistryOnly };

// Which devices a detach may take off the desktop.
enum class PrimaryDetach {
  kNever,         // the primary stays, whatever is asked
  kPrimaryMoves,  // another device was made the primary in this same switch
};

// Visits every display device: reads its registry mode (writing the trace when
// that fails) and detaches each device named `name` that is attached to the
// desktop and is not the primary (unless kPrimaryMoves). kApplyAtOnce passes
// CDS_UPDATEREGISTRY, kRegistryOnly CDS_UPDATEREGISTRY | CDS_NORESET.
void DetachDisplayDevice(IDisplayServices& display, const std::string& name, RefusedDisplayChanges* refused,
                         DisplayWrite write = DisplayWrite::kApplyAtOnce,
                         PrimaryDetach primaryDetach = PrimaryDetach::kNever);

// For each monitor of `target`, in order: shifts its device, then sets the
// device to the stored mode (with dmDisplayFlags cleared in the copy handed
// over). kApplyAtOnce applies the shift (a reset) and sets the mode with
// CDS_UPDATEREGISTRY | CDS_FULLSCREEN; kRegistryOnly writes both with
// CDS_UPDATEREGISTRY | CDS_NORESET for the joint commit. The device named
// `newPrimary` is set with CDS_SET_PRIMARY as well. Records without a
// device name are skipped and traced.
void ApplyMonitorSettings(IDisplayServices& display, const CMonitorInfoArray& target,
                          RefusedDisplayChanges* refused, DisplayWrite write = DisplayWrite::kApplyAtOnce,
                          const std::string& newPrimary = std::string());

// After a switch that did not come out as asked: writes what is on the
// desktop (`desktop`, enumerated) back to the registry for each of `devices`
// (CDS_UPDATEREGISTRY | CDS_NORESET, applied by no one now), so that the
// next reset by any program, or the next logon, shows the desktop as it is
// rather than the layout that was refused. A device not on the desktop is
// written detached; with `primaryMoved`, the primary there is written with
// CDS_SET_PRIMARY. A write refused is traced.
void WriteDesktopToRegistry(IDisplayServices& display, const std::vector<std::string>& devices,
                            const CMonitorInfoArray& desktop, bool primaryMoved);

// Moves the device right by the primary display's width (read now) from the
// position its registry mode holds, and (kApplyAtOnce) applies that. 0 when
// the registry mode cannot be read (nothing is changed), else 1.
int ShiftRegistryPosition(IDisplayServices& display, const DISPLAY_DEVICEA& device,
                          RefusedDisplayChanges* refused, DisplayWrite write = DisplayWrite::kApplyAtOnce);

// ChangeDisplaySettingsExA(NULL, NULL, NULL, 0, NULL): every change written
// to the registry takes effect together. Its DISP_CHANGE_ code; a refusal is
// also collected as a kCommit step.
LONG CommitDisplayChanges(IDisplayServices& display, RefusedDisplayChanges* refused);

// The device name of a record's DISPLAY_DEVICEA: the text before the NUL, never
// read past the 32-byte field.
std::string DeviceNameOf(const DISPLAY_DEVICEA& device);

}  // namespace vantry
