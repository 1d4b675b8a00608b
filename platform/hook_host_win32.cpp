/*
 * Carries out the hook host over Win32: both low-level hooks use the procedures and module given
 * at construction, and each installed hook is kept, when memory allows, by an owner in hooks_,
 * under hooksLock_, until RemoveHook takes it out. The rest forward one call each, the thread
 * calls acting on the calling thread.
 */
#include "platform/hook_host_win32.h"

#include <new>

namespace vantry {

Win32HookHost::Win32HookHost(HOOKPROC procedure, HOOKPROC mouseProcedure, HINSTANCE module) noexcept
    : procedure_(procedure), mouseProcedure_(mouseProcedure), module_(module) {}

// A null hook from a failed install is passed back unowned. Reserving first means the emplace_back
// below needs no new memory.
HHOOK Win32HookHost::Own(HHOOK hook) {
  if (!hook) return nullptr;
  std::lock_guard<Mutex> lock(hooksLock_);
  try {
    hooks_.reserve(hooks_.size() + 1);
  } catch (const std::bad_alloc&) {
    return hook;  // no room for its owner: the hook works, RemoveHook still removes it
  }
  hooks_.emplace_back(hook);
  return hook;
}

HHOOK Win32HookHost::InstallKeyboardHook() {
  return Own(::SetWindowsHookExA(WH_KEYBOARD_LL, procedure_, module_, 0));
}

BOOL Win32HookHost::RemoveHook(HHOOK hook) {
  {
    std::lock_guard<Mutex> lock(hooksLock_);
    for (auto owner = hooks_.begin(); owner != hooks_.end(); ++owner) {
      if (owner->get() == hook) {
        // The owner lets go, so the result of the removal can be returned.
        owner->release();
        hooks_.erase(owner);
        break;
      }
    }
  }
  return ::UnhookWindowsHookEx(hook);
}

LRESULT Win32HookHost::CallNextHook(HHOOK hook, int code, WPARAM wParam, LPARAM lParam) {
  return ::CallNextHookEx(hook, code, wParam, lParam);
}

SHORT Win32HookHost::AsyncKeyState(int virtKey) { return ::GetAsyncKeyState(virtKey); }

void Win32HookHost::PostWindowMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  ::PostMessageA(hwnd, message, wParam, lParam);
}

HHOOK Win32HookHost::InstallMouseHook() {
  return Own(::SetWindowsHookExA(WH_MOUSE_LL, mouseProcedure_, module_, 0));
}

bool Win32HookHost::PinModule() {
  HMODULE pinned = nullptr;
  // The module's handle is its base address, an address inside it.
  return ::GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_PIN | GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS,
                              reinterpret_cast<LPCWSTR>(module_), &pinned) != 0;
}

DWORD Win32HookHost::CurrentThreadId() { return ::GetCurrentThreadId(); }

void Win32HookHost::CreateMessageQueue() {
  // The filter of WM_USER alone with PM_NOREMOVE leaves every queued message where it is; the call
  // is made only so that the queue gets created.
  MSG message;
  ::PeekMessageA(&message, nullptr, WM_USER, WM_USER, PM_NOREMOVE);
}

bool Win32HookHost::GetThreadMessage(UINT* message, WPARAM* wParam) {
  MSG msg;
  // GetMessageA answers -1 on an error and 0 on WM_QUIT; both come back as false and end the
  // thread's loop.
  if (::GetMessageA(&msg, nullptr, 0, 0) <= 0) return false;
  *message = msg.message;
  *wParam = msg.wParam;
  return true;
}

bool Win32HookHost::PostToThread(DWORD threadId, UINT message, WPARAM wParam) {
  return ::PostThreadMessageA(threadId, message, wParam, 0) != 0;
}

// With no window and id 0 the system chooses the timer's id, which is returned.
UINT_PTR Win32HookHost::StartTimer(UINT milliseconds) { return ::SetTimer(nullptr, 0, milliseconds, nullptr); }

void Win32HookHost::StopTimer(UINT_PTR id) { ::KillTimer(nullptr, id); }

DWORD Win32HookHost::TickCount() { return ::GetTickCount(); }

bool Win32HookHost::LastInputTick(DWORD* tick) {
  LASTINPUTINFO info;
  info.cbSize = sizeof(info);
  info.dwTime = 0;
  if (!::GetLastInputInfo(&info)) return false;
  *tick = info.dwTime;
  return true;
}

void Win32HookHost::Trace(const char* text) { ::OutputDebugStringA(text); }

}  // namespace vantry
