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
  if (message == WM_TIMER) {
    handlers().OnTimer(static_cast<UINT_PTR>(wParam));
    *result = 0;
    return true;
  }
  if (message == WM_DESTROY) {
    handlers().OnDestroy();
    return false;  // the dialog manager's own handling still runs
  }
  if (!IsPrivateMessage(message) || !handlers().OnPrivateMessage(message, wParam, lParam)) return false;
  *result = 0;
  return true;
}

}  // namespace vantry
