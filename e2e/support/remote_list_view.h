// A list view of another process (Vantry's dialogs) read and driven from the
// test: list-view messages carry pointers, which another process cannot
// read, so the structures and texts live in memory allocated inside it.
#pragma once

#include <windows.h>

#include <cstddef>
#include <string>
#include <vector>

namespace e2e {

class RemoteListView {
 public:
  RemoteListView(HANDLE process, HWND list);
  ~RemoteListView();
  RemoteListView(const RemoteListView&) = delete;
  RemoteListView& operator=(const RemoteListView&) = delete;

  int Count() const;
  // The selected row, or -1.
  int Selected() const;
  // The row's text in that column, as the list holds it (ANSI); "<no memory>"
  // when nothing could be allocated in the other process.
  std::string Text(int item, int subItem) const;
  std::vector<std::string> Column(int subItem) const;
  // Selects the row as a click would: only that row, with the focus.
  bool Select(int item) const;

 private:
  static constexpr std::size_t kSize = 4096;
  HANDLE process_;
  HWND list_;
  char* memory_ = nullptr;
};

}  // namespace e2e
