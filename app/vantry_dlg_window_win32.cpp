#include "app/vantry_dlg_window_win32.h"

#include "displayconfig/screen_settings_dialog_win32.h"

#include "app/app_ids.h"
#include "platform/win_handle.h"

#include <wtsapi32.h>

CVantryDlgWindow::CVantryDlgWindow(HINSTANCE instance)
    : vantry::DialogBase(instance, IDD_VANTRY_DIALOG),
      view_(*this),
      aboutBox_(*this),
      shell_(instance),
      dlg_(view_, *this, aboutBox_, *this, windows_, monitors_, shell_, library_, jobs_),
      layout_(instance, windows_, monitors_, jobs_) {}

BOOL CVantryDlgWindow::OnInitDialog() {
  const BOOL result = dlg_.OnInitDialog();
  layout_.Start();  // window layout memory
  return result;
}

void CVantryDlgWindow::OnCommand(int id, int, HWND) {
  if (id == ID_MENU_RESTORE_WINDOWS) {  // window layout memory: the tray menu's check item
    layout_.ToggleRestore();
    return;
  }
  dlg_.OnCommand(id);
}

bool CVantryDlgWindow::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  switch (message) {
    case WM_SYSCOMMAND:
      return dlg_.OnSysCommand(wParam);
    case WM_PAINT:
      if (!::IsIconic(hwnd())) return false;
      PaintIconic();
      return true;
    case WM_QUERYDRAGICON:
      *result = reinterpret_cast<LRESULT>(dlg_.Icon());
      return true;
    case WM_DESTROY:
      dlg_.OnDestroy();
      return false;
    case WM_INITMENUPOPUP:  // window layout memory: the check mark of its tray menu item
      layout_.UpdateMenu(reinterpret_cast<HMENU>(wParam));
      return false;
    case WM_COPYDATA: {
      const auto* copy = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
      *result = copy != nullptr && dlg_.OnCopyData(copy->dwData, copy->lpData, copy->cbData) ? TRUE : FALSE;
      return true;
    }
    default:
      return dlg_.OnMessage(message, wParam, lParam, result);
  }
}

void CVantryDlgWindow::PaintIconic() {
  PAINTSTRUCT paint;
  HDC dc = ::BeginPaint(hwnd(), &paint);
  ::SendMessageA(hwnd(), WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
  RECT client;
  ::GetClientRect(hwnd(), &client);
  const int x = (client.right - client.left - ::GetSystemMetrics(SM_CXICON) + 1) / 2;
  const int y = (client.bottom - client.top - ::GetSystemMetrics(SM_CYICON) + 1) / 2;
  ::DrawIcon(dc, x, y, dlg_.Icon());
  ::EndPaint(hwnd(), &paint);
}

UINT CVantryDlgWindow::RegisterWindowMessage(const char* name) { return ::RegisterWindowMessageA(name); }

std::string CVantryDlgWindow::LoadString(UINT id) {
  char buffer[256];
  const int length = ::LoadStringA(instance(), id, buffer, sizeof(buffer));
  return length > 0 ? std::string(buffer, static_cast<std::size_t>(length)) : std::string();
}

bool CVantryDlgWindow::AppendSystemMenuItem(UINT command, const std::string& text) {
  HMENU menu = ::GetSystemMenu(hwnd(), FALSE);
  if (menu == nullptr) return false;
  ::AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
  ::AppendMenuA(menu, MF_STRING, command, text.c_str());
  return true;
}

void CVantryDlgWindow::SetIcon(HICON icon, bool big) {
  ::SendMessageA(hwnd(), WM_SETICON, big ? ICON_BIG : ICON_SMALL, reinterpret_cast<LPARAM>(icon));
}

void CVantryDlgWindow::SetForegroundWindow() { ::SetForegroundWindow(hwnd()); }

void CVantryDlgWindow::TrackPopupMenu(int menuId) {
  vantry::UniqueMenu menu(::LoadMenuA(instance(), MAKEINTRESOURCEA(menuId)));
  if (!menu) return;
  HMENU popup = ::GetSubMenu(menu.get(), 0);
  if (popup == nullptr) return;
  POINT cursor{};
  ::GetCursorPos(&cursor);
  ::TrackPopupMenu(popup, TPM_CENTERALIGN, cursor.x, cursor.y, 0, hwnd(), nullptr);
}

bool CVantryDlgWindow::RegisterSessionNotification() {
  return ::WTSRegisterSessionNotification(hwnd(), NOTIFY_FOR_THIS_SESSION) != FALSE;
}

void CVantryDlgWindow::UnregisterSessionNotification() { ::WTSUnRegisterSessionNotification(hwnd()); }

std::unique_ptr<vantry::IScreenSettingsDialog> CVantryDlgWindow::CreateScreenSettingsDialog(
    const CMonitorInfoArray& live) {
  return std::make_unique<CDlgMonitorWindow>(instance(), live);
}
