/*
 * Reads and drives another process's list view through one 4096-byte block allocated in that
 * process for this object's lifetime. Text and Select write an LVITEMA at the block's start and
 * send its address. Text has the item text placed right after the record and reads it back. Count
 * and Selected need no block because the answer is the return value.
 */
#include "e2e/support/remote_list_view.h"

#include <commctrl.h>

#include <algorithm>

namespace e2e {

RemoteListView::RemoteListView(HANDLE process, HWND list) : process_(process), list_(list) {
  // If allocation fails memory_ stays null, and Text and Select then return without sending
  // anything.
  memory_ = static_cast<char*>(::VirtualAllocEx(process_, nullptr, kSize, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE));
}

RemoteListView::~RemoteListView() {
  if (memory_ != nullptr) ::VirtualFreeEx(process_, memory_, 0, MEM_RELEASE);
}

int RemoteListView::Count() const { return static_cast<int>(::SendMessageA(list_, LVM_GETITEMCOUNT, 0, 0)); }

int RemoteListView::Selected() const {
  return static_cast<int>(::SendMessageA(list_, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
}

std::string RemoteListView::Text(int item, int subItem) const {
  if (memory_ == nullptr) return "<no memory>";
  LVITEMA lv{};
  lv.iSubItem = subItem;
  lv.pszText = memory_ + sizeof(LVITEMA);
  // ANSI text is one byte per character, so the bytes after the record are also its capacity in
  // characters.
  lv.cchTextMax = kSize - sizeof(LVITEMA);
  ::WriteProcessMemory(process_, memory_, &lv, sizeof lv, nullptr);
  // The result is the number of characters copied, without the terminator, and exactly that many
  // bytes are read back.
  const LRESULT length = ::SendMessageA(list_, LVM_GETITEMTEXTA, item, reinterpret_cast<LPARAM>(memory_));
  std::string text(static_cast<std::size_t>(std::max<LRESULT>(length, 0)), '\0');
  if (length > 0) ::ReadProcessMemory(process_, memory_ + sizeof(LVITEMA), &text[0], text.size(), nullptr);
  return text;
}

std::vector<std::string> RemoteListView::Column(int subItem) const {
  std::vector<std::string> texts;
  // Count is asked again on every step, so rows added or removed meanwhile change how many are
  // read.
  for (int i = 0; i < Count(); ++i) texts.push_back(Text(i, subItem));
  return texts;
}

bool RemoteListView::Select(int item) const {
  if (memory_ == nullptr) return false;
  LVITEMA lv{};
  // The mask names which state bits to change and state gives their new values, so this row
  // becomes both selected and focused.
  lv.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
  lv.state = LVIS_SELECTED | LVIS_FOCUSED;
  ::WriteProcessMemory(process_, memory_, &lv, sizeof lv, nullptr);
  return ::SendMessageA(list_, LVM_SETITEMSTATE, item, reinterpret_cast<LPARAM>(memory_)) != 0;
}

}  // namespace e2e
