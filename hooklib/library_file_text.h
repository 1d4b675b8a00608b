// The text of keymap.dat and command.tbl as the library works with it: code
// page 932 (Shift_JIS) bytes. The files are written in Shift_JIS, but an
// editor may have saved them as UTF-8 (Notepad does so by default, without a
// byte order mark); such a file is recognised and converted, so that its
// Japanese aliases and paths keep working, and the user is told.
//
// The rule, which never misreads a file that Vantry or a Shift_JIS editor
// wrote: a file that begins with a UTF-8 byte order mark is UTF-8; a file
// whose bytes are all Shift_JIS (single bytes, or a lead byte with its trail
// byte) is Shift_JIS; a file that is not Shift_JIS but valid UTF-8 is UTF-8;
// anything else is Shift_JIS with the first line that is neither named.
// Shift_JIS is asked first because the two overlap: half-width katakana pairs
// such as ﾐｸ ﾎｱ ﾂｰ (D0 B8, CE B1, C2 B0) are also valid UTF-8 for и α °,
// characters that Shift_JIS has, and reading them as UTF-8 would change the
// user's text for good once the file is saved again. A Shift_JIS editor never
// writes anything but Shift_JIS, so such a file is always taken as written.
// The price: a UTF-8 file without the mark whose bytes happen to be Shift_JIS
// as well is read as Shift_JIS; its bytes are kept as they are (a save writes
// them back unchanged), and a program it names is not found and told. Japanese
// UTF-8 of more than a few characters is seldom Shift_JIS as well; when a
// file read as Shift_JIS is also valid UTF-8 with a character of three bytes
// or more (kana and kanji are), which real Shift_JIS text practically never
// is, the user is told that it may be UTF-8 and how to make it unambiguous.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

// What reading one of the library's files found about its text.
struct FileTextReport {
  bool utf8Bom = false;  // began with a UTF-8 byte order mark: read as UTF-8
  bool utf8 = false;     // no mark, but UTF-8 by the rule above: read as UTF-8
  // Read as Shift_JIS, but also valid UTF-8 with a character of three bytes
  // or more: probably UTF-8 saved without the mark.
  bool maybeUtf8 = false;
  // The file's first line (from 1) that is neither Shift_JIS nor UTF-8; 0 when none.
  std::size_t unreadableLine = 0;
  // Read as UTF-8: the lines (from 1, ascending) with a character that
  // Shift_JIS cannot hold; in the text such a character stands as '?', so
  // these lines must not be used as they read, nor written back.
  std::vector<std::size_t> unholdableLines;
  bool HoldsLine(std::size_t line) const;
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
