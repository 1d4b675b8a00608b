// The hook host over user32: forwards each operation to its Win32 call.
#pragma once

#include "platform/hook_host.h"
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
  bool PostThreadMessage(DWORD threadId, UINT message, WPARAM wParam) override;
  UINT_PTR StartTimer(UINT milliseconds) override;
  void StopTimer(UINT_PTR id) override;
  DWORD TickCount() override;
  bool LastInputTick(DWORD* tick) override;
  void Trace(const char* text) override;

 private:
  HOOKPROC procedure_;
  HOOKPROC mouseProcedure_;
  HINSTANCE module_;
};

}  // namespace vantry
