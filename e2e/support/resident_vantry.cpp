/*
 * Starts a Vantry process and drives it from outside. The constructor launches it with a quoted
 * path and pumps messages until the process's hidden main dialog shows a monitor count. That
 * dialog then receives the posted menu commands and tray messages. The dialog helpers post a
 * command and wait for a window of this process that has the expected control. The destructor
 * exits through the menu and terminates the process if it is still running after 8 s.
 */
#include "e2e/support/resident_vantry.h"

#include <cstdio>
#include <cwchar>

#include "e2e/support/checks.h"
#include "e2e/support/message_pump.h"
#include "e2e/support/other_process_windows.h"
#include "e2e/support/wide_text.h"

namespace e2e {

ResidentVantry::ResidentVantry(const std::wstring& exe, const std::wstring& currentDirectory,
                               const std::wstring& arguments, DWORD readyMs) {
  // The quotes keep spaces in the path from splitting the command line. CreateProcessW may write
  // into this buffer, hence a mutable string.
  std::wstring commandLine = L"\"" + exe + L"\"";
  if (!arguments.empty()) commandLine += L" " + arguments;
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  if (!::CreateProcessW(nullptr, &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, currentDirectory.c_str(),
                        &startup, &process_)) {
    std::fprintf(stderr, "CreateProcessW failed: %lu\n", ::GetLastError());
    // On failure process_ stays zeroed and dialog_ null, so ready() and Running() are false and
    // the destructor does nothing.
    return;
  }
  // The hidden main dialog, once it shows the monitor count.
  PumpUntil(
      [this] {
        HWND dialog = nullptr;
        // Each pass resumes after the previous match, so every top-level #32770 dialog captioned
        // Vantry is visited.
        while ((dialog = ::FindWindowExW(nullptr, dialog, L"#32770", L"Vantry")) != nullptr) {
          DWORD owner = 0;
          ::GetWindowThreadProcessId(dialog, &owner);
          // Only a hidden dialog owned by this process qualifies as the main dialog.
          if (owner != process_.dwProcessId || ::IsWindowVisible(dialog)) continue;
          wchar_t count[16] = L"";
          ::GetDlgItemTextW(dialog, kMonitorCount, count, 16);
          // A leading digit 1 to 9 means the count is filled in. Empty text or a leading 0 keeps
          // the wait going.
          if (count[0] < L'1' || count[0] > L'9') continue;
          dialog_ = dialog;
          monitors_ = std::wcstol(count, nullptr, 10);
          return true;
        }
        return false;
      },
      readyMs);
}

ResidentVantry::~ResidentVantry() {
  if (Running()) {
    Command(kMenuExit);
    if (!PumpUntil([this] { return !Running(); }, 8000)) ::TerminateProcess(process_.hProcess, 1);
  }
  if (process_.hProcess != nullptr) ::CloseHandle(process_.hProcess);
  if (process_.hThread != nullptr) ::CloseHandle(process_.hThread);
}

bool ResidentVantry::Running() const {
  return process_.hProcess != nullptr && ::WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT;
}

void ResidentVantry::Kill() {
  ::TerminateProcess(process_.hProcess, 1);
  ::WaitForSingleObject(process_.hProcess, 5000);
}

void ResidentVantry::Command(UINT id) { ::PostMessageW(dialog_, WM_COMMAND, id, 0); }

// lParam WM_LBUTTONUP is what a tray icon notification carries for a left-button release, and
// wParam is 1.
void ResidentVantry::TrayLeftClick() { ::PostMessageW(dialog_, kTrayMessage, 1, WM_LBUTTONUP); }

HWND ResidentVantry::OpenScreenSettings(const std::wstring& caption) {
  TrayLeftClick();
  HWND dialog = WaitForWindow(pid(), caption, kConfigList);
  // The extra 300 ms of pumping comes before the handle is returned to the test.
  PumpFor(300);
  return dialog;
}

bool ResidentVantry::AddNamed(HWND screenSettings, const std::wstring& name, const std::wstring& nameCaption) {
  Click(screenSettings, kAddConfig);
  HWND nameDialog = WaitForWindow(pid(), nameCaption, kNameEdit);
  if (!E2E_CHECK_THAT(nameDialog != nullptr, "the name dialog opened, its caption \"%s\" in UTF-16",
                      Narrow(nameCaption).c_str())) {
    return false;
  }
  ::SendMessageW(::GetDlgItem(nameDialog, kNameEdit), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(name.c_str()));
  Click(nameDialog, IDOK);
  const bool closed = E2E_CHECK_THAT(WaitGone(nameDialog), "the name dialog closed on OK");
  PumpFor(300);
  return closed;
}

// With 2 monitors the caption is ×2 Vantry.
std::wstring ResidentVantry::KeyDialogCaption() const { return L"\x00D7" + std::to_wstring(monitors_) + L" Vantry"; }

HWND ResidentVantry::OpenKeyDialog() {
  Command(kMenuKeySettings);
  return WaitForWindow(pid(), KeyDialogCaption(), kCommandCombo);
}

}  // namespace e2e
