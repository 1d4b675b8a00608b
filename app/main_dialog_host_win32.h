// The main dialog's own window as its logic and the dialogs it owns reach it:
// IMainDialogHost over the HWND, and that window and the program's module for
// the About box and the screen settings dialog it owns. The window exists
// from its WM_INITDIALOG on; the dialog's init step attaches it.
#pragma once

#include <string>

#include "app/main_dialog_host.h"
#include "platform/win_types.h"

namespace vantry {

class Win32MainDialogHost final : public IMainDialogHost {
 public:
  // `instance` holds the program's strings and menus.
  explicit Win32MainDialogHost(HINSTANCE instance) noexcept : instance_(instance) {}

  void Attach(HWND window) noexcept { window_ = window; }
  HWND Window() const noexcept { return window_; }
  HINSTANCE Instance() const noexcept { return instance_; }

  UINT RegisterMessage(const char* name) override;
  std::string LoadText(UINT id) override;
  bool AppendSystemMenuItem(UINT command, const std::string& text) override;
  void SetIcon(HICON icon, bool big) override;
  bool IsMinimized() override;
  void PaintIcon(HICON icon) override;
  void SetForegroundWindow() override;
  void TrackPopupMenu(int menuId) override;
  void SetMenuCheck(HMENU menu, int id, bool checked) override;
  bool RegisterSessionNotification() override;
  void UnregisterSessionNotification() override;
  void Trace(const char* text) override;

 private:
  HINSTANCE instance_;
  HWND window_ = nullptr;
};

}  // namespace vantry
