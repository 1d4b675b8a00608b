/*
 * Opens the screen settings window under the main dialog's window and module, for the live
 * monitors, with the opener's layout recorder.
 */
#include "app/screen_settings_opener_win32.h"

#include "displayconfig/screen_settings_dialog_win32.h"

namespace vantry {

std::unique_ptr<IScreenSettingsDialog> ScreenSettingsOpener::CreateScreenSettingsDialog(const CMonitorInfoArray& live) {
  return std::make_unique<ScreenSettingsWindow>(owner_.Instance(), owner_.Window(), live, &layoutRecorder_);
}

}  // namespace vantry
