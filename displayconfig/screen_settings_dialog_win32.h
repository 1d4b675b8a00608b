// The screen settings dialog (template 130) and its name dialog (template
// 132) as Windows dialogs: each forwards its messages to its logic and gives
// the logic a view over its controls.
#pragma once

#include <memory>
#include <string>

#include "displayconfig/dlg_monitor.h"
#include "displayconfig/dlg_name.h"
#include "displayconfig/screen_settings_dialog.h"
#include "platform/dialog_base_win32.h"
#include "platform/dialog_view_win32.h"
#include "platform/display_services_win32.h"
#include "platform/monitor_services_win32.h"

class CDlgNameWindow : public vantry::DialogBase {
 public:
  CDlgNameWindow(HINSTANCE instance, std::string name);
  const std::string& name() const { return dlg_.m_name; }

 protected:
  BOOL OnInitDialog() override;
  void OnCommand(int id, int notifyCode, HWND control) override;

 private:
  vantry::Win32DialogView view_;
  CDlgName dlg_;
};

class Win32NameDialogRunner final : public vantry::INameDialogRunner {
 public:
  explicit Win32NameDialogRunner(HINSTANCE instance) noexcept : instance_(instance) {}
  int RunNameDialog(std::string* name) override;

 private:
  HINSTANCE instance_;
};

class CDlgMonitorWindow final : public vantry::DialogBase, public vantry::IScreenSettingsDialog {
 public:
  CDlgMonitorWindow(HINSTANCE instance, const CMonitorInfoArray& live);

  // vantry::IScreenSettingsDialog
  void DoModal() override;
  void BringToFront() override;

 protected:
  BOOL OnInitDialog() override;
  void OnCommand(int id, int notifyCode, HWND control) override;
  bool OnNotify(int id, int code, NMHDR* header, LRESULT* result) override;
  bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

 private:
  vantry::Win32DialogView view_;
  vantry::Win32DisplayServices display_;
  vantry::Win32MonitorServices monitors_;
  Win32NameDialogRunner names_;
  CDlgMonitor dlg_;
};

// The full path of a file named relative to the current directory, for
// telling the user where it is; the name itself when that fails.
std::string FullPathForUser(const char* relativeName);
