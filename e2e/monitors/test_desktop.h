// Real windows on the three-monitor desktop for the monitor test programs:
// creating them, bringing one to the front, reading where they ended.
#pragma once

#include "monitors/monitor_info.h"
#include "platform/win_handle.h"
#include "platform/win_types.h"

namespace monitors_e2e {

struct DestroyWindowCloser {
  void operator()(HWND hwnd) const noexcept { ::DestroyWindow(hwnd); }
};
using UniqueWindow = vantry::WinHandle<HWND, DestroyWindowCloser>;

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
  ~UnmanagedWindowsUnderWine();
  UnmanagedWindowsUnderWine(const UnmanagedWindowsUnderWine&) = delete;
  UnmanagedWindowsUnderWine& operator=(const UnmanagedWindowsUnderWine&) = delete;

 private:
  char keyPath_[MAX_PATH + 64] = {};
};

// The monitors of the desktop layout "three", primary first.
constexpr RECT kPrimaryMonitor{0, 0, 1024, 768};
constexpr RECT kRightMonitor{1024, 0, 1824, 600};
constexpr RECT kLeftMonitor{-1280, 0, 0, 1024};

// A top-level window of the test's own class, shown without activation
// changes beyond what the show command does.
UniqueWindow CreateTestWindow(const char* title, const RECT& rect, DWORD style, DWORD exStyle, HWND owner);
// Handles every queued message of this thread.
void PumpMessages();
// Makes the window the foreground window; true once GetForegroundWindow says so.
bool BringToFront(HWND hwnd);
WINDOWPLACEMENT ReadPlacement(HWND hwnd);
RECT ReadWindowRect(HWND hwnd);
// The number of the monitor of `list` whose rectangle is exactly `rect`, or -1.
int MonitorNumberOf(const CMonitorInfoArray& list, const RECT& rect);
// `rect` shifted so that its offset from `from`'s top-left corner is kept at `to`.
RECT CarryOver(const RECT& rect, const RECT& from, const RECT& to);

}  // namespace monitors_e2e
