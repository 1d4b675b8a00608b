#include "displayconfig/keep_display_dialog_win32.h"

#include "displayconfig/screen_settings_ids.h"

CDlgKeepDisplayWindow::CDlgKeepDisplayWindow(HINSTANCE instance)
    : DialogBase(instance, IDD_KEEP_DISPLAY), view_(*this), dlg_([] { return ::GetTickCount(); }) {}

BOOL CDlgKeepDisplayWindow::OnInitDialog() {
  CenterOnPrimaryMonitor();
  return dlg_.OnInitDialog(view_);
}

void CDlgKeepDisplayWindow::OnCommand(int id, int notifyCode, HWND) { dlg_.OnCommand(id, notifyCode); }

bool CDlgKeepDisplayWindow::OnMessage(UINT message, WPARAM wParam, LPARAM, LRESULT* result) {
  switch (message) {
    case WM_TIMER:
      dlg_.OnTimer(static_cast<UINT_PTR>(wParam));
      *result = 0;
      return true;
    case WM_DESTROY:
      dlg_.OnDestroy();
      return false;
    default:
      return false;
  }
}

void CDlgKeepDisplayWindow::CenterOnPrimaryMonitor() {
  const POINT origin{0, 0};
  MONITORINFO info{};
  info.cbSize = sizeof info;
  if (!::GetMonitorInfoA(::MonitorFromPoint(origin, MONITOR_DEFAULTTOPRIMARY), &info)) return;
  RECT box{};
  ::GetWindowRect(hwnd(), &box);
  const POINT at = CenteredIn(info.rcWork, box.right - box.left, box.bottom - box.top);
  ::SetWindowPos(hwnd(), HWND_TOPMOST, at.x, at.y, 0, 0, SWP_NOSIZE);
}

KeepDisplayAnswer Win32KeepDisplayQuestion::AskKeepDisplay() {
  CDlgKeepDisplayWindow dialog(instance_);
  return CDlgKeepDisplay::AnswerOf(dialog.DoModal(owner_.hwnd()));
}
