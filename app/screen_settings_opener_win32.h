// The screen settings dialog as the main dialog's logic opens it: owned by
// the main dialog's window, built from the program's module.
#pragma once

#include <memory>

#include "app/main_dialog_host_win32.h"
#include "displayconfig/screen_settings_dialog.h"
#include "monitors/remember_window_layout.h"

namespace vantry {

class ScreenSettingsOpener final : public IScreenSettingsDialogFactory {
 public:
  // `layoutRecorder` records the window layout before each switch.
  ScreenSettingsOpener(const Win32MainDialogHost& owner, IWindowLayoutRecorder& layoutRecorder) noexcept
      : owner_(owner), layoutRecorder_(layoutRecorder) {}

  std::unique_ptr<IScreenSettingsDialog> CreateScreenSettingsDialog(const CMonitorInfoArray& live) override;

 private:
  const Win32MainDialogHost& owner_;
  IWindowLayoutRecorder& layoutRecorder_;
};

}  // namespace vantry
