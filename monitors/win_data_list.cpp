#include "monitors/win_data_list.h"

#include <utility>

namespace vantry {

namespace {

// The taskbars and desktop of the Windows shell, and the tray window that
// Wine shows when it has no desktop of its own: part of the desktop, never
// moved with the windows on it.
bool IsShellWindowClass(const std::string& className) {
  static const char* const kShellClasses[] = {"Shell_TrayWnd", "Shell_SecondaryTrayWnd", "Progman", "WorkerW",
                                              "__winex11_standalone_tray"};
  for (const char* shellClass : kShellClasses) {
    if (className == shellClass) return true;
  }
  return false;
}

bool IsToolWindow(IWindowServices& windows, HWND hwnd) {
  return (windows.ReadWindowLong(hwnd, GWL_EXSTYLE) & WS_EX_TOOLWINDOW) != 0;
}

// An owned window travels with its owner; one whose owner is hidden stands alone.
bool IsOwnedByVisibleWindow(IWindowServices& windows, HWND hwnd) {
  const HWND owner = windows.GetOwner(hwnd);
  return owner != nullptr && windows.IsWindowVisible(owner);
}

}  // namespace

bool IsMovableVisibleWindow(IWindowServices& windows, HWND hwnd) {
  return !IsToolWindow(windows, hwnd) && !IsOwnedByVisibleWindow(windows, hwnd) &&
         !IsShellWindowClass(windows.GetWindowClassName(hwnd));
}

int CWinDataList::Refresh() {
  entries_.clear();
  windows_.EnumWindows([this](HWND hwnd) { return EnumWindowCallback(windows_, hwnd, this); });
  return GetCount();
}

const CWinData* CWinDataList::GetAt(int index) const {
  if (index < 0 || index >= GetCount()) return nullptr;
  return entries_[static_cast<std::size_t>(index)].get();
}

void CWinDataList::Append(HWND hwnd, std::string title) {
  auto entry = std::make_unique<CWinData>();
  entry->m_hWnd = hwnd;
  entry->m_strTitle = std::move(title);
  entries_.push_back(std::move(entry));
}

bool EnumWindowCallback(IWindowServices& windows, HWND hwnd, CWinDataList* list) {
  if (list == nullptr) return true;
  if (IsToolWindow(windows, hwnd)) return true;
  if (!windows.IsWindowVisible(hwnd)) return true;
  if (IsOwnedByVisibleWindow(windows, hwnd)) return true;
  RECT rect{};
  if (!windows.GetWindowRect(hwnd, &rect)) return true;
  if (IsShellWindowClass(windows.GetWindowClassName(hwnd))) return true;
  list->Append(hwnd, windows.GetWindowTitle(hwnd, CWinDataList::kTitleBufferSize));
  return true;
}

}  // namespace vantry
