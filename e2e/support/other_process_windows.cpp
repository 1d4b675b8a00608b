/*
 * Finds another process's top-level windows and drives its dialogs. WindowsOf runs EnumWindows
 * with a Search record as the shared filter and result list, and WaitForWindow and WaitGone poll
 * while pumping this thread's messages. Click and TextOf act on a dialog's controls.
 * RemoteItemText reads a list-view cell by staging the LVITEMW and its text buffer inside the
 * target process.
 */
#include "e2e/support/other_process_windows.h"

#include <commctrl.h>

#include "e2e/support/message_pump.h"

namespace e2e {

namespace {

// `caption` points at the caller's string and is only valid during the WindowsOf call that fills
// `found`.
struct Search {
  DWORD process;
  const std::wstring* caption;
  int childId;
  std::vector<HWND> found;
};

BOOL CALLBACK ConsiderWindow(HWND hwnd, LPARAM lParam) {
  auto* search = reinterpret_cast<Search*>(lParam);
  DWORD owner = 0;
  ::GetWindowThreadProcessId(hwnd, &owner);
  if (owner != search->process || !::IsWindowVisible(hwnd)) return TRUE;
  // Read back wide: the caption must be the UTF-16 text itself.
  wchar_t caption[256] = L"";
  ::GetWindowTextW(hwnd, caption, 256);
  // An empty wanted caption matches any window. Captions are read into 256 characters, so longer
  // ones arrive cut short.
  if (!search->caption->empty() && *search->caption != caption) return TRUE;
  if (search->childId != 0 && ::GetDlgItem(hwnd, search->childId) == nullptr) return TRUE;
  search->found.push_back(hwnd);
  // Returning TRUE on every path keeps EnumWindows going, so every matching window is collected.
  return TRUE;
}

}  // namespace

std::vector<HWND> WindowsOf(DWORD process, const std::wstring& caption, int childId) {
  Search search{process, &caption, childId, {}};
  ::EnumWindows(&ConsiderWindow, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

HWND WaitForWindow(DWORD process, const std::wstring& caption, int childId, DWORD timeoutMs) {
  HWND hwnd = nullptr;
  PumpUntil(
      [&] {
        const std::vector<HWND> windows = WindowsOf(process, caption, childId);
        // Each poll enumerates afresh. After a timeout, hwnd holds the last result, which is
        // nullptr.
        hwnd = windows.empty() ? nullptr : windows.front();
        return hwnd != nullptr;
      },
      timeoutMs);
  return hwnd;
}

bool WaitGone(HWND hwnd, DWORD timeoutMs) { return PumpUntil([&] { return !::IsWindow(hwnd); }, timeoutMs); }

// Posting returns at once, without waiting for the dialog's handler. The LPARAM is the button's
// handle, as in a real BN_CLICKED notification.
void Click(HWND dialog, int id) {
  ::PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(dialog, id)));
}

std::wstring TextOf(HWND window, int id) {
  wchar_t text[2048] = L"";
  ::GetDlgItemTextW(window, id, text, 2048);
  // Text longer than 2047 characters comes back cut at the buffer.
  return text;
}

std::wstring RemoteItemText(HANDLE process, HWND list, int item, int subItem) {
  constexpr SIZE_T kSize = 4096;
  auto* memory = static_cast<char*>(::VirtualAllocEx(process, nullptr, kSize, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE));
  if (memory == nullptr) return L"<no memory>";
  LVITEMW record{};
  record.iSubItem = subItem;
  // The text buffer follows the record in the same block, so one allocation serves both.
  // cchTextMax counts the wide characters left after the record.
  record.pszText = reinterpret_cast<wchar_t*>(memory + sizeof record);
  record.cchTextMax = static_cast<int>((kSize - sizeof record) / sizeof(wchar_t));
  ::WriteProcessMemory(process, memory, &record, sizeof record, nullptr);
  // The result is the number of characters copied, without the terminator, and exactly that many
  // are read back.
  const LRESULT length = ::SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(memory));
  std::wstring text(static_cast<std::size_t>(length > 0 ? length : 0), L'\0');
  if (length > 0) {
    ::ReadProcessMemory(process, memory + sizeof record, &text[0], text.size() * sizeof(wchar_t), nullptr);
  }
  ::VirtualFreeEx(process, memory, 0, MEM_RELEASE);
  return text;
}

}  // namespace e2e
