#include "app/about_dlg_win32.h"

#include "app/app_ids.h"
#include "displayconfig/keep_display.h"

CAboutDlg::CAboutDlg(HINSTANCE instance) : vantry::DialogBase(instance, IDD_ABOUTBOX) {}

BOOL CAboutDlg::OnInitDialog() {
  MONITORINFO primary{};
  primary.cbSize = sizeof primary;
  const POINT origin{0, 0};
  if (::GetMonitorInfoW(::MonitorFromPoint(origin, MONITOR_DEFAULTTOPRIMARY), &primary)) {
    RECT box{};
    ::GetWindowRect(hwnd(), &box);
    const POINT at = CenteredIn(primary.rcWork, box.right - box.left, box.bottom - box.top);
    ::SetWindowPos(hwnd(), nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  return TRUE;  // the focus goes to the OK button
}

void CAboutBoxOpener::DoModal() {
  CAboutDlg about(owner_.instance());
  about.DoModal(owner_.hwnd());
}
