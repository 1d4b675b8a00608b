// The window-manager operations that moving windows and changing their show
// state need. The Win32 implementation only forwards and may be used from
// several threads at once; the fake desktop of the unit tests simulates them.
#pragma once

#include <functional>
#include <string>

#include "platform/win_types.h"

namespace vantry {

class IWindowServices {
 public:
  virtual ~IWindowServices() = default;

  virtual HWND GetForegroundWindow() = 0;
  // GetWindowLongA with GWL_STYLE or GWL_EXSTYLE.
  virtual LONG ReadWindowLong(HWND hwnd, int index) = 0;
  // placement->length must be set by the caller (44).
  virtual bool GetWindowPlacement(HWND hwnd, WINDOWPLACEMENT* placement) = 0;
  virtual bool SetWindowPlacement(HWND hwnd, const WINDOWPLACEMENT& placement) = 0;
  virtual bool ShowWindow(HWND hwnd, int showCmd) = 0;
  virtual bool MoveWindow(HWND hwnd, int x, int y, int width, int height, bool repaint) = 0;
  virtual bool IsWindowVisible(HWND hwnd) = 0;
  // GetWindow with GW_OWNER: the owner, or null.
  virtual HWND GetOwner(HWND hwnd) = 0;
  virtual bool GetWindowRect(HWND hwnd, RECT* rect) = 0;
  // The window's title in Shift_JIS (read wide, converted with code page 932):
  // at most bufferSize - 1 bytes of text, never half a character.
  virtual std::string GetWindowTitle(HWND hwnd, int bufferSize) = 0;
  // GetClassNameA: the window's class name, empty when it cannot be read.
  virtual std::string GetWindowClassName(HWND hwnd) = 0;
  // GetWindowThreadProcessId: the id of the process that made the window, 0
  // when the handle names no window.
  virtual DWORD GetWindowProcessId(HWND hwnd) = 0;
  // The work area (GetMonitorInfo's rcWork: the monitor without the taskbar
  // and other docked bars) of the monitor that holds most of `monitorRect`
  // (MonitorFromRect, the nearest one); false when it cannot be read.
  virtual bool GetMonitorWorkArea(const RECT& monitorRect, RECT* workArea) = 0;
  // EnumWindows: the callback is called synchronously once per top-level
  // window, in the system's order, until it returns false.
  virtual void EnumWindows(const std::function<bool(HWND)>& callback) = 0;
  // IsHungAppWindow: the window's thread has not taken a message for a while
  // (5 s on Windows); calls that send it messages would wait for it.
  virtual bool IsHungAppWindow(HWND hwnd) = 0;
  // GetLastError of the calling thread, right after a call above failed.
  virtual DWORD LastError() = 0;
  // SetLastError(0): not every failing call sets an error, so a caller that
  // reads one clears it first.
  virtual void ClearLastError() = 0;
};

}  // namespace vantry
