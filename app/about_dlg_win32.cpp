#include "app/about_dlg_win32.h"

#include "app/app_ids.h"

CAboutDlg::CAboutDlg(HINSTANCE instance) : vantry::DialogBase(instance, IDD_ABOUTBOX) {}

void CAboutBoxOpener::DoModal() {
  CAboutDlg about(owner_.instance());
  about.DoModal(owner_.hwnd());
}
