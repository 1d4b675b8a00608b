// Windows come back when their monitors come back: the resident's side of
// WindowLayoutMemory. A hidden window of its own receives WM_DISPLAYCHANGE;
// out-of-context window-event hooks tell it when top-level windows move or
// appear, and the layout is recorded once they have been still for a moment.
// A check, every second while things change and seldom on a still desktop,
// catches what no event tells of (Wine tells neither of other processes'
// windows nor of a change made outside it). The switch is
// the tray menu's check item ウィンドウの位置を復元する, kept in Vantry.ini
// beside Vantry.exe.
#pragma once

#include <windows.h>

#include <string>

#include "monitors/window_jobs.h"
#include "monitors/window_layout_memory.h"
#include "platform/monitor_services.h"
#include "platform/win_handle.h"
#include "platform/window_services.h"

struct UnhookWinEventCloser {
  void operator()(HWINEVENTHOOK hook) const noexcept { ::UnhookWinEvent(hook); }
};
struct DestroyWindowCloser {
  void operator()(HWND hwnd) const noexcept { ::DestroyWindow(hwnd); }
};
using UniqueWinEventHook = vantry::WinHandle<HWINEVENTHOOK, UnhookWinEventCloser>;
using UniqueWindow = vantry::WinHandle<HWND, DestroyWindowCloser>;

class WindowLayoutKeeper {
 public:
  WindowLayoutKeeper(HINSTANCE instance, std::shared_ptr<vantry::IWindowServices> windows, vantry::IMonitorServices& monitors,
                     vantry::IWindowJobs& jobs);
  ~WindowLayoutKeeper();
  WindowLayoutKeeper(const WindowLayoutKeeper&) = delete;
  WindowLayoutKeeper& operator=(const WindowLayoutKeeper&) = delete;

  // Reads the switch, starts watching and records the layout now. Called
  // once, on the program's thread (the hooks call back on it).
  void Start();
  // The tray menu's item: turns the switch over and keeps it in Vantry.ini.
  void ToggleRestore();
  // The switch, for the item's check mark.
  bool RestoresWindows() const { return memory_.Enabled(); }
  // Records the layout now, for the arrangement of monitors attached now.
  void RememberNow();

 private:
  static LRESULT CALLBACK WatchProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  static void CALLBACK OnWinEvent(HWINEVENTHOOK hook, DWORD event, HWND hwnd, LONG idObject, LONG idChild,
                                  DWORD thread, DWORD time);
  void ScheduleRecord();
  void OnDisplayChangeTold();
  // The next check in a second, and from there less and less often.
  void CheckSoon();
  void OnTimer(UINT_PTR id);
  void Watch(bool on);

  HINSTANCE instance_;
  vantry::WindowLayoutMemory memory_;
  std::wstring iniPath_;
  // Declared before the hooks: they go first, so no event finds it gone.
  UniqueWindow watch_;
  UniqueWinEventHook moveHook_;
  UniqueWinEventHook showHook_;
  UniqueWinEventHook userMoveHook_;
  bool recordPending_ = false;
  bool displayChangePending_ = false;
  UINT checkIntervalMs_ = 0;
  bool toldIniFailure_ = false;
};

// What vantry::RememberWindowLayout() (monitors/remember_window_layout.h)
// does: the keeper records its layout now, on its own thread (the call waits
// at most a moment for it). The resident's keeper installs it when it starts;
// a Vantry process without a keeper of its own (the command line's /apply)
// installs it with vantry::SetWindowLayoutRecorder to ask the resident. Does
// nothing when no resident keeps the layout.
void AskResidentToRememberWindowLayout();
