// The one contract between a dialog's logic and its window. The logic is made
// with its view (the window's controls, posting, ending) and receives the
// window's messages through these handlers only; the Windows build forwards
// them from a generic dialog class (DialogWindow, through RouteDialogMessage
// below), the tests from the in-memory view's user actions
// (FakeDialogView::Attach). Logic classes
// override them privately, so that nothing else calls a handler directly.
#pragma once

#include "platform/win_types.h"

namespace vantry {

class IDialogLogic {
 public:
  virtual ~IDialogLogic() = default;

  // WM_INITDIALOG: the controls exist now. TRUE lets the system set the focus.
  virtual BOOL OnInitDialog() { return TRUE; }
  // WM_COMMAND from a control (or IDOK/IDCANCEL from the dialog manager).
  virtual void OnCommand(int id, int notifyCode) { (void)id, (void)notifyCode; }
  // WM_NOTIFY from a control; true when handled, with *result set.
  virtual bool OnNotify(int id, int code, LRESULT* result) {
    (void)id, (void)code, (void)result;
    return false;
  }
  // WM_TIMER of a timer the logic set through its view.
  virtual void OnTimer(UINT_PTR id) { (void)id; }
  // A private message (WM_USER and above) the logic posted to itself; true
  // when handled.
  virtual bool OnPrivateMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    (void)message, (void)wParam, (void)lParam;
    return false;
  }
  // Any other message of the system's (below WM_USER: WM_SYSCOMMAND,
  // WM_DISPLAYCHANGE, WM_COPYDATA...) that the logic takes; true when handled,
  // with *result set to what the dialog procedure answers. False leaves it to
  // the dialog manager.
  virtual bool OnWindowMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    (void)message, (void)wParam, (void)lParam, (void)result;
    return false;
  }
  // WM_DESTROY, however the window goes (also without an answer, with its
  // owner): what the logic still holds of the window is let go here.
  virtual void OnDestroy() {}
};

// Whether a message number is one of the window's own private messages
// (WM_USER, 0x0400, and above).
constexpr bool IsPrivateMessage(UINT message) { return message >= 0x0400; }

// How a dialog's window hands its logic a message other than WM_INITDIALOG,
// WM_COMMAND and WM_NOTIFY: true when the logic took it, with *result set.
// WM_DESTROY is never taken, so that the dialog manager's own handling still
// runs; a private message answers 0.
inline bool RouteDialogMessage(IDialogLogic& logic, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  *result = 0;
  if (message == WM_TIMER) {
    logic.OnTimer(static_cast<UINT_PTR>(wParam));
    return true;
  }
  if (message == WM_DESTROY) {
    logic.OnDestroy();
    return false;
  }
  if (IsPrivateMessage(message)) return logic.OnPrivateMessage(message, wParam, lParam);
  return logic.OnWindowMessage(message, wParam, lParam, result);
}

}  // namespace vantry
