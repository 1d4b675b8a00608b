#include "app/main_dialog_features.h"

#include <string>

#include "app/app_ids.h"
#include "app/start_with_windows_texts.h"

namespace vantry {

void AddAboutBox(CVantryDlg& dialog, IAboutBox& about) {
  dialog.AddSystemMenuCommand(IDM_ABOUTBOX, IDS_ABOUTBOX, [&about] { about.DoModal(); });
  dialog.AddMenuCommand(ID_MENU_ABOUT, [&about] { about.DoModal(); });
}

void AddStartWithWindows(CVantryDlg& dialog, StartWithWindows& start) {
  dialog.AddMenuCommand(
      ID_MENU_START_WITH_WINDOWS,
      [&dialog, &start] {
        const std::string refused = start.Toggle();
        if (!refused.empty()) dialog.ShowWarning(refused, start_with_windows_texts::kCaption);
      },
      [&start] { return start.IsOn(); });
}

}  // namespace vantry
