// The hidden main dialog's logic: the program's life (library, hook, tray
// icon, session), the menu and button commands, the two settings dialogs and
// their guards, and the typed calls its window turns raw messages into
// (app/main_dialog_messages.h). The jobs it hands on: the commands to the
// command runner, the icon and balloons to the tray, unlock and resume to the
// session watch. The services come from the program's start-up.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/about_box.h"
#include "app/command_runner.h"
#include "app/handed_over_texts.h"
#include "app/keyhold_library.h"
#include "app/main_dialog_host.h"
#include "app/session_watch.h"
#include "app/tray.h"
#include "displayconfig/screen_settings_dialog.h"
#include "monitors/monitor_info.h"
#include "monitors/window_jobs.h"
#include "platform/dialog_controls.h"
#include "platform/monitor_services.h"
#include "platform/shell_services.h"
#include "platform/win_types.h"
#include "platform/window_services.h"

namespace vantry {

// What the program builds at start-up and the main dialog works through.
// The window services are shared with the window jobs, which may outlive the
// dialog; the jobs' queue outlives it.
struct ProgramServices {
  std::shared_ptr<IWindowServices> windows;
  IMonitorServices& monitors;
  IShellServices& shell;
  IKeyholdLibrary& library;
  IWindowJobs& windowJobs;
};

}  // namespace vantry

class CVantryDlg {
 public:
  CVantryDlg(vantry::IDialogView& view, vantry::IMainDialogHost& host, vantry::IAboutBox& aboutBox,
             vantry::IScreenSettingsDialogFactory& screenSettings, const vantry::ProgramServices& services);
  CVantryDlg(const CVantryDlg&) = delete;
  CVantryDlg& operator=(const CVantryDlg&) = delete;

  // ---- where features plug in (set up before the dialog is created) ----

  // A WM_COMMAND id of the tray menu or a button, and what it does.
  void AddMenuCommand(int id, std::function<void()> handler);
  // Called after each display change, with the monitors as they are now.
  void AddDisplayChangeListener(std::function<void(const CMonitorInfoArray&)> listener);

  // ---- typed calls from the window ----

  // WM_INITDIALOG. Returns TRUE.
  BOOL OnInitDialog();
  // WM_DESTROY: hook off, then the library's tables, then the tray icon.
  void OnDestroy();
  // WM_ENDSESSION for a session that ends: the hook and the tray icon go at
  // once, as the process may be ended without WM_DESTROY.
  void OnEndSession(bool ending);
  // WM_COMMAND from a menu or a button.
  void OnCommand(int id);
  // WM_SYSCOMMAND; true when handled (the About entry).
  bool OnSysCommand(WPARAM command);
  // WM_DISPLAYCHANGE.
  void OnDisplayChange();
  // WM_SETTINGCHANGE with SPI_SETWORKAREA: a taskbar or docked bar moved.
  void OnWorkAreaChange();
  // WM_CHORD_COMMAND: `text` and `owner` are the message's wParam and lParam.
  void OnChordCommand(WPARAM text, LPARAM owner);
  // A command message number (32771 to 32796) with its wParam.
  void OnCommandMessage(const vantry::Command& command);
  // The tray icon's callback with the mouse or balloon message.
  void OnTrayNotify(LPARAM lParam);
  void OnTaskbarCreated();
  UINT TaskbarCreatedMessage() const { return tray_.TaskbarCreatedMessage(); }
  // kMsgWindowRefused: a window job's window refused a change.
  void OnWindowRefused();
  void OnSessionChange(WPARAM event) { session_.OnSessionChange(event); }
  void OnPowerBroadcast(WPARAM event) { session_.OnPowerBroadcast(event); }
  // WM_COPYDATA from a command-line copy: a valid command text is queued as
  // if its chord had been pressed. True when it was taken.
  bool OnCopyData(ULONG_PTR kind, const void* data, DWORD size);

  HICON Icon() const { return m_hIcon; }

 private:
  // Enumerates the monitors, shows the count in control 1015, hands the list
  // to the command runner and returns the count. Done at start, on
  // WM_DISPLAYCHANGE and before the dialogs, not on a command's path.
  int RefreshMonitors();
  // Queues a command text of the program's own, as if a hotkey had sent it.
  bool PostCommandText(const std::string& text, vantry::CommandOrigin origin);
  void OnKeySettings();
  void OnScreenSettings();
  void OnDisplayProperties();
  void OnExit();

  vantry::IDialogView& view_;
  vantry::IMainDialogHost& host_;
  vantry::IAboutBox& aboutBox_;
  vantry::IScreenSettingsDialogFactory& screenSettings_;
  vantry::IMonitorServices& monitors_;
  vantry::IShellServices& shell_;
  vantry::IKeyholdLibrary& library_;

  vantry::Tray tray_;
  vantry::SessionWatch session_;
  vantry::CommandRunner commands_;
  vantry::HandedOverTexts handedOver_;
  std::map<int, std::function<void()>> menuCommands_;
  std::vector<std::function<void(const CMonitorInfoArray&)>> displayChangeListeners_;

  bool m_bKeyDialogOpen = false;
  vantry::IScreenSettingsDialog* m_pDlgMonitor = nullptr;
  HICON m_hIcon = nullptr;
  // Set once the session's end has removed the hook and the icon.
  bool sessionEnded_ = false;
};
