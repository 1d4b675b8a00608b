// What the main dialog's logic needs from its window: posting to itself, the
// count text, ending its loop, the system menu, icons, the tray menu and the
// dialogs it opens. The Windows build implements it over the dialog's HWND;
// the unit tests record the calls.
#pragma once

#include <memory>
#include <string>

#include "platform/win_types.h"

class CMonitorInfoArray;

namespace vantry {

// The screen settings dialog as the main dialog sees it while it runs.
class IScreenSettingsDialog {
 public:
  virtual ~IScreenSettingsDialog() = default;
  // Runs the dialog modally; returns when it is closed.
  virtual void DoModal() = 0;
  // Brings the open dialog to the front without leaving it top-most.
  virtual void BringToFront() = 0;
};

class IMainDialogHost {
 public:
  virtual ~IMainDialogHost() = default;

  virtual HWND Window() = 0;
  // PostMessageA to the dialog's own window.
  virtual bool PostMessage(UINT message, WPARAM wParam, LPARAM lParam) = 0;
  virtual void SetItemText(int controlId, const char* text) = 0;
  // Ends the dialog's loop with the result.
  virtual void EndDialog(int result) = 0;
  virtual UINT RegisterWindowMessage(const char* name) = 0;
  // LoadStringA from the program's module; empty when missing.
  virtual std::string LoadString(UINT id) = 0;
  // Appends a separator and a string item to the system menu; false when the
  // window has no system menu.
  virtual bool AppendSystemMenuItem(UINT command, const std::string& text) = 0;
  virtual void SetIcon(HICON icon, bool big) = 0;
  virtual void SetForegroundWindow() = 0;
  // Loads the menu resource, tracks its first pop-up at the cursor with the
  // dialog as owner (the choice arrives as WM_COMMAND) and frees it.
  virtual void TrackPopupMenu(int menuId) = 0;
  virtual void RunAboutBox() = 0;
  // A screen settings dialog over the live monitor list, or null when the
  // program has none to offer.
  virtual std::unique_ptr<IScreenSettingsDialog> CreateScreenSettingsDialog(
      const CMonitorInfoArray& live) = 0;
};

}  // namespace vantry
