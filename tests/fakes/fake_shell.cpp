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
  const auto refused = refuseNext.find(message);
  if (refused != refuseNext.end() && refused->second > 0) {
    --refused->second;
    return false;
  }
  return notifySucceeds;
}

bool FakeShell::LaunchWithShell(SHELLEXECUTEINFOA* info) {
  // "Because ShellExecuteEx can delegate execution to Shell extensions ... that
  // are activated using COM, COM should be initialized before ShellExecuteEx is
  // called" (learn.microsoft.com, "ShellExecuteExA function (shellapi.h)"): the
  // launch records which apartment it was asked from.
  const auto apartment = apartments_.find(std::this_thread::get_id());
  const long comFlags = apartment != apartments_.end() && apartment->second.count > 0
                            ? static_cast<long>(apartment->second.flags)
                            : kNoCom;
  Launch launch{*info, info->lpVerb ? info->lpVerb : "", info->lpFile ? info->lpFile : "",
                info->lpParameters ? info->lpParameters : "", info->lpDirectory != nullptr, comFlags};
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

// As "CoInitializeEx function (combaseapi.h)" documents: S_OK the first time
// on a thread, S_FALSE again in the same model (which also needs its
// CoUninitialize), RPC_E_CHANGED_MODE in the other model (nothing changes).
HRESULT FakeShell::InitializeCom(DWORD flags) {
  comInitializations.push_back(flags);
  Log("CoInitializeEx");
  Apartment& apartment = apartments_[std::this_thread::get_id()];
  const DWORD model = flags & COINIT_APARTMENTTHREADED;
  if (apartment.count > 0 && (apartment.flags & COINIT_APARTMENTTHREADED) != model) return RPC_E_CHANGED_MODE;
  if (apartment.count++ > 0) return S_FALSE;
  apartment.flags = flags;
  return S_OK;
}

void FakeShell::UninitializeCom() {
  Log("CoUninitialize");
  Apartment& apartment = apartments_[std::this_thread::get_id()];
  if (apartment.count > 0) --apartment.count;
}

int FakeShell::ComCountOnThisThread() const {
  const auto apartment = apartments_.find(std::this_thread::get_id());
  return apartment == apartments_.end() ? 0 : apartment->second.count;
}

HICON FakeShell::LoadProgramIcon(int resourceId) {
  loadedIcons.push_back(resourceId);
  return IconHandle(resourceId);
}

}  // namespace vantry
