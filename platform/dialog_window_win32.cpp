/*
 * Passes a dialog window's messages on to its logic, found through handlers(); the control's
 * window and the NMHDR pointer are dropped, since the contract passes only ids and codes.
 */
#include "platform/dialog_window_win32.h"

namespace vantry {

BOOL LogicDialogBase::OnInitDialog() {
  if (initStep_) initStep_(hwnd());
  return handlers().OnInitDialog();
}

void LogicDialogBase::OnCommand(int id, int notifyCode, HWND) { handlers().OnCommand(id, notifyCode); }

bool LogicDialogBase::OnNotify(int id, int code, NMHDR*, LRESULT* result) {
  return handlers().OnNotify(id, code, result);
}

bool LogicDialogBase::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  return RouteDialogMessage(handlers(), message, wParam, lParam, result);
}

}  // namespace vantry
