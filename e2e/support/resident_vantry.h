// A resident Vantry.exe started from a given file and current directory (a
// copy of the program, or as the Run key starts it: "<path>" /startup from a
// folder that is not its own). Driven through its hidden main dialog (tray
// clicks and menu commands posted: another process's menu cannot be clicked
// under Wine), exited through its menu at the end.
#pragma once

#include <windows.h>

#include <string>

#include "e2e/support/vantry_ids.h"

namespace e2e {

class ResidentVantry {
 public:
  // Waits up to `readyMs` for the hidden main dialog to show a monitor count.
  ResidentVantry(const std::wstring& exe, const std::wstring& currentDirectory, const std::wstring& arguments,
                 DWORD readyMs = 15000);
  ~ResidentVantry();
  ResidentVantry(const ResidentVantry&) = delete;
  ResidentVantry& operator=(const ResidentVantry&) = delete;

  // Its hidden main dialog shows a monitor count.
  bool ready() const { return dialog_ != nullptr; }
  DWORD pid() const { return process_.dwProcessId; }
  HANDLE process() const { return process_.hProcess; }
  HWND dialog() const { return dialog_; }
  int monitors() const { return monitors_; }
  bool Running() const;
  // Ended as a crash or a log-off would end it: no clean-up of its own.
  void Kill();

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
