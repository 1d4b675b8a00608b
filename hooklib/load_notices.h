// What the library's start-up load of command.tbl and keymap.dat must tell
// the user. The library state keeps the notices until the program takes them
// (SA_takeLoadNotice): the library has no window to tell them on, and the
// program's tray icon only exists once the library has loaded its files.
// Texts in code page 932.
#pragma once

#include <string>
#include <vector>

#include "hooklib/key_code_map.h"

namespace vantry {

struct LoadNotice {
  std::string title;
  std::string text;
};

// The notices of one load, in the order the user should read them: a missing
// command.tbl, then for command.tbl and keymap.dat a file in UTF-8 and a line
// neither Shift_JIS nor UTF-8, then the line that stopped keymap.dat. Each
// finding is told once.
std::vector<LoadNotice> NoticesOfLoad(bool commandTableRead, const FileTextReport& commandTable,
                                      const KeymapLoadReport& keymap);

// Copies `text` into the caller's buffer of `size` bytes, cut at a character
// boundary to fit, always terminated (nothing for a size below 1).
void CopyTextCut(const std::string& text, char* buffer, int size);

}  // namespace vantry
