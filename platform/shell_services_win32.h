// The shell services over shell32 and user32.
#pragma once

#include "platform/shell_services.h"

namespace vantry {

class Win32ShellServices : public IShellServices {
 public:
  // `module` holds the icons that LoadIcon loads.
  explicit Win32ShellServices(HINSTANCE module) noexcept : module_(module) {}

  bool NotifyIcon(DWORD message, NOTIFYICONDATAA* data) override;
  bool LaunchWithShell(SHELLEXECUTEINFOA* info) override;
  DWORD LastError() override;
  void CloseHandle(HANDLE handle) override;
  HICON LoadProgramIcon(int resourceId) override;
  HRESULT InitializeCom(DWORD flags) override;
  void UninitializeCom() override;

 private:
  HINSTANCE module_;
};

}  // namespace vantry
