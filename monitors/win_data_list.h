// The ordinary top-level windows of the desktop, collected in the system's
// order: the windows that "move all windows" moves.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/win_types.h"
#include "platform/window_services.h"

namespace vantry {

// One collected window: its handle and its title when it was collected.
struct CWinData {
  HWND m_hWnd = nullptr;
  std::string m_strTitle;
};

class CWinDataList {
 public:
  // The title buffer's size: at most 255 bytes of title are kept.
  static constexpr int kTitleBufferSize = 256;

  explicit CWinDataList(IWindowServices& windows) : windows_(windows) {}
  CWinDataList(const CWinDataList&) = delete;
  CWinDataList& operator=(const CWinDataList&) = delete;

  // Drops what the list held, collects the windows again and returns their number.
  int Refresh();
  int GetCount() const { return static_cast<int>(entries_.size()); }
  // The entry at an index from 0 to GetCount() - 1, or null outside that range.
  const CWinData* GetAt(int index) const;
  // Appends a window; the enumeration callback's way in.
  void Append(HWND hwnd, std::string title);

 private:
  IWindowServices& windows_;
  std::vector<std::unique_ptr<CWinData>> entries_;
};

// For a window already known to be visible and to have a readable
// rectangle: true when the all-windows move takes it (it is no tool window,
// is not owned by a visible window and is none of the shell's). For callers
// that walk the windows themselves and need no titles.
bool IsMovableVisibleWindow(IWindowServices& windows, HWND hwnd);

// Collects `hwnd` into *list unless it is a tool window, hidden, owned by a
// visible window, its rectangle cannot be read, or it is one of the shell's
// taskbar and desktop windows (tested in that order).
// Always returns true, so that the enumeration goes on.
bool EnumWindowCallback(IWindowServices& windows, HWND hwnd, CWinDataList* list);

}  // namespace vantry
