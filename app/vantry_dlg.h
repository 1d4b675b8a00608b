// The hidden main dialog's logic: start-up and shutdown of the library and
// the tray icon, the tray menu, the menu commands and the command messages
// that the hook library posts. It works through its dialog view (count text,
// posting, ending), its window's host (menus, icons), the factories of the
// dialogs it opens and the window, monitor, shell and library interfaces; the
// Windows dialog only forwards.
#pragma once

#include <functional>
#include <memory>
#include <map>
#include <set>
#include <string>

#include "app/about_box.h"
#include "app/keyhold_library.h"
#include "app/main_dialog_host.h"
#include "app/tray_notices.h"
#include "displayconfig/screen_settings_dialog.h"
#include "monitors/monitor_info.h"
#include "monitors/window_jobs.h"
#include "platform/dialog_controls.h"
#include "platform/monitor_services.h"
#include "platform/shell_services.h"
#include "platform/win_types.h"
#include "platform/window_services.h"

class CVantryDlg {
 public:
  // The tray icon's tip.
  static constexpr const char* kTrayTip = "Vantry";
  // Posted to the dialog by a window job whose window refused to be changed
  // (wParam: the window). Above the command messages 32769 to 32799.
  static constexpr UINT kMsgWindowRefused = WM_APP + 0x100;

  CVantryDlg(vantry::IDialogView& view, vantry::IMainDialogHost& host, vantry::IAboutBox& aboutBox,
             vantry::IScreenSettingsDialogFactory& screenSettings, vantry::IWindowServices& windows,
             vantry::IMonitorServices& monitors, vantry::IShellServices& shell,
             vantry::IKeyholdLibrary& library, vantry::IWindowJobs& windowJobs);
  CVantryDlg(const CVantryDlg&) = delete;
  CVantryDlg& operator=(const CVantryDlg&) = delete;

  // WM_INITDIALOG. Returns TRUE.
  BOOL OnInitDialog();
  // WM_DESTROY: hook off, then the library's tables, then the tray icon.
  void OnDestroy();
  // WM_ENDSESSION for a session that ends: the hook and the tray icon go at
  // once, as the process may be ended without WM_DESTROY.
  void OnEndSession(bool ending);
  // A window refused to be moved or shown: told once per window.
  void OnWindowRefused(HWND hwnd);
  // WM_COMMAND from a menu or a button.
  void OnCommand(int id);
  // WM_SYSCOMMAND; true when handled (the About entry).
  bool OnSysCommand(WPARAM command);
  // The command messages, the tray callback and "TaskbarCreated"; true when
  // the message is one of them (*result is then 0).
  bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);

  // Enumerates the monitors into m_monitors, shows the count in control 1015
  // and returns it. Done at start, on WM_DISPLAYCHANGE and before the
  // dialogs, not on a command's path: the list is current without it.
  int RefreshMonitors();

  LRESULT OnCommandText(WPARAM wParam, LPARAM lParam);
  LRESULT OnTrayNotify(WPARAM wParam, LPARAM lParam);
  LRESULT OnTaskbarCreated(WPARAM wParam, LPARAM lParam);
  void OnKeySettings();
  void OnScreenSettings();
  void OnDisplayProperties();
  void OnExit();

  int MoveForegroundWindowToMonitor(int target);
  void MoveForegroundWindowToNeighbour(bool previous);
  int MoveAllWindowsToMonitor(int target);

  // Queues a command text of the program's own, as if a hotkey had sent it.
  // The text is handed over with a non-zero lParam; OnCommandText frees it
  // exactly once. False when it could not be posted (nothing is kept).
  bool PostCommandText(const std::string& text);
  // WM_COPYDATA from a command-line copy: a valid command text is queued as
  // if its chord had been pressed. True when it was taken.
  bool OnCopyData(ULONG_PTR kind, const void* data, DWORD size);

  HICON Icon() const { return m_hIcon; }
  UINT TaskbarCreatedMessage() const { return m_nTaskbarCreated; }

  CMonitorInfoArray m_monitors;
  bool m_bKeyDialogOpen = false;
  vantry::IScreenSettingsDialog* m_pDlgMonitor = nullptr;
  HICON m_hIcon = nullptr;
  NOTIFYICONDATAA m_nid{};

 private:
  void ShowForeground(int showCmd);
  void ToggleForeground(LONG stateBit, int showCmdWhenSet, int showCmdOtherwise);
  // Runs `change` on `hwnd` as a window job, away from this thread; a refusal
  // comes back as kMsgWindowRefused.
  void ChangeWindow(HWND hwnd, std::function<void(vantry::IWindowServices&, HWND)> change);
  void CheckHookAfterResume();
  // The refusal's balloon on the tray icon, naming the window.
  void TellWindowRefused(const std::string& windowTitle);

  vantry::IDialogView& view_;
  vantry::IMainDialogHost& host_;
  vantry::IAboutBox& aboutBox_;
  vantry::IScreenSettingsDialogFactory& screenSettings_;
  vantry::IWindowServices& windows_;
  vantry::IMonitorServices& monitors_;
  vantry::IShellServices& shell_;
  vantry::IKeyholdLibrary& library_;
  vantry::IWindowJobs& windowJobs_;
  // What went wrong, told in the tray icon's balloon.
  vantry::TrayNotices notices_{shell_};
  UINT m_nTaskbarCreated = 0;
  // Set once the session's end has removed the hook and the icon.
  bool sessionEnded_ = false;
  // Windows whose refusal was told already.
  std::set<HWND> refusedWindows_;
  // Texts the program posted to itself and still owns, until OnCommandText
  // has used them.
  std::map<const char*, std::unique_ptr<char[]>> ownedTexts_;
};
