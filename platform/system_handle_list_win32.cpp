#include "platform/system_handle_list_win32.h"

#include <windows.h>

#include <algorithm>
#include <cstddef>
#include <vector>

namespace vantry {

namespace {

// SYSTEM_HANDLE_INFORMATION and its entries, which the SDK does not declare.
struct HandleEntry {
  ULONG ownerPid;
  BYTE objectType;
  BYTE flags;
  USHORT value;
  void* object;
  ULONG access;
};

struct HandleList {
  ULONG count;
  HandleEntry entries[1];
};

constexpr ULONG kSystemHandleInformation = 16;

}  // namespace

LONGLONG CountHandlesInSystemList() {
  using QuerySystem = LONG(WINAPI*)(ULONG, void*, ULONG, ULONG*);
  const auto query = reinterpret_cast<QuerySystem>(
      reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleA("ntdll.dll"), "NtQuerySystemInformation")));
  if (query == nullptr) return -1;
  const ULONG self = ::GetCurrentProcessId();
  std::vector<unsigned char> buffer(1 << 20);
  // The list may grow between the call that says how large it is and the
  // next: a few tries, each with room to spare.
  for (int attempt = 0; attempt < 4; ++attempt) {
    ULONG needed = 0;
    const LONG status = query(kSystemHandleInformation, buffer.data(), static_cast<ULONG>(buffer.size()), &needed);
    if (status == 0) {
      const HandleList* list = reinterpret_cast<const HandleList*>(buffer.data());
      const std::size_t fits = (buffer.size() - offsetof(HandleList, entries)) / sizeof(HandleEntry);
      LONGLONG count = 0;
      for (std::size_t i = 0; i < list->count && i < fits; ++i) {
        if (list->entries[i].ownerPid == self) ++count;
      }
      return count;
    }
    buffer.resize(std::max<std::size_t>(buffer.size() * 4, needed + 4096));
  }
  return -1;
}

}  // namespace vantry
