// This process's handles as the system's handle list counts them (the soak's
// figure under Wine, whose GetProcessHandleCount answers 0): each handle
// opened counts once, whatever its kind, each one closed is gone from the
// count, and the handles of other processes never count.
#include <windows.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "e2e/support/checks.h"
#include "platform/system_handle_list_win32.h"

namespace {

using vantry::CountHandlesInSystemList;

// One kind of handle: how one is opened (nullptr when it could not be) and closed.
struct HandleKind {
  const char* name;
  std::function<void*()> open;
  std::function<void(void*)> close;
};

void* OpenEvent() { return ::CreateEventW(nullptr, TRUE, FALSE, nullptr); }

// Registry keys: the handles that Wine's display changes leave open.
void* OpenSoftwareKey() {
  HKEY key = nullptr;
  return ::RegOpenKeyExW(HKEY_CURRENT_USER, L"Software", 0, KEY_READ, &key) == ERROR_SUCCESS ? key : nullptr;
}

void* DuplicateOwnProcess() {
  HANDLE copy = nullptr;
  return ::DuplicateHandle(::GetCurrentProcess(), ::GetCurrentProcess(), ::GetCurrentProcess(), &copy, 0, FALSE,
                           DUPLICATE_SAME_ACCESS)
             ? copy
             : nullptr;
}

void CloseKernelHandle(void* handle) { ::CloseHandle(handle); }
void CloseKey(void* key) { ::RegCloseKey(static_cast<HKEY>(key)); }

void EachHandleCountsOnceAndIsGoneWhenClosed() {
  const HandleKind kinds[] = {
      {"event", OpenEvent, CloseKernelHandle},
      {"registry key", OpenSoftwareKey, CloseKey},
      {"duplicate of the process handle", DuplicateOwnProcess, CloseKernelHandle},
  };
  constexpr int kOpened = 7;
  for (const HandleKind& kind : kinds) {
    // Whatever the system opens on its first use of a kind stays out of the count.
    if (void* first = kind.open()) kind.close(first);
    const LONGLONG before = CountHandlesInSystemList();
    E2E_CHECK_THAT(before > 0, "%s: the list holds %lld handles of this process", kind.name, before);
    std::vector<void*> opened;
    for (int i = 0; i < kOpened; ++i) {
      if (void* handle = kind.open()) opened.push_back(handle);
    }
    E2E_CHECK_THAT(opened.size() == kOpened, "%s: %zu of %d opened", kind.name, opened.size(), kOpened);
    const LONGLONG withThem = CountHandlesInSystemList();
    for (void* handle : opened) kind.close(handle);
    const LONGLONG after = CountHandlesInSystemList();
    E2E_CHECK_THAT(withThem - before == static_cast<LONGLONG>(opened.size()),
                   "%s: %zu opened, the count went from %lld to %lld", kind.name, opened.size(), before, withThem);
    E2E_CHECK_THAT(after == before, "%s: all closed, the count is %lld, was %lld", kind.name, after, before);
  }
}

constexpr wchar_t kChildReady[] = L"Local\\VantrySystemHandleListChildReady";
constexpr int kChildHandles = 50;

// The child: many handles of its own, held until it is ended.
int HoldHandles() {
  std::vector<HANDLE> held;
  for (int i = 0; i < kChildHandles; ++i) held.push_back(::CreateEventW(nullptr, TRUE, FALSE, nullptr));
  const HANDLE ready = ::OpenEventW(EVENT_MODIFY_STATE, FALSE, kChildReady);
  if (ready == nullptr) return 1;
  ::SetEvent(ready);
  ::Sleep(30000);
  return 0;
}

void AnotherProcessesHandlesDoNotCount() {
  const HANDLE ready = ::CreateEventW(nullptr, TRUE, FALSE, kChildReady);
  wchar_t self[MAX_PATH] = L"";
  ::GetModuleFileNameW(nullptr, self, MAX_PATH);
  std::wstring command = L"\"" + std::wstring(self) + L"\" hold";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION child{};
  const LONGLONG before = CountHandlesInSystemList();
  if (ready == nullptr || !::CreateProcessW(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                                            &startup, &child)) {
    E2E_CHECK_THAT(false, "no child process could be started (error %lu)", ::GetLastError());
    return;
  }
  const bool childReady = ::WaitForSingleObject(ready, 10000) == WAIT_OBJECT_0;
  const LONGLONG whileItRuns = CountHandlesInSystemList();
  ::TerminateProcess(child.hProcess, 0);
  ::WaitForSingleObject(child.hProcess, 5000);
  ::CloseHandle(child.hThread);
  ::CloseHandle(child.hProcess);
  ::CloseHandle(ready);
  E2E_CHECK_THAT(childReady, "the child did not open its handles");
  // The child's process and thread handles are this process's own.
  E2E_CHECK_THAT(whileItRuns - before == 2, "with a child holding %d handles the count went from %lld to %lld",
                 kChildHandles, before, whileItRuns);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "hold") == 0) return HoldHandles();
  EachHandleCountsOnceAndIsGoneWhenClosed();
  AnotherProcessesHandlesDoNotCount();
  return e2e::ExitCode("system_handle_list_e2e");
}
