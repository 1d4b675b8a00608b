#include "platform/hook_host_win32.h"

namespace vantry {

Win32HookHost::Win32HookHost(HOOKPROC procedure, HINSTANCE module) noexcept
    : procedure_(procedure), module_(module) {}

HHOOK Win32HookHost::InstallKeyboardHook() {
  return ::SetWindowsHookExA(WH_KEYBOARD_LL, procedure_, module_, 0);
}

BOOL Win32HookHost::RemoveHook(HHOOK hook) { return ::UnhookWindowsHookEx(hook); }

LRESULT Win32HookHost::CallNextHook(HHOOK hook, int code, WPARAM wParam, LPARAM lParam) {
  return ::CallNextHookEx(hook, code, wParam, lParam);
}

SHORT Win32HookHost::AsyncKeyState(int virtKey) { return ::GetAsyncKeyState(virtKey); }

void Win32HookHost::PostWindowMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  ::PostMessageA(hwnd, message, wParam, lParam);
}

}  // namespace vantry
