#include "app/shell_commands.h"

#include <cstring>

#include "monitors/placement.h"

namespace {

bool HasShowState(LONG style, int showCmd) {
  const bool minimized = (style & WS_MINIMIZE) != 0;
  const bool maximized = (style & WS_MAXIMIZE) != 0;
  switch (showCmd) {
    case SW_SHOWMINIMIZED:
      return minimized;
    case SW_SHOWMAXIMIZED:
      return maximized && !minimized;
    default:
      return !minimized && !maximized;
  }
}

}  // namespace

LaunchOutcome LaunchProgram(vantry::IShellServices& shell, const char* file, const char* parameters) {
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
  if (!shell.ShellExecuteEx(&info)) {
    outcome.result = LaunchOutcome::Result::kShellFailed;
    outcome.error = shell.LastError();
    return outcome;
  }
  if (info.hProcess != nullptr) shell.CloseHandle(info.hProcess);
  return outcome;
}

bool RunProgram(vantry::IShellServices& shell, const char* file, const char* parameters) {
  return LaunchProgram(shell, file, parameters).launched();
}

void ShowForegroundWindow(vantry::IWindowServices& windows, HWND hwnd, int showCmd) {
  const LONG style = windows.GetWindowLong(hwnd, GWL_STYLE);
  if (showCmd == SW_SHOWMINIMIZED && (style & WS_MINIMIZEBOX) == 0) return;
  if (showCmd == SW_SHOWMAXIMIZED && (style & WS_MAXIMIZEBOX) == 0) return;

  WINDOWPLACEMENT placement;
  // Writing back a placement that could not be read would move the window to
  // 0,0, and one that reports the window rectangle as the restore rectangle
  // (Wine, for another process's window) would lose the restore rectangle:
  // then the window is only shown in its new state.
  if (ReadTrustedPlacement(windows, hwnd, &placement)) {
    placement.showCmd = static_cast<UINT>(showCmd);
    windows.SetWindowPlacement(hwnd, placement);
  }

  // Some systems (Wine, for the windows of other processes) refuse the
  // placement or take its positions but not its show state: then show it directly.
  if (!HasShowState(windows.GetWindowLong(hwnd, GWL_STYLE), showCmd)) windows.ShowWindow(hwnd, showCmd);
}

BOOL AddTrayIcon(vantry::IShellServices& shell, NOTIFYICONDATAA* data, HWND hwnd, WORD iconId,
                 const char* tip, WORD callbackMessage) {
  std::memset(data, 0, sizeof(*data));
  data->cbSize = vantry::kNotifyIconDataSize;
  data->hWnd = hwnd;
  data->uID = 1;
  data->uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
  // A shared resource icon: the shell copies it, and it is never destroyed.
  data->hIcon = shell.LoadIcon(iconId);
  data->uCallbackMessage = callbackMessage;
  std::strncpy(data->szTip, tip, sizeof(data->szTip) - 1);
  shell.NotifyIcon(NIM_ADD, data);
  return TRUE;
}

BOOL RemoveTrayIcon(vantry::IShellServices& shell, NOTIFYICONDATAA* data) {
  return shell.NotifyIcon(NIM_DELETE, data) ? TRUE : FALSE;
}
