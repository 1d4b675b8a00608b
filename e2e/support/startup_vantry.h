// A Vantry.exe started as the Run key starts it: "<path>" /startup, with a
// current directory that is not its own folder. Driven through its hidden main
// dialog (tray clicks and menu commands posted: another process's menu cannot
// be clicked under Wine), exited through its menu at the end.
#pragma once

#include <windows.h>

#include <string>

#include "e2e/support/vantry_ids.h"

namespace e2e {

class StartupVantry {
 public:
  StartupVantry(const std::wstring& exe, const std::wstring& currentDirectory);
  ~StartupVantry();
  StartupVantry(const StartupVantry&) = delete;
  StartupVantry& operator=(const StartupVantry&) = delete;

  // Its hidden main dialog shows a monitor count.
  bool ready() const { return dialog_ != nullptr; }
  DWORD pid() const { return process_.dwProcessId; }
  HANDLE process() const { return process_.hProcess; }
  int monitors() const { return monitors_; }
  bool Running() const;

  void Command(UINT id);
  void TrayLeftClick();

  // The screen settings dialog opened by a tray click: the window with the
  // configuration list and `caption` (any caption when empty).
  HWND OpenScreenSettings(const std::wstring& caption = std::wstring());
  // Adds the selected configuration under `name`, typed into the name dialog
  // with `nameCaption` (any when empty); checks that it opened and closed.
  bool AddNamed(HWND screenSettings, const std::wstring& name, const std::wstring& nameCaption = std::wstring());
  // The key dialog, captioned ×N Vantry with N the monitor count.
  HWND OpenKeyDialog();
  std::wstring KeyDialogCaption() const;

 private:
  PROCESS_INFORMATION process_{};
  HWND dialog_ = nullptr;
  int monitors_ = 0;
};

}  // namespace e2e
