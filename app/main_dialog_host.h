// What the main dialog's logic needs from its own window beyond the dialog
// view (count text, posting, ending): the system menu and its text, the
// icons and the minimized window's painting, the foreground, the tray menu
// and its check marks, the tray's "TaskbarCreated" message, the session's
// notifications and the debugger's trace. The Windows build implements it
// over the dialog's HWND (app/main_dialog_host_win32.h); the unit tests record
// the calls (tests/fakes/fake_main_dialog_host.h).
#pragma once

#include <string>

#include "platform/win_types.h"

namespace vantry {

class IMainDialogHost {
 public:
  virtual ~IMainDialogHost() = default;

  virtual UINT RegisterMessage(const char* name) = 0;
  // A string resource of the program's module (LoadStringW, converted with
  // code page 932); empty when missing.
  virtual std::string LoadText(UINT id) = 0;
  // Appends a separator and a string item to the system menu; false when the
  // window has no system menu.
  virtual bool AppendSystemMenuItem(UINT command, const std::string& text) = 0;
  virtual void SetIcon(HICON icon, bool big) = 0;
  // Whether the window is minimized (IsIconic), and the icon drawn centred
  // in its client area, which WM_PAINT then leaves to the logic.
  virtual bool IsMinimized() = 0;
  virtual void PaintIcon(HICON icon) = 0;
  virtual void SetForegroundWindow() = 0;
  // Loads the menu resource, tracks its first pop-up at the cursor with the
  // dialog as owner (the choice arrives as WM_COMMAND) and frees it.
  virtual void TrackPopupMenu(int menuId) = 0;
  // The check mark of the item `id` of a menu about to open (the
  // WM_INITMENUPOPUP's menu); nothing when the menu has no such item.
  virtual void SetMenuCheck(HMENU menu, int id, bool checked) = 0;
  // WTSRegisterSessionNotification for this session: WM_WTSSESSION_CHANGE
  // then tells the dialog of locks and unlocks. False when refused.
  virtual bool RegisterSessionNotification() = 0;
  virtual void UnregisterSessionNotification() = 0;
  // OutputDebugStringA: what the program ignored and why, for a debugger.
  virtual void Trace(const char* text) = 0;
};

}  // namespace vantry
