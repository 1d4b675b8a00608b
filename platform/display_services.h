// The display-settings operations that saving and applying display
// configurations need: the system's device list, a device's current and
// registry modes, changes of a device's mode (written to the registry and/or
// applied), the primary display's width, the lock that lets one display
// switch run at a time on the machine, and the debugger trace. The Win32
// implementation only forwards; the fake desktop simulates them and logs
// every call.
#pragma once

#include "platform/win_types.h"

#ifndef _WIN32
// Flags of ChangeDisplaySettingsExA.
constexpr DWORD CDS_UPDATEREGISTRY = 0x00000001;
constexpr DWORD CDS_FULLSCREEN = 0x00000004;
constexpr DWORD CDS_SET_PRIMARY = 0x00000010;
constexpr DWORD CDS_NORESET = 0x10000000;
// Results of ChangeDisplaySettingsExA and ChangeDisplaySettingsA.
constexpr LONG DISP_CHANGE_SUCCESSFUL = 0;
constexpr LONG DISP_CHANGE_RESTART = 1;
constexpr LONG DISP_CHANGE_FAILED = -1;
constexpr LONG DISP_CHANGE_BADMODE = -2;
constexpr LONG DISP_CHANGE_NOTUPDATED = -3;
constexpr LONG DISP_CHANGE_BADFLAGS = -4;
constexpr LONG DISP_CHANGE_BADPARAM = -5;
constexpr LONG DISP_CHANGE_BADDUALVIEW = -6;
// GetDeviceCaps index of the width in pixels.
constexpr int HORZRES = 8;
#endif

namespace vantry {

class IDisplayServices {
 public:
  virtual ~IDisplayServices() = default;

  // EnumDisplayDevicesA with no adapter name and flags 0. device->cb must be set.
  virtual bool GetDisplayDevice(DWORD index, DISPLAY_DEVICEA* device) = 0;
  // EnumDisplaySettingsA: ENUM_CURRENT_SETTINGS, ENUM_REGISTRY_SETTINGS or a
  // mode index. mode->dmSize and dmDriverExtra must be set.
  virtual bool GetDisplayMode(const char* deviceName, DWORD modeNum, DEVMODEA* mode) = 0;
  // ChangeDisplaySettingsExA with no window and no parameter; a DISP_CHANGE_ code.
  virtual LONG ChangeDisplayMode(const char* deviceName, DEVMODEA* mode, DWORD flags) = 0;
  // ChangeDisplaySettingsA. With no mode and flags 0 it applies every change
  // that was written to the registry with CDS_NORESET.
  virtual LONG ApplyDisplayChanges(DEVMODEA* mode, DWORD flags) = 0;
  // The primary display's width in pixels now: HORZRES of the screen's device context.
  virtual int GetPrimaryDisplayWidth() = 0;
  // OutputDebugStringA.
  virtual void Trace(const char* text) = 0;
  // The machine-wide display switch lock (a named mutex): waits up to
  // `waitMs` for it. False when another switch still holds it (a system that
  // cannot make the lock at all lets the switch go on). Taken again by
  // its holder it is counted, and released by as many unlocks.
  virtual bool LockDisplaySwitch(DWORD waitMs) = 0;
  virtual void UnlockDisplaySwitch() = 0;
};

}  // namespace vantry
