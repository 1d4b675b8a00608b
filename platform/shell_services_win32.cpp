#include "platform/shell_services_win32.h"

#include <cstddef>
#include <string>

#include "platform/wide_win32.h"

namespace vantry {
namespace {

// The wide tray record up to and including guidItem, as the narrow one the
// logic fills is cut (the layout every shell since version 3 accepts).
constexpr DWORD kWideNotifyIconDataSize = static_cast<DWORD>(offsetof(NOTIFYICONDATAW, hBalloonIcon));

template <std::size_t N>
void CopyField(const char (&from)[N], wchar_t (&to)[N]) {
  std::size_t length = 0;
  while (length < N && from[length] != '\0') ++length;
  CopyWide(std::string_view(from, length), to, N);
}

NOTIFYICONDATAW WideNotifyIconData(const NOTIFYICONDATAA& data) {
  NOTIFYICONDATAW wide{};
  wide.cbSize = kWideNotifyIconDataSize;
  wide.hWnd = data.hWnd;
  wide.uID = data.uID;
  wide.uFlags = data.uFlags;
  wide.uCallbackMessage = data.uCallbackMessage;
  wide.hIcon = data.hIcon;
  CopyField(data.szTip, wide.szTip);
  wide.dwState = data.dwState;
  wide.dwStateMask = data.dwStateMask;
  CopyField(data.szInfo, wide.szInfo);
  wide.uTimeout = data.uTimeout;
  CopyField(data.szInfoTitle, wide.szInfoTitle);
  wide.dwInfoFlags = data.dwInfoFlags;
  wide.guidItem = data.guidItem;
  return wide;
}

// A text of the launch record: null stays null.
struct WideParameter {
  explicit WideParameter(LPCSTR text) : present(text != nullptr), value(text != nullptr ? Wide(text) : L"") {}
  LPCWSTR get() const { return present ? value.c_str() : nullptr; }
  bool present;
  std::wstring value;
};

}  // namespace

// The logic fills the narrow record with Shift_JIS; the shell gets UTF-16
// converted with code page 932, whatever the system's ANSI code page is.
bool Win32ShellServices::NotifyIcon(DWORD message, NOTIFYICONDATAA* data) {
  NOTIFYICONDATAW wide = WideNotifyIconData(*data);
  return ::Shell_NotifyIconW(message, &wide) != FALSE;
}

// The Shift_JIS path of a program in a folder with a Japanese name reaches
// the shell intact, even where the ANSI code page is not 932.
bool Win32ShellServices::LaunchWithShell(SHELLEXECUTEINFOA* info) {
  const WideParameter verb(info->lpVerb);
  const WideParameter file(info->lpFile);
  const WideParameter parameters(info->lpParameters);
  const WideParameter directory(info->lpDirectory);
  const WideParameter className(info->lpClass);
  SHELLEXECUTEINFOW wide{};
  wide.cbSize = sizeof wide;
  wide.fMask = info->fMask;
  wide.hwnd = info->hwnd;
  wide.lpVerb = verb.get();
  wide.lpFile = file.get();
  wide.lpParameters = parameters.get();
  wide.lpDirectory = directory.get();
  wide.nShow = info->nShow;
  wide.lpIDList = info->lpIDList;
  wide.lpClass = className.get();
  wide.hkeyClass = info->hkeyClass;
  wide.dwHotKey = info->dwHotKey;
  wide.hIcon = info->hIcon;
  const BOOL launched = ::ShellExecuteExW(&wide);
  const DWORD error = ::GetLastError();
  info->hInstApp = wide.hInstApp;
  info->hProcess = wide.hProcess;
  ::SetLastError(error);  // LastError() reports why the shell refused
  return launched != FALSE;
}

HRESULT Win32ShellServices::InitializeCom(DWORD flags) { return ::CoInitializeEx(nullptr, flags); }

void Win32ShellServices::UninitializeCom() { ::CoUninitialize(); }

DWORD Win32ShellServices::LastError() { return ::GetLastError(); }

void Win32ShellServices::CloseHandle(HANDLE handle) { ::CloseHandle(handle); }

HICON Win32ShellServices::LoadProgramIcon(int resourceId) {
  return ::LoadIconW(module_, MAKEINTRESOURCEW(resourceId));
}

}  // namespace vantry
