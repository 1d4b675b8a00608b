// Windows come back when their monitors come back: the resident's plumbing
// around WindowLayoutTiming and WindowLayoutMemory. A hidden window of its
// own receives WM_DISPLAYCHANGE and the timers; out-of-context window-event
// hooks tell when top-level windows move or appear. The switch is the tray
// menu's check item ウィンドウの位置を復元する, kept in Vantry.ini beside
// Vantry.exe (app/vantry_ini.h).
#pragma once

#include <windows.h>

#include <memory>
#include <string>

#include "app/notices.h"
#include "app/vantry_ini.h"
#include "app/window_layout_timing.h"
#include "monitors/remember_window_layout.h"
#include "monitors/window_jobs.h"
#include "monitors/window_layout_memory.h"
#include "platform/monitor_services.h"
#include "platform/win_handle.h"
#include "platform/window_services.h"

namespace vantry {

struct UnhookWinEventCloser {
  void operator()(HWINEVENTHOOK hook) const noexcept { ::UnhookWinEvent(hook); }
};
struct DestroyWindowCloser {
  void operator()(HWND hwnd) const noexcept { ::DestroyWindow(hwnd); }
};
using UniqueWinEventHook = WinHandle<HWINEVENTHOOK, UnhookWinEventCloser>;
using UniqueWindow = WinHandle<HWND, DestroyWindowCloser>;

class WindowLayoutKeeper final : public IWindowLayoutRecorder, private ILayoutTimers {
 public:
  WindowLayoutKeeper(HINSTANCE instance, std::shared_ptr<IWindowServices> windows,
                     IMonitorServices& monitors, IWindowJobs& jobs);
  ~WindowLayoutKeeper() override;
  WindowLayoutKeeper(const WindowLayoutKeeper&) = delete;
  WindowLayoutKeeper& operator=(const WindowLayoutKeeper&) = delete;

  // Reads the switch, starts watching and records the layout now. Called
  // once, on the program's thread (the hooks call back on it). `notices`
  // tells what went wrong with Vantry.ini (a value it does not know).
  void Start(INotices& notices);
  // The tray menu's item: turns the switch over and keeps it in Vantry.ini.
  void ToggleRestore();
  // The switch, for the item's check mark.
  bool RestoresWindows() const { return timing_.Enabled(); }
  // IWindowLayoutRecorder: records the layout now, on the program's
  // thread (Vantry's own display switch, right before its first change).
  void RememberWindowLayout() override;

 private:
  static LRESULT CALLBACK WatchProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  static void CALLBACK OnWinEvent(HWINEVENTHOOK hook, DWORD event, HWND hwnd, LONG idObject, LONG idChild,
                                  DWORD thread, DWORD time);
  // ILayoutTimers, on the watch window.
  void Start(Timer timer, unsigned ms) override;
  void Stop(Timer timer) override;
  void Watch(bool on);

  HINSTANCE instance_;
  WindowLayoutMemory memory_;
  WindowLayoutTiming timing_;
  DiskSettingsFile iniFile_;
  VantryIni ini_;
  // Declared before the hooks: they go first, so no event finds it gone.
  UniqueWindow watch_;
  UniqueWinEventHook moveHook_;
  UniqueWinEventHook showHook_;
  UniqueWinEventHook userMoveHook_;
  bool toldIniFailure_ = false;
};

// What another Vantry process (the command line's /apply) gives its display
// switch: asks the resident's keeper to record its layout now, and again
// while the resident is still taking the last change (a few seconds at
// most). Does nothing when no resident keeps the layout or it hangs.
class ResidentLayoutRecorder final : public IWindowLayoutRecorder {
 public:
  void RememberWindowLayout() override;
};

}  // namespace vantry
