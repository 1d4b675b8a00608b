#include "app/shell_commands.h"

#include <cstring>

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

bool RunProgram(vantry::IShellServices& shell, const char* file, const char* parameters) {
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
  const bool launched = shell.ShellExecuteEx(&info);
  if (launched && info.hProcess != nullptr) shell.CloseHandle(info.hProcess);
  return launched;
}

void ShowForegroundWindow(vantry::IWindowServices& windows, HWND hwnd, int showCmd) {
  const LONG style = windows.GetWindowLong(hwnd, GWL_STYLE);
  if (showCmd == SW_SHOWMINIMIZED && (style & WS_MINIMIZEBOX) == 0) return;
  if (showCmd == SW_SHOWMAXIMIZED && (style & WS_MAXIMIZEBOX) == 0) return;

  WINDOWPLACEMENT placement;
  std::memset(&placement, 0, sizeof(placement));
  placement.length = sizeof(placement);
  // Writing back a placement that could not be read would move the window to 0,0.
  if (!windows.GetWindowPlacement(hwnd, &placement)) return;
  placement.showCmd = static_cast<UINT>(showCmd);
  windows.SetWindowPlacement(hwnd, placement);

  // Some window managers (Wine's for the windows of other processes) take the
  // positions of a placement but not its show state: then show it directly.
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
