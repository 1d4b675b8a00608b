/*
 * The main dialog's Win32 window, which forwards the dialog logic (CVantryDlg) to the system. It
 * acts as the logic's host and screen-settings dialog factory, and builds both the logic and its
 * features from the services given at start-up. Two features are handled here before anything
 * reaches the logic: start with Windows (checked against the registry) and the window layout
 * memory. The menu commands for those two, and the paint, destroy and copy-data messages, are
 * taken here; every other message goes through the shared main-dialog message map.
 */
#include "app/vantry_dlg_window_win32.h"

#include "displayconfig/screen_settings_dialog_win32.h"

#include "app/app_ids.h"
#include "app/main_dialog_messages.h"
#include "app/program_folder_win32.h"
#include "app/start_with_windows_texts.h"
#include "platform/wide_win32.h"
#include "platform/win_handle.h"

#include <wtsapi32.h>

#include <iterator>

// Members are built in declaration order, so view_ and aboutBox_ exist before dlg_ takes them, and
// registry_ exists before startWithWindows_.
CVantryDlgWindow::CVantryDlgWindow(HINSTANCE instance, const vantry::ProgramServices& services)
    : vantry::DialogBase(instance, IDD_VANTRY_DIALOG),
      view_(*this),
      aboutBox_(*this),
      dlg_(view_, *this, aboutBox_, *this, services),
      startWithWindows_(registry_, ProgramPath()),
      layout_(instance, services.windows, services.monitors, services.windowJobs) {}

BOOL CVantryDlgWindow::OnInitDialog() {
  // The logic installs the hook and starts the session first; layout memory starts after that.
  const BOOL result = dlg_.OnInitDialog();
  layout_.Start();  // window layout memory
  return result;
}

void CVantryDlgWindow::OnCommand(int id, int, HWND) {
  if (id == ID_MENU_RESTORE_WINDOWS) {  // window layout memory: the tray menu's check item
    layout_.ToggleRestore();
    return;
  }
  if (id == ID_MENU_START_WITH_WINDOWS) {
    OnStartWithWindows();
    return;
  }
  // Every other id, including IDOK and IDCANCEL, goes to the logic, which ignores ids it has no
  // entry for.
  dlg_.OnCommand(id);
}

void CVantryDlgWindow::OnStartWithWindows() {
  const std::string refused = startWithWindows_.Toggle();
  if (!refused.empty()) {
    view_.ShowMessage(refused, start_with_windows_texts::kCaption, MB_OK | MB_ICONWARNING | MB_SETFOREGROUND);
  }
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
      // False lets the default handling of WM_DESTROY go on after the logic has shut the hook
      // down.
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
      return vantry::DispatchMainDialogMessage(dlg_, message, wParam, lParam, result);
  }
}

void CVantryDlgWindow::PaintIconic() {
  PAINTSTRUCT paint;
  HDC dc = ::BeginPaint(hwnd(), &paint);
  ::SendMessageW(hwnd(), WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
  RECT client;
  ::GetClientRect(hwnd(), &client);
  // This centres the icon, rounding half a pixel up. A 37-pixel client width with a 32-pixel icon
  // gives (37 - 32 + 1) / 2 = 3.
  const int x = (client.right - client.left - ::GetSystemMetrics(SM_CXICON) + 1) / 2;
  const int y = (client.bottom - client.top - ::GetSystemMetrics(SM_CYICON) + 1) / 2;
  ::DrawIcon(dc, x, y, dlg_.Icon());
  ::EndPaint(hwnd(), &paint);
}

UINT CVantryDlgWindow::RegisterWindowMessage(const char* name) { return ::RegisterWindowMessageW(vantry::Wide(name).c_str()); }

// The resource's UTF-16 converted with code page 932 (never the ANSI one).
std::string CVantryDlgWindow::LoadString(UINT id) {
  wchar_t buffer[256];
  // LoadStringW returns 0 for a missing resource. That gives an empty string, so the system menu
  // item is skipped; longer texts are cut to fit the 256-character buffer.
  const int length = ::LoadStringW(instance(), id, buffer, static_cast<int>(std::size(buffer)));
  return length > 0 ? vantry::Cp932(std::wstring_view(buffer, static_cast<std::size_t>(length))) : std::string();
}

bool CVantryDlgWindow::AppendSystemMenuItem(UINT command, const std::string& text) {
  HMENU menu = ::GetSystemMenu(hwnd(), FALSE);
  if (menu == nullptr) return false;
  ::AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
  ::AppendMenuW(menu, MF_STRING, command, vantry::Wide(text).c_str());
  return true;
}

void CVantryDlgWindow::SetIcon(HICON icon, bool big) {
  ::SendMessageW(hwnd(), WM_SETICON, big ? ICON_BIG : ICON_SMALL, reinterpret_cast<LPARAM>(icon));
}

void CVantryDlgWindow::SetForegroundWindow() { ::SetForegroundWindow(hwnd()); }

void CVantryDlgWindow::TrackPopupMenu(int menuId) {
  // UniqueMenu destroys the loaded menu when it goes out of scope, including on the early returns.
  vantry::UniqueMenu menu(::LoadMenuW(instance(), MAKEINTRESOURCEW(menuId)));
  if (!menu) return;
  HMENU popup = ::GetSubMenu(menu.get(), 0);
  if (popup == nullptr) return;
  // Checked only while the Run key starts this very copy.
  ::CheckMenuItem(popup, ID_MENU_START_WITH_WINDOWS,
                  MF_BYCOMMAND | (startWithWindows_.IsOn() ? MF_CHECKED : MF_UNCHECKED));
  POINT cursor{};
  ::GetCursorPos(&cursor);
  ::TrackPopupMenu(popup, TPM_CENTERALIGN, cursor.x, cursor.y, 0, hwnd(), nullptr);
}

bool CVantryDlgWindow::RegisterSessionNotification() {
  return ::WTSRegisterSessionNotification(hwnd(), NOTIFY_FOR_THIS_SESSION) != FALSE;
}

void CVantryDlgWindow::UnregisterSessionNotification() { ::WTSUnRegisterSessionNotification(hwnd()); }

void CVantryDlgWindow::Trace(const char* text) { ::OutputDebugStringA(text); }

std::unique_ptr<vantry::IScreenSettingsDialog> CVantryDlgWindow::CreateScreenSettingsDialog(
    const CMonitorInfoArray& live) {
  return std::make_unique<CDlgMonitorWindow>(instance(), hwnd(), live);
}
