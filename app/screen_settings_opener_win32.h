// The screen settings dialog as the main dialog's logic opens it: owned by
// the main dialog's window, built from the program's module.
#pragma once

#include <memory>

#include "app/main_dialog_host_win32.h"
#include "displayconfig/screen_settings_dialog.h"

namespace vantry {

class ScreenSettingsOpener final : public IScreenSettingsDialogFactory {
 public:
  explicit ScreenSettingsOpener(const Win32MainDialogHost& owner) noexcept : owner_(owner) {}

  std::unique_ptr<IScreenSettingsDialog> CreateScreenSettingsDialog(const CMonitorInfoArray& live) override;

 private:
  const Win32MainDialogHost& owner_;
};

}  // namespace vantry
