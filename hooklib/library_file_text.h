// The text of keymap.dat and command.tbl as the library works with it: code
// page 932 (Shift_JIS) bytes. The files are written in Shift_JIS, but an
// editor may have saved them as UTF-8 (Notepad does so by default, without a
// byte order mark); such a file is recognised and converted, so that its
// Japanese aliases and paths keep working, and the user is told.
//
// The rule: a file that begins with a UTF-8 byte order mark is UTF-8. Without
// the mark, a file is UTF-8 when its bytes are valid UTF-8, hold at least one
// multi-byte character, and every character exists in code page 932.
// Shift_JIS Japanese is almost never valid UTF-8: its common lead bytes
// (0x81-0x9F, hiragana, katakana, most kanji) are UTF-8 continuation bytes;
// the rare Shift_JIS text that is valid UTF-8 (half-width katakana pairs such
// as ﾃｽ) decodes to characters such as ý that code page 932 lacks, so it stays
// Shift_JIS. Anything else is Shift_JIS.
#pragma once

#include <cstddef>
#include <string>

// What reading one of the library's files found about its text.
struct FileTextReport {
  bool utf8Bom = false;  // began with a UTF-8 byte order mark: read as UTF-8
  bool utf8 = false;     // no mark, but UTF-8 by the rule above: read as UTF-8
  // The file's first line (from 1) that is neither Shift_JIS nor UTF-8; 0 when none.
  std::size_t unreadableLine = 0;
};

namespace vantry {

// The file's bytes as code page 932 text, by the rule above, and what the
// user must be told about them through `report` (may be null).
std::string LibraryFileText(const std::string& bytes, FileTextReport* report);

// True when every character of the bytes is valid Shift_JIS (code page 932):
// single bytes 0x00-0x7F and 0xA1-0xDF, or a lead byte with a trail byte in
// 0x40-0x7E or 0x80-0xFC.
bool IsShiftJisText(const char* text, std::size_t length);

}  // namespace vantry
