// The hook host over user32: forwards each operation to its Win32 call. The
// hooks it installs are held by owners (UniqueHook) from their installation
// to their removal, so one still installed when the host goes is removed.
#pragma once

#include <mutex>
#include <vector>

#include "platform/hook_host.h"
#include "platform/sync.h"
#include "platform/win_handle.h"
#include "platform/win_types.h"

namespace vantry {

class Win32HookHost final : public IHookHost {
 public:
  // `procedure` and `mouseProcedure` are the hook procedures that
  // SetWindowsHookExA installs and `module` the module that holds them.
  Win32HookHost(HOOKPROC procedure, HOOKPROC mouseProcedure, HINSTANCE module) noexcept;

  HHOOK InstallKeyboardHook() override;
  BOOL RemoveHook(HHOOK hook) override;
  LRESULT CallNextHook(HHOOK hook, int code, WPARAM wParam, LPARAM lParam) override;
  SHORT AsyncKeyState(int virtKey) override;
  void PostWindowMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;
  HHOOK InstallMouseHook() override;
  bool PinModule() override;
  DWORD CurrentThreadId() override;
  void CreateMessageQueue() override;
  bool GetThreadMessage(UINT* message, WPARAM* wParam) override;
  bool PostToThread(DWORD threadId, UINT message, WPARAM wParam) override;
  UINT_PTR StartTimer(UINT milliseconds) override;
  void StopTimer(UINT_PTR id) override;
  DWORD TickCount() override;
  bool LastInputTick(DWORD* tick) override;
  void Trace(const char* text) override;

 private:
  // Keeps `hook` (null: nothing) in an owner; returns it.
  HHOOK Own(HHOOK hook);

  HOOKPROC procedure_;
  HOOKPROC mouseProcedure_;
  HINSTANCE module_;
  // The hooks installed and not yet removed; installed and removed on the
  // hook's thread, released by the host's owner on the program's thread.
  Mutex hooksLock_;
  std::vector<UniqueHook> hooks_;
};

}  // namespace vantry
