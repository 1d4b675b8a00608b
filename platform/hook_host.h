// The system services the keyboard hook works through: installing and
// removing the low-level hooks, passing an event on, the keyboard's key state
// and posting the command message; for the hook's own thread its message
// queue, a timer, the clock, the session's latest input and a trace. The
// Win32 implementation only forwards; the unit tests drive the hook logic
// through a fake.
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

  // SetWindowsHookExA(WH_MOUSE_LL, the library's mouse hook procedure, the
  // library's module, thread 0): the hook handle, or null on failure.
  virtual HHOOK InstallMouseHook() = 0;
  // GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_PIN, the module of the hook
  // procedures): the module then stays loaded until the process ends, so a
  // thread that runs its code can never outlive it. False when it could not
  // be pinned.
  virtual bool PinModule() = 0;
  // GetCurrentThreadId.
  virtual DWORD CurrentThreadId() = 0;
  // PeekMessageA without removing anything: the calling thread gets its
  // message queue, so that messages can be posted to it from now on.
  virtual void CreateMessageQueue() = 0;
  // GetMessageA for the calling thread (no window filter); the low-level hooks
  // that the thread installed are called inside it. False on WM_QUIT or an error.
  virtual bool GetThreadMessage(UINT* message, WPARAM* wParam) = 0;
  // PostThreadMessageA with lParam 0; false when it could not be posted.
  virtual bool PostToThread(DWORD threadId, UINT message, WPARAM wParam) = 0;
  // SetTimer without a window or procedure: WM_TIMER reaches the calling
  // thread's queue every `milliseconds` with the timer's id in wParam. 0 on failure.
  virtual UINT_PTR StartTimer(UINT milliseconds) = 0;
  // KillTimer without a window.
  virtual void StopTimer(UINT_PTR id) = 0;
  // GetTickCount.
  virtual DWORD TickCount() = 0;
  // GetLastInputInfo: the tick count of the session's latest input; false on failure.
  virtual bool LastInputTick(DWORD* tick) = 0;
  // OutputDebugStringA.
  virtual void Trace(const char* text) = 0;
};

}  // namespace vantry
