// The screen settings dialog (template 130) and its name dialog (template
// 132) as Windows dialogs over their logic. Each is owned: the name dialog by
// the screen settings dialog, the screen settings dialog by the window the
// program gives it (its hidden main window), so that the owner stays disabled
// while its child is open and neither gets a taskbar button of its own.
#pragma once

#include <memory>
#include <string>

#include "displayconfig/dlg_monitor.h"
#include "displayconfig/dlg_name.h"
#include "displayconfig/keep_display_dialog_win32.h"
#include "displayconfig/screen_settings_dialog.h"
#include "platform/dialog_window_win32.h"
#include "platform/display_services_win32.h"
#include "platform/monitor_services_win32.h"

namespace vantry {

class Win32NameDialogRunner final : public INameDialogRunner {
 public:
  explicit Win32NameDialogRunner(HINSTANCE instance) noexcept : instance_(instance) {}
  int RunNameDialog(HWND owner, std::string* name) override;

 private:
  HINSTANCE instance_;
};

class ScreenSettingsWindow final : public LogicDialogBase, public IScreenSettingsDialog {
 public:
  // `owner` is disabled while the dialog runs; the dialog shows on top of it.
  // `layoutRecorder` records the window layout before each switch (may be null).
  ScreenSettingsWindow(HINSTANCE instance, HWND owner, const CMonitorInfoArray& live,
                       IWindowLayoutRecorder* layoutRecorder);

  // IScreenSettingsDialog
  void DoModal() override;
  void BringToFront() override;

 private:
  IDialogLogic& handlers() override { return dlg_; }
  bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

  HWND owner_;
  Win32DisplayServices display_;
  Win32MonitorServices monitors_;
  Win32NameDialogRunner names_;
  Win32KeepDisplayQuestion keep_;
  CDlgMonitor dlg_;
};

// The full path of a file named relative to the current directory, for
// telling the user where it is; the name itself when that fails.
std::string FullPathForUser(const char* relativeName);

}  // namespace vantry
