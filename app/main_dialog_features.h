// The features that add entries to the main dialog's menus, wired the one way
// the program's start-up and the unit tests both use.
#pragma once

#include "app/about_box.h"
#include "app/start_with_windows.h"
#include "app/vantry_dlg.h"

namespace vantry {

// バージョン情報: the system menu's entry (16, with string 101) and the tray
// menu's item open the About box.
void AddAboutBox(CVantryDlg& dialog, IAboutBox& about);
// Windows の起動時に開始する: the tray menu's check item, checked while the
// Run value starts this very copy; choosing it writes or removes the value,
// and a refused change is told.
void AddStartWithWindows(CVantryDlg& dialog, StartWithWindows& start);

}  // namespace vantry
