// The hidden main dialog's logic, run by the generic dialog window like every
// other dialog: the program's life (library, hook, session, and its
// features' start and end), the menu and button commands, the two settings dialogs and their guards. Its
// message map (app/main_dialog_messages.cpp) turns the window's raw messages
// into the typed calls below, and those a feature registered into its own.
// The jobs it hands on: the commands to the command runner, unlock and resume
// to the session watch, what goes wrong to the notices a feature shows. The
// services, and the features (the tray icon, About, Windows の起動時に開始する,
// ウィンドウの位置を復元する), come from the program's start-up
// (app/vantry_app_win32.cpp) through the plug-in points below.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/command_runner.h"
#include "app/handed_over_texts.h"
#include "app/keyhold_library.h"
#include "app/main_dialog_host.h"
#include "app/session_watch.h"
#include "app/notices.h"
#include "displayconfig/screen_settings_dialog.h"
#include "monitors/monitor_info.h"
#include "monitors/window_jobs.h"
#include "platform/dialog_controls.h"
#include "platform/dialog_logic.h"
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

class CVantryDlg final : public IDialogLogic {
 public:
  CVantryDlg(IDialogView& view, IMainDialogHost& host,
             IScreenSettingsDialogFactory& screenSettings, const ProgramServices& services);
  CVantryDlg(const CVantryDlg&) = delete;
  CVantryDlg& operator=(const CVantryDlg&) = delete;

  // ---- where features plug in (set up before the dialog is created) ----

  // A WM_COMMAND id of the tray menu and what it does; `checked`, when
  // given, is asked for the item's check mark each time the menu opens.
  void AddMenuCommand(int id, std::function<void()> handler, std::function<bool()> checked = nullptr);
  // Where the main dialog and its command runner tell what went wrong (the
  // tray's balloons). Notices told before there is one wait for it.
  void SetNotices(INotices& notices) { notices_.SetTarget(notices); }
  // A message of the feature's own (a callback or registered message number)
  // and what it does; the window's answer is 0. Number 0 (a registration the
  // system refused) is never taken.
  void AddMessageHandler(UINT message, std::function<void(WPARAM, LPARAM)> handler);
  // What a feature does once the hook is installed (before the library's
  // load notices are told), and once the program ends: on WM_DESTROY after
  // the library's tables are gone, or at the session's end after the hook.
  void AddLifeSteps(std::function<void()> start, std::function<void()> end);
  // WM_TIMER, passed to every feature that asked for it.
  void AddTimerHandler(std::function<void(UINT_PTR)> handler);
  // A left click on the tray icon: 画面設定 opens, or comes to the front when
  // open; nothing while 操作キー設定 is open.
  void OnIconLeftClick();
  // Whether the tray menu may open: not while either settings dialog is.
  bool MayOpenIconMenu() const { return !m_bKeyDialogOpen && m_pDlgMonitor == nullptr; }
  // A system menu entry (after a separator, with the string resource
  // `textId`; none when the string is missing) and what it does.
  void AddSystemMenuCommand(UINT command, UINT textId, std::function<void()> handler);
  // A warning over the main dialog, brought to the foreground, for what a
  // feature's command could not do.
  void ShowWarning(const std::string& text, const std::string& caption);

 private:
  // ---- the dialog contract (platform/dialog_logic.h) ----

  // WM_INITDIALOG. Returns TRUE.
  BOOL OnInitDialog() override;
  // WM_COMMAND from a menu or a button.
  void OnCommand(int id, int notifyCode) override;
  // The message map: every other message the main dialog takes
  // (app/main_dialog_messages.cpp).
  bool OnPrivateMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  bool OnWindowMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  // WM_DESTROY: hook off, then the library's tables, then the features' end
  // steps (the tray icon).
  void OnDestroy() override;
  // WM_TIMER: a feature's time may be up (a tray balloon's).
  void OnTimer(UINT_PTR id) override;

  // ---- the typed calls the message map makes ----

  bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
  // WM_ENDSESSION for a session that ends: the hook and the features (the
  // tray icon) go at once, as the process may be ended without WM_DESTROY,
  // and the program ends.
  void OnEndSession(bool ending);
  // WM_SYSCOMMAND; true when handled (an entry added to the system menu).
  bool OnSysCommand(WPARAM command);
  // WM_PAINT; true when handled (the minimized window shows its icon).
  bool OnPaint();
  // WM_INITMENUPOPUP: the check marks of the menu about to open.
  void OnMenuPopup(HMENU menu);
  // WM_DISPLAYCHANGE.
  void OnDisplayChange();
  // WM_SETTINGCHANGE with SPI_SETWORKAREA: a taskbar or docked bar moved.
  void OnWorkAreaChange();
  // WM_CHORD_COMMAND: `text` and `owner` are the message's wParam and lParam.
  void OnChordCommand(WPARAM text, LPARAM owner);
  // A command message number (32771 to 32796) with its wParam.
  void OnCommandMessage(const Command& command);
  // kMsgWindowRefused: a window job's window refused a change.
  void OnWindowRefused();
  // WM_COPYDATA from a command-line copy: a valid command text is queued as
  // if its chord had been pressed. True when it was taken.
  bool OnCopyData(ULONG_PTR kind, const void* data, DWORD size);

  // The features' end steps (the tray icon goes).
  void RunEndSteps();
  // Enumerates the monitors, shows the count in control 1015, hands the list
  // to the command runner and returns the count. Done at start, on
  // WM_DISPLAYCHANGE and before the dialogs, not on a command's path.
  int RefreshMonitors();
  // Queues a command text of the program's own, as if a hotkey had sent it.
  bool PostCommandText(const std::string& text, CommandOrigin origin);
  void OnKeySettings();
  void OnScreenSettings();
  void OnDisplayProperties();
  void OnExit();

  struct MenuCommand {
    std::function<void()> handler;
    std::function<bool()> checked;
  };
  struct SystemMenuCommand {
    UINT textId;
    std::function<void()> handler;
  };

  IDialogView& view_;
  IMainDialogHost& host_;
  IScreenSettingsDialogFactory& screenSettings_;
  IMonitorServices& monitors_;
  IShellServices& shell_;
  IKeyholdLibrary& library_;

  NoticesRelay notices_;
  SessionWatch session_;
  CommandRunner commands_;
  HandedOverTexts handedOver_;
  std::map<int, MenuCommand> menuCommands_;
  // In the order they were added, which is their order on the system menu.
  std::vector<std::pair<UINT, SystemMenuCommand>> systemMenuCommands_;
  std::map<UINT, std::function<void(WPARAM, LPARAM)>> messageHandlers_;
  std::vector<std::function<void()>> startSteps_;
  std::vector<std::function<void()>> endSteps_;
  std::vector<std::function<void(UINT_PTR)>> timerHandlers_;

  bool m_bKeyDialogOpen = false;
  IScreenSettingsDialog* m_pDlgMonitor = nullptr;
  HICON m_hIcon = nullptr;
  // Set once the session's end has removed the hook and the icon.
  bool sessionEnded_ = false;
};

}  // namespace vantry
