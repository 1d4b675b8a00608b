// The features of the main dialog (its tray icon, and the entries they add to
// its menus), wired the one way the program's start-up and the unit tests
// both use.
#pragma once

#include "app/about_box.h"
#include "app/start_with_windows.h"
#include "app/tray.h"
#include "app/vantry_dlg.h"

namespace vantry {

// The tray icon: added once the hook is installed, added again with a new
// task bar, removed at the end; the user's notices as its balloons; a left
// click opens 画面設定 and a right click the tray menu, as far as the main
// dialog allows.
void AddTray(CVantryDlg& dialog, Tray& tray);

// バージョン情報: the system menu's entry (16, with string 101) and the tray
// menu's item open the About box.
void AddAboutBox(CVantryDlg& dialog, IAboutBox& about);
// Windows の起動時に開始する: the tray menu's check item, checked while the
// Run value starts this very copy; choosing it writes or removes the value,
// and a refused change is told.
void AddStartWithWindows(CVantryDlg& dialog, StartWithWindows& start);

}  // namespace vantry
