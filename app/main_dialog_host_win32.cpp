/*
 * Implements the main dialog's host calls with plain Win32 calls over the dialog's window handle
 * and the program's module. Strings arrive in code page 932 and are widened for the wide APIs.
 * Attach must have set the window before any call that uses it.
 */
#include "app/main_dialog_host_win32.h"

#include <wtsapi32.h>

#include <iterator>

#include "platform/wide_win32.h"
#include "platform/win_handle.h"

namespace vantry {

UINT Win32MainDialogHost::RegisterMessage(const char* name) { return ::RegisterWindowMessageW(Wide(name).c_str()); }

// The resource's UTF-16 converted with code page 932 (never the ANSI one).
std::string Win32MainDialogHost::LoadText(UINT id) {
  wchar_t buffer[256];
  // LoadStringW stops at the buffer's 256 wide characters; a missing resource returns 0 and gives
  // an empty string.
  const int length = ::LoadStringW(instance_, id, buffer, static_cast<int>(std::size(buffer)));
  return length > 0 ? Cp932(std::wstring_view(buffer, static_cast<std::size_t>(length))) : std::string();
}

bool Win32MainDialogHost::AppendSystemMenuItem(UINT command, const std::string& text) {
  HMENU menu = ::GetSystemMenu(window_, FALSE);
  if (menu == nullptr) return false;
  ::AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
  ::AppendMenuW(menu, MF_STRING, command, Wide(text).c_str());
  return true;
}

void Win32MainDialogHost::SetIcon(HICON icon, bool big) {
  ::SendMessageW(window_, WM_SETICON, big ? ICON_BIG : ICON_SMALL, reinterpret_cast<LPARAM>(icon));
}

bool Win32MainDialogHost::IsMinimized() { return ::IsIconic(window_) != FALSE; }

void Win32MainDialogHost::PaintIcon(HICON icon) {
  PAINTSTRUCT paint;
  HDC dc = ::BeginPaint(window_, &paint);
  ::SendMessageW(window_, WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
  RECT client;
  ::GetClientRect(window_, &client);
  // This centres the icon in the client area: a 100-pixel-wide client and a 32-pixel icon give x =
  // (100 - 32 + 1) / 2 = 34.
  const int x = (client.right - client.left - ::GetSystemMetrics(SM_CXICON) + 1) / 2;
  const int y = (client.bottom - client.top - ::GetSystemMetrics(SM_CYICON) + 1) / 2;
  ::DrawIcon(dc, x, y, icon);
  ::EndPaint(window_, &paint);
}

void Win32MainDialogHost::SetForegroundWindow() { ::SetForegroundWindow(window_); }

void Win32MainDialogHost::TrackPopupMenu(int menuId) {
  // The loaded menu is held by UniqueMenu, so it is freed on every return, including after the
  // pop-up closes.
  UniqueMenu menu(::LoadMenuW(instance_, MAKEINTRESOURCEW(menuId)));
  if (!menu) return;
  // Only the resource's first sub-menu is shown; a menu without one shows nothing.
  HMENU popup = ::GetSubMenu(menu.get(), 0);
  if (popup == nullptr) return;
  POINT cursor{};
  ::GetCursorPos(&cursor);
  ::TrackPopupMenu(popup, TPM_CENTERALIGN, cursor.x, cursor.y, 0, window_, nullptr);
}

void Win32MainDialogHost::SetMenuCheck(HMENU menu, int id, bool checked) {
  ::CheckMenuItem(menu, static_cast<UINT>(id), MF_BYCOMMAND | (checked ? MF_CHECKED : MF_UNCHECKED));
}

bool Win32MainDialogHost::RegisterSessionNotification() {
  return ::WTSRegisterSessionNotification(window_, NOTIFY_FOR_THIS_SESSION) != FALSE;
}

void Win32MainDialogHost::UnregisterSessionNotification() { ::WTSUnRegisterSessionNotification(window_); }

void Win32MainDialogHost::Trace(const char* text) { ::OutputDebugStringA(text); }

}  // namespace vantry
