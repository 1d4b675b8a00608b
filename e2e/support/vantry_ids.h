// Vantry.exe's numbers as its resources give them: the tray icon's message,
// the tray menu's commands and the controls of its dialogs, for tests that
// drive it from another process.
#pragma once

#include <windows.h>

namespace e2e {

constexpr UINT kTrayMessage = 32770;

// The tray menu.
constexpr UINT kMenuKeySettings = 32773, kMenuExit = 32774, kMenuScreenSettings = 32775;
constexpr UINT kMenuDisplayProperties = 32777, kMenuRestoreWindows = 32778, kMenuStartWithWindows = 32779;
constexpr UINT kMenuAbout = 32780;

// The hidden main dialog.
constexpr int kMonitorCount = 1015;
// The screen settings dialog, its name dialog and the question after an apply.
constexpr int kMonitorList = 1016, kConfigList = 1017, kAddConfig = 1019, kNameEdit = 1020;
constexpr int kApplyConfig = 1021, kDeleteConfig = 1022, kRenameConfig = 1024, kConfigDown = 1025, kConfigUp = 1026;
constexpr int kKeep = 1027, kRevert = 1028, kCountdown = 1029;
// The key dialog.
constexpr int kKeyList = 2004, kCommandCombo = 2009;

// The static text of a message box.
constexpr int kMessageBoxText = 0xFFFF;

}  // namespace e2e
