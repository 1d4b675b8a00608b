// The tray icon: added at start and again when the task bar is created
// anew, removed at the end; its balloons, one at a time; its menu; and what
// the callback's mouse messages mean. What a click opens is the main
// dialog's business.
//
// The shell does not always take the icon. Started with Windows, Vantry may
// ask while Explorer is still too busy to answer (Shell_NotifyIcon gives up
// after a few seconds), and no "TaskbarCreated" follows, since the task bar
// is already there: the icon is asked for again after 2 s, then less and
// less often, up to once a minute, until the shell takes it. The icon is the
// only way to the settings, so it is never given up on.
#pragma once

#include "app/main_dialog_host.h"
#include "app/notices.h"
#include "app/tray_notices.h"
#include "platform/dialog_controls.h"
#include "platform/shell_services.h"
#include "platform/win_types.h"

namespace vantry {

enum class TrayClick { kNone, kLeft, kRight };

class Tray final : public INotices {
 public:
  // The icon's tip.
  static constexpr const char* kTip = "Vantry";

  Tray(IShellServices& shell, IMainDialogHost& host, IDialogView& view);
  Tray(const Tray&) = delete;
  Tray& operator=(const Tray&) = delete;

  // Icon 128, tip "Vantry", callback 32770, on the main dialog's window.
  void Add();
  // Once, however often it is asked (the session's end removes it early).
  void Remove();
  // The registered "TaskbarCreated" message: the icon is added again and a
  // notice the old task bar could not take is shown.
  UINT TaskbarCreatedMessage() const { return taskbarCreated_; }
  void OnTaskbarCreated();
  // The callback's lParam: a balloon that went away lets the next one show;
  // the button releases are the clicks.
  TrayClick OnNotify(LPARAM lParam);
  // The tray menu (129) at the cursor; the choice arrives as WM_COMMAND.
  void ShowMenu();
  // WM_TIMER of the main dialog: a balloon's time may be up, or the icon is
  // to be asked for again.
  void OnTimer(UINT_PTR id);

  // The timer of the next request for an icon the shell did not take, and
  // the first and the longest wait before it.
  static constexpr UINT_PTR kRetryTimerId = 0x7A2;
  static constexpr UINT kFirstRetryMs = 2000;
  static constexpr UINT kLongestRetryMs = 60000;

  void Tell(Notice notice) override;
  void TellNow(Notice notice) override;

 private:
  // Asks the shell for the icon; when it is not taken, asks again later.
  void Show();

  IShellServices& shell_;
  IMainDialogHost& host_;
  IDialogView& view_;
  NOTIFYICONDATAA m_nid{};
  TrayNotices notices_;
  UINT taskbarCreated_ = 0;
  bool added_ = false;  // between Add and Remove, whether or not the shell took it
  UINT retryMs_ = kFirstRetryMs;
};

}  // namespace vantry
