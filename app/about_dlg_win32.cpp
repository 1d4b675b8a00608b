#include "app/about_dlg_win32.h"

#include "app/app_ids.h"
#include "displayconfig/keep_display_dialog_win32.h"
#include "platform/closing_dialog_logic.h"
#include "platform/dialog_window_win32.h"

namespace vantry {

void AboutBoxOpener::DoModal() {
  DialogWindow<ClosingDialogLogic> about(owner_.Instance(), IDD_ABOUTBOX);
  // The logic leaves the focus to the system: it goes to the OK button.
  about.SetInitStep([](HWND window) { CenterOnPrimaryWorkArea(window, false); });
  about.DoModal(owner_.Window());
}

}  // namespace vantry
