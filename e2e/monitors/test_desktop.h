// The three-monitor desktop as the monitor test programs see it: its
// monitors, and Wine's X11 driver kept from managing the test's windows.
#pragma once

#include "monitors/monitor_info.h"
#include "platform/win_types.h"

namespace monitors_e2e {

using vantry::CMonitorInfoArray;

// Under Wine, keeps this program's windows out of the X11 driver's window
// management while it lives. Without a window manager on the X server, the
// driver takes the window-manager state it reads back after a configure event
// as the truth and restores a maximized window that has been moved, which a
// Windows desktop never does; unmanaged, Wine alone keeps the show state.
// Must be made before the program's first window or display call. Does
// nothing outside Wine.
class UnmanagedWindowsUnderWine {
 public:
  UnmanagedWindowsUnderWine();
  // The same for the program of that file name (say "Vantry.exe") started
  // from now on: the driver waits up to 2 s for a window manager that is not
  // there each time one of its windows is hidden.
  explicit UnmanagedWindowsUnderWine(const char* programFileName);
  ~UnmanagedWindowsUnderWine();
  UnmanagedWindowsUnderWine(const UnmanagedWindowsUnderWine&) = delete;
  UnmanagedWindowsUnderWine& operator=(const UnmanagedWindowsUnderWine&) = delete;

 private:
  void Unmanage(const char* programFileName);
  char keyPath_[MAX_PATH + 64] = {};
};

// The monitors of the desktop layout "three", primary first.
constexpr RECT kPrimaryMonitor{0, 0, 1024, 768};
constexpr RECT kRightMonitor{1024, 0, 1824, 600};
constexpr RECT kLeftMonitor{-1280, 0, 0, 1024};

// The number of the monitor of `list` whose rectangle is exactly `rect`, or -1.
int MonitorNumberOf(const CMonitorInfoArray& list, const RECT& rect);

}  // namespace monitors_e2e
