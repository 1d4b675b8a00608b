// The hidden main dialog's window: template 102, created modeless. It owns
// its dialog view and the opener of the About box, offers the screen
// settings dialog, and turns its messages into CVantryDlg's typed calls. The
// program's services are built at start-up (vantry_app_win32.cpp).
#pragma once

#include <memory>

#include "app/about_dlg_win32.h"
#include "app/main_dialog_host.h"
#include "app/start_with_windows.h"
#include "app/vantry_dlg.h"
#include "app/window_layout_win32.h"
#include "displayconfig/screen_settings_dialog.h"
#include "platform/dialog_base_win32.h"
#include "platform/dialog_view_win32.h"
#include "platform/registry_services_win32.h"

class CVantryDlgWindow : public vantry::DialogBase,
                         private vantry::IMainDialogHost,
                         private vantry::IScreenSettingsDialogFactory {
 public:
  CVantryDlgWindow(HINSTANCE instance, const vantry::ProgramServices& services);

  // For start-up to plug features in (menu commands, display-change listeners).
  CVantryDlg& Logic() { return dlg_; }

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
  void Trace(const char* text) override;
  // vantry::IScreenSettingsDialogFactory
  std::unique_ptr<vantry::IScreenSettingsDialog> CreateScreenSettingsDialog(
      const CMonitorInfoArray& live) override;

  void PaintIconic();
  // The tray menu's Windows の起動時に開始する: a refused registry change is told.
  void OnStartWithWindows();

  vantry::Win32DialogView view_;
  CAboutBoxOpener aboutBox_;
  CVantryDlg dlg_;
  vantry::Win32RegistryServices registry_;
  vantry::StartWithWindows startWithWindows_;
  // Window layout kept per monitor arrangement.
  WindowLayoutKeeper layout_;
};
