// The system services the keyboard hook works through: installing and
// removing the low-level keyboard hook, passing an event on, the keyboard's
// key state and posting the command message. The Win32 implementation only
// forwards; the unit tests drive the hook logic through a fake.
#pragma once

#include "platform/win_types.h"

namespace vantry {

class IHookHost {
 public:
  virtual ~IHookHost() = default;

  // SetWindowsHookExA(WH_KEYBOARD_LL, the library's hook procedure, the
  // library's module, thread 0): the hook handle, or null on failure.
  virtual HHOOK InstallKeyboardHook() = 0;
  // UnhookWindowsHookEx: non-zero on success.
  virtual BOOL RemoveHook(HHOOK hook) = 0;
  // CallNextHookEx: its result is the hook procedure's result.
  virtual LRESULT CallNextHook(HHOOK hook, int code, WPARAM wParam, LPARAM lParam) = 0;
  // GetAsyncKeyState: the keyboard's state of a virtual key now; bit 0x8000
  // set while the key is held.
  virtual SHORT AsyncKeyState(int virtKey) = 0;
  // PostMessageA; the result is of no use to the hook.
  virtual void PostWindowMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) = 0;
};

}  // namespace vantry
