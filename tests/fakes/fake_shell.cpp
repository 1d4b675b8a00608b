#include "tests/fakes/fake_shell.h"

namespace vantry {

void FakeShell::Log(const std::string& entry) {
  if (log != nullptr) log->push_back(entry);
}

bool FakeShell::NotifyIcon(DWORD message, NOTIFYICONDATAA* data) {
  trayCalls.push_back({message, *data});
  Log(message == NIM_ADD      ? "Shell_NotifyIcon(NIM_ADD)"
      : message == NIM_DELETE ? "Shell_NotifyIcon(NIM_DELETE)"
      : message == NIM_MODIFY ? "Shell_NotifyIcon(NIM_MODIFY)"
                              : "Shell_NotifyIcon");
  return notifySucceeds;
}

bool FakeShell::ShellExecuteEx(SHELLEXECUTEINFOA* info) {
  Launch launch{*info, info->lpVerb ? info->lpVerb : "", info->lpFile ? info->lpFile : "",
                info->lpParameters ? info->lpParameters : "", info->lpDirectory != nullptr};
  launches.push_back(launch);
  Log("ShellExecuteEx(" + launch.file + "|" + launch.parameters + ")");
  info->hProcess = (launchSucceeds && launchReportsProcess) ? ProcessHandle() : nullptr;
  return launchSucceeds;
}

DWORD FakeShell::LastError() { return launchSucceeds ? 0 : launchError; }

std::vector<std::pair<std::string, std::string>> FakeShell::Balloons() const {
  std::vector<std::pair<std::string, std::string>> balloons;
  for (const TrayCall& call : trayCalls) {
    if (call.message == NIM_MODIFY && (call.data.uFlags & NIF_INFO) != 0) {
      balloons.emplace_back(call.data.szInfoTitle, call.data.szInfo);
    }
  }
  return balloons;
}

void FakeShell::CloseHandle(HANDLE handle) {
  closedHandles.push_back(handle);
  Log("CloseHandle");
}

HICON FakeShell::LoadIcon(int resourceId) {
  loadedIcons.push_back(resourceId);
  return IconHandle(resourceId);
}

}  // namespace vantry
