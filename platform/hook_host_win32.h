// The hook host over user32: forwards each operation to its Win32 call.
#pragma once

#include "platform/hook_host.h"
#include "platform/win_types.h"

namespace vantry {

class Win32HookHost final : public IHookHost {
 public:
  // `procedure` is the hook procedure that SetWindowsHookExA installs and
  // `module` the module that holds it.
  Win32HookHost(HOOKPROC procedure, HINSTANCE module) noexcept;

  HHOOK InstallKeyboardHook() override;
  BOOL RemoveHook(HHOOK hook) override;
  LRESULT CallNextHook(HHOOK hook, int code, WPARAM wParam, LPARAM lParam) override;
  SHORT AsyncKeyState(int virtKey) override;
  void PostWindowMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  HOOKPROC procedure_;
  HINSTANCE module_;
};

}  // namespace vantry
