/*
 * Shell actions through IShellServices: ShellComApartment pairs COM setup with its undo,
 * LaunchProgram checks lengths before handing a filled SHELLEXECUTEINFOA to the shell, RunProgram
 * reduces its outcome to a bool, and the tray pair adds and deletes one icon record.
 */
#include "app/shell_commands.h"

#include <cstring>

namespace vantry {

ShellComApartment::ShellComApartment(IShellServices& shell)
    : shell_(shell), initialized_(false) {
  const HRESULT result = shell_.InitializeCom(COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
  // S_FALSE means COM was already set up in this model on the thread and still needs its own undo;
  // any failure leaves initialized_ false, so nothing is undone.
  initialized_ = result == S_OK || result == S_FALSE;
}

ShellComApartment::~ShellComApartment() {
  if (initialized_) shell_.UninitializeCom();
}

LaunchOutcome LaunchProgram(IShellServices& shell, const char* file, const char* parameters) {
  LaunchOutcome outcome;
  const std::size_t fileBytes = std::strlen(file);
  const std::size_t parameterBytes = std::strlen(parameters);
  if (fileBytes > kMaxLaunchFileBytes) {
    outcome.result = LaunchOutcome::Result::kFileTooLong;
    return outcome;
  }
  // "file" parameters and the terminator.
  if (parameterBytes > kMaxLaunchCommandLine - (fileBytes + 4)) {
    outcome.result = LaunchOutcome::Result::kCommandLineTooLong;
    return outcome;
  }

  SHELLEXECUTEINFOA info;
  std::memset(&info, 0, sizeof(info));
  info.cbSize = sizeof(info);
  info.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_FLAG_NO_UI;
  info.hwnd = nullptr;
  info.lpVerb = "open";
  info.lpFile = file;
  info.lpParameters = parameters;
  info.lpDirectory = nullptr;
  info.nShow = SW_SHOWNORMAL;
  if (!shell.LaunchWithShell(&info)) {
    outcome.result = LaunchOutcome::Result::kShellFailed;
    outcome.error = shell.LastError();
    return outcome;
  }
  // The handle that SEE_MASK_NOCLOSEPROCESS asks for is closed at once; nothing waits on the
  // program.
  if (info.hProcess != nullptr) shell.CloseHandle(info.hProcess);
  return outcome;
}

bool RunProgram(IShellServices& shell, const char* file, const char* parameters) {
  return LaunchProgram(shell, file, parameters).launched();
}

BOOL AddTrayIcon(IShellServices& shell, NOTIFYICONDATAA* data, HWND hwnd, WORD iconId,
                 const char* tip, WORD callbackMessage, bool* taken) {
  std::memset(data, 0, sizeof(*data));
  data->cbSize = kNotifyIconDataSize;
  data->hWnd = hwnd;
  data->uID = 1;
  data->uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
  // A shared resource icon: the shell copies it, and it is never destroyed.
  data->hIcon = shell.LoadProgramIcon(iconId);
  data->uCallbackMessage = callbackMessage;
  std::strncpy(data->szTip, tip, sizeof(data->szTip) - 1);
  const bool added = shell.NotifyIcon(NIM_ADD, data);
  if (taken != nullptr) *taken = added;
  // Whether the shell took the icon reaches the caller only through taken.
  return TRUE;
}

BOOL RemoveTrayIcon(IShellServices& shell, NOTIFYICONDATAA* data) {
  return shell.NotifyIcon(NIM_DELETE, data) ? TRUE : FALSE;
}

}  // namespace vantry
