// The small utilities shared by the readers of keymap.dat and command.tbl:
// lines with their comment rule, the comma tokenizer and quote stripping.
// Texts are code-page-932 bytes; every scanner steps over a double-byte
// character as one unit.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace vantry {

// Reads the next line from the bytes [pos, end) into `line` and advances `pos`
// past it; false (and `line` empty) when no line is left.
// - A line ends at a line feed or at the end of the data, whatever its length.
// - A line whose first byte is `comment` (0: no comment rule) is skipped.
// - The text is cut at the first CR, so CR LF and LF files give the same lines.
// - A NUL byte ends the line's text; the rest of that line is dropped.
bool ReadTextLine(const char*& pos, const char* end, std::string& line, char comment);

// Appends every non-comment line ("#") of the file to `lines`; false, with
// `lines` unchanged, when the file cannot be opened or read.
bool ReadTextLines(const std::string& path, std::vector<std::string>& lines);

// Copies the next field of `src` into `dst` (room for strlen(src) + 1 bytes):
// up to `separator` outside double quotes (quotes only count when
// `honourQuotes`), quote characters included. Returns the bytes consumed, the
// separator included; 0 for an empty source.
int GetToken(const char* src, char* dst, char separator, bool honourQuotes);
// The same over a std::string: the field goes to `field`.
std::size_t GetToken(const std::string& src, std::size_t start, std::string& field,
                     char separator, bool honourQuotes);

// The text without one pair of enclosing double quotes.
std::string StripQuotes(const std::string& text);

}  // namespace vantry
