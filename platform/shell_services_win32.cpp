#include "platform/shell_services_win32.h"

namespace vantry {

bool Win32ShellServices::NotifyIcon(DWORD message, NOTIFYICONDATAA* data) {
  return ::Shell_NotifyIconA(message, data) != FALSE;
}

bool Win32ShellServices::ShellExecuteEx(SHELLEXECUTEINFOA* info) {
  return ::ShellExecuteExA(info) != FALSE;
}

DWORD Win32ShellServices::LastError() { return ::GetLastError(); }

void Win32ShellServices::CloseHandle(HANDLE handle) { ::CloseHandle(handle); }

HICON Win32ShellServices::LoadIcon(int resourceId) {
  return ::LoadIconA(module_, MAKEINTRESOURCEA(resourceId));
}

}  // namespace vantry
