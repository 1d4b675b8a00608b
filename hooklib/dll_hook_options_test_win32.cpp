// The test build of Keyhold.dll only: the end-to-end tests have the hook
// dropped behind the watchdog's back by starting the program with
// KEYHOLD_TEST_DROP_HOOK_MS set to a delay; the soak run names a channel in
// KEYHOLD_TEST_BENCH through which it drops the hook whenever it wants and
// reads the process's figures (hooklib/keyhold_test_bench.h).
#include <windows.h>
#include <psapi.h>
#include <tlhelp32.h>
#include <winternl.h>

#include <cstddef>
#include <cstdlib>

#include "hooklib/dll_hook_options.h"
#include "hooklib/keyhold_test_bench.h"
#include "platform/system_handle_list_win32.h"

namespace vantry {

namespace {

using keyhold_test_bench::Figures;
using keyhold_test_bench::Shared;

LONGLONG CountThreadsOfThisProcess() {
  const HANDLE snapshot = ::CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return -1;
  const DWORD self = ::GetCurrentProcessId();
  LONGLONG count = 0;
  THREADENTRY32 entry{};
  entry.dwSize = sizeof entry;
  for (BOOL more = ::Thread32First(snapshot, &entry); more; more = ::Thread32Next(snapshot, &entry)) {
    if (entry.th32OwnerProcessID == self) ++count;
  }
  ::CloseHandle(snapshot);
  return count;
}

BOOL CALLBACK CountChild(HWND, LPARAM count) {
  ++*reinterpret_cast<LONGLONG*>(count);
  return TRUE;
}

BOOL CALLBACK CountWindowOfThisProcess(HWND hwnd, LPARAM count) {
  DWORD owner = 0;
  ::GetWindowThreadProcessId(hwnd, &owner);
  if (owner == ::GetCurrentProcessId()) {
    ++*reinterpret_cast<LONGLONG*>(count);
    ::EnumChildWindows(hwnd, CountChild, count);
  }
  return TRUE;
}

// Wine answers GetGuiResources with 0. Its GDI objects are entries of the
// process's own handle table, which the PEB points to as Windows' does
// (GdiSharedHandleTable, at 0xF8 in a 64-bit PEB): 65,536 entries of 24
// bytes, the type byte at 14 being 0 in a free one. Read only under Wine.
LONGLONG CountGdiEntriesUnderWine() {
  const HMODULE ntdll = ::GetModuleHandleA("ntdll.dll");
  if (::GetProcAddress(ntdll, "wine_get_version") == nullptr) return -1;
#ifdef _WIN64
  using QueryProcess = LONG(WINAPI*)(HANDLE, PROCESSINFOCLASS, void*, ULONG, ULONG*);
  const auto query =
      reinterpret_cast<QueryProcess>(reinterpret_cast<void*>(::GetProcAddress(ntdll, "NtQueryInformationProcess")));
  PROCESS_BASIC_INFORMATION basic{};
  if (query == nullptr || query(::GetCurrentProcess(), ProcessBasicInformation, &basic, sizeof basic, nullptr) != 0)
    return -1;
  const char* peb = reinterpret_cast<const char*>(basic.PebBaseAddress);
  const unsigned char* table = *reinterpret_cast<const unsigned char* const*>(peb + 0xF8);
  if (table == nullptr) return -1;
  LONGLONG count = 0;
  for (std::size_t i = 0; i < 0x10000; ++i) {
    if (table[i * 24 + 14] != 0) ++count;
  }
  return count;
#else
  return -1;
#endif
}

Figures ReadFigures() {
  Figures figures;
  const HANDLE self = ::GetCurrentProcess();
  DWORD handles = 0;
  if (::GetProcessHandleCount(self, &handles)) figures.handles = handles;
  if (figures.handles <= 0) figures.handles = CountHandlesInSystemList();
  figures.userObjects = ::GetGuiResources(self, GR_USEROBJECTS);
  figures.gdiObjects = ::GetGuiResources(self, GR_GDIOBJECTS);
  if (figures.gdiObjects == 0) figures.gdiObjects = CountGdiEntriesUnderWine();
  PROCESS_MEMORY_COUNTERS_EX memory{};
  memory.cb = sizeof memory;
  if (::K32GetProcessMemoryInfo(self, reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&memory), sizeof memory)) {
    figures.privateBytes = static_cast<LONGLONG>(memory.PrivateUsage);
    figures.workingSet = static_cast<LONGLONG>(memory.WorkingSetSize);
  }
  figures.threads = CountThreadsOfThisProcess();
  LONGLONG windows = 0;
  ::EnumWindows(CountWindowOfThisProcess, reinterpret_cast<LPARAM>(&windows));
  figures.windows = windows;
  return figures;
}

// The channel's memory, mapped for the life of the process (one handle that
// every reading counts alike); nullptr without a channel.
Shared* BenchChannel() {
  static Shared* const shared = [] () -> Shared* {
    char name[128] = {};
    const DWORD length = ::GetEnvironmentVariableA(keyhold_test_bench::kSwitch, name, sizeof(name));
    if (length == 0 || length >= sizeof(name)) return nullptr;
    const HANDLE mapping = ::OpenFileMappingA(FILE_MAP_ALL_ACCESS, FALSE, name);
    if (mapping == nullptr) return nullptr;
    return static_cast<Shared*>(::MapViewOfFile(mapping, FILE_MAP_ALL_ACCESS, 0, 0, sizeof(Shared)));
  }();
  return shared;
}

// On the hook's thread: the figures when asked, and true (drop the hook) while
// fewer drops were done than asked for, one a tick.
bool BenchTick() {
  Shared* shared = BenchChannel();
  const LONG figuresAsked = ::InterlockedCompareExchange(&shared->figuresRequests, 0, 0);
  if (figuresAsked != ::InterlockedCompareExchange(&shared->figuresAnswered, 0, 0)) {
    try {
      shared->figures = ReadFigures();
    } catch (...) {
      shared->figures = Figures();  // no exception leaves the library
    }
    ::InterlockedExchange(&shared->figuresAnswered, figuresAsked);
  }
  if (::InterlockedCompareExchange(&shared->dropsDone, 0, 0) ==
      ::InterlockedCompareExchange(&shared->dropRequests, 0, 0))
    return false;
  ::InterlockedIncrement(&shared->dropsDone);
  return true;
}

}  // namespace

HookThreadOptions DllHookOptions() {
  HookThreadOptions options;
  if (BenchChannel() != nullptr) {
    options.testTickMs = keyhold_test_bench::kTickMs;
    options.testTick = BenchTick;
  }
  char text[16] = {};
  const DWORD length = ::GetEnvironmentVariableA("KEYHOLD_TEST_DROP_HOOK_MS", text, sizeof(text));
  if (length == 0 || length >= sizeof(text)) return options;
  const unsigned long value = std::strtoul(text, nullptr, 10);
  if (value <= 600000) options.dropHookAfterMs = static_cast<UINT>(value);
  return options;
}

}  // namespace vantry
