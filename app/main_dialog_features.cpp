/*
 * Wires each feature into the main dialog by registering callbacks for life steps, timers,
 * messages and menu commands. The lambdas capture the dialog and the features by reference, so
 * each of them must outlive the dialog's use of its callbacks.
 */
#include "app/main_dialog_features.h"

#include <string>

#include "app/app_ids.h"
#include "app/start_with_windows_texts.h"
#include "hooklib/chord_msg.h"

namespace vantry {

void AddTray(CVantryDlg& dialog, Tray& tray) {
  dialog.SetNotices(tray);
  dialog.AddLifeSteps([&tray] { tray.Add(); }, [&tray] { tray.Remove(); });
  dialog.AddTimerHandler([&tray](UINT_PTR id) { tray.OnTimer(id); });
  dialog.AddMessageHandler(tray.TaskbarCreatedMessage(), [&tray](WPARAM, LPARAM) { tray.OnTaskbarCreated(); });
  dialog.AddMessageHandler(CHORD_MSG_TRAYNOTIFY, [&dialog, &tray](WPARAM, LPARAM lParam) {
    switch (tray.OnNotify(lParam)) {
      case TrayClick::kLeft:
        dialog.OnIconLeftClick();
        break;
      case TrayClick::kRight:
        // The dialog decides whether the tray menu may open now; when it refuses, the right click
        // does nothing.
        if (dialog.MayOpenIconMenu()) tray.ShowMenu();
        break;
      case TrayClick::kNone:
        break;
    }
  });
}

void AddAboutBox(CVantryDlg& dialog, IAboutBox& about) {
  dialog.AddSystemMenuCommand(IDM_ABOUTBOX, IDS_ABOUTBOX, [&about] { about.DoModal(); });
  dialog.AddMenuCommand(ID_MENU_ABOUT, [&about] { about.DoModal(); });
}

void AddStartWithWindows(CVantryDlg& dialog, StartWithWindows& start) {
  dialog.AddMenuCommand(
      ID_MENU_START_WITH_WINDOWS,
      [&dialog, &start] {
        const std::string refused = start.Toggle();
        // An empty string from Toggle means the change was made; any other text is shown as a
        // warning.
        if (!refused.empty()) dialog.ShowWarning(refused, start_with_windows_texts::kCaption);
      },
      [&start] { return start.IsOn(); });
}

}  // namespace vantry
