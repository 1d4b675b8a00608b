// The hidden main dialog's window: template 102, created modeless. It owns
// the Win32 services, its dialog view and the opener of the About box,
// offers the screen settings dialog and forwards its messages to CVantryDlg.
#pragma once

#include <memory>

#include "app/about_dlg_win32.h"
#include "app/keyhold_library_win32.h"
#include "app/main_dialog_host.h"
#include "app/vantry_dlg.h"
#include "app/window_layout_win32.h"
#include "displayconfig/screen_settings_dialog.h"
#include "monitors/window_jobs.h"
#include "platform/dialog_base_win32.h"
#include "platform/dialog_view_win32.h"
#include "platform/monitor_services_win32.h"
#include "platform/shell_services_win32.h"
#include "platform/window_services_win32.h"

class CVantryDlgWindow : public vantry::DialogBase,
                         private vantry::IMainDialogHost,
                         private vantry::IScreenSettingsDialogFactory {
 public:
  explicit CVantryDlgWindow(HINSTANCE instance);

 protected:
  BOOL OnInitDialog() override;
  void OnCommand(int id, int notifyCode, HWND control) override;
  bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

 private:
  // vantry::IMainDialogHost
  UINT RegisterWindowMessage(const char* name) override;
  std::string LoadString(UINT id) override;
  bool AppendSystemMenuItem(UINT command, const std::string& text) override;
  void SetIcon(HICON icon, bool big) override;
  void SetForegroundWindow() override;
  void TrackPopupMenu(int menuId) override;
  bool RegisterSessionNotification() override;
  void UnregisterSessionNotification() override;
  // vantry::IScreenSettingsDialogFactory
  std::unique_ptr<vantry::IScreenSettingsDialog> CreateScreenSettingsDialog(
      const CMonitorInfoArray& live) override;

  void PaintIconic();

  vantry::Win32DialogView view_;
  CAboutBoxOpener aboutBox_;
  vantry::Win32WindowServices windows_;
  vantry::Win32MonitorServices monitors_;
  vantry::Win32ShellServices shell_;
  vantry::Win32KeyholdLibrary library_;
  // Declared after the services its jobs use: destroyed before them.
  vantry::WindowJobQueue jobs_;
  CVantryDlg dlg_;
  // Window layout kept per monitor arrangement: after the jobs it queues on.
  WindowLayoutKeeper layout_;
};
