/*
 * Reads text lines from a byte buffer or a file, and splits code page 932 text into fields at a
 * separator. FieldEnd steps over whole characters, so a trail byte equal to the separator or a
 * quote never ends a field.
 */
#include "hooklib/text_utils.h"

#include <cstring>

#include "platform/cp932.h"
#include "platform/file_bytes.h"

namespace vantry {

namespace {

// Where the line's text ends: at its first CR or NUL. Neither can be the second
// byte of a double-byte character, so no double-byte scan is needed here.
const char* TextEnd(const char* begin, const char* end) {
  for (const char* p = begin; p != end; ++p) {
    if (*p == '\r' || *p == '\0') return p;
  }
  return end;
}

}  // namespace

// Advances pos past the line's '\n' and returns false only once pos reaches end. An empty line is
// returned, but a line opening with `comment` is skipped. Example: "a\r\n#x\nb" with '#' gives
// "a", then "b", then false.
bool ReadTextLine(const char*& pos, const char* end, std::string& line, char comment) {
  line.clear();
  while (pos < end) {
    const char* begin = pos;
    const void* feed = std::memchr(begin, '\n', static_cast<std::size_t>(end - begin));
    const char* lineEnd = feed ? static_cast<const char*>(feed) : end;
    pos = feed ? lineEnd + 1 : end;
    if (comment != '\0' && begin != lineEnd && *begin == comment) continue;
    line.assign(begin, TextEnd(begin, lineEnd));
    return true;
  }
  return false;
}

// Appends to `lines` without clearing them; false only when the file cannot be read.
bool ReadTextLines(const std::string& path, std::vector<std::string>& lines) {
  std::string bytes;
  if (!ReadFileBytes(path, bytes)) return false;
  const char* pos = bytes.data();
  const char* end = pos + bytes.size();
  std::string line;
  while (ReadTextLine(pos, end, line, '#')) lines.push_back(line);
  return true;
}

namespace {

// The end of the field that starts at src[start]: the position of the separator
// that ends it, or `length`.
std::size_t FieldEnd(const char* src, std::size_t start, std::size_t length, char separator,
                     bool honourQuotes) {
  bool insideQuotes = false;
  std::size_t i = start;
  while (i < length) {
    const std::size_t charLength = cp932::CharLength(src, i, length);
    if (charLength == 1 && !cp932::IsLeadByte(src[i])) {
      if (honourQuotes && src[i] == '"') {
        // Inside quotes the separator does not end the field.
        insideQuotes = !insideQuotes;
      } else if (!insideQuotes && src[i] == separator) {
        return i;
      }
    }
    i += charLength;
  }
  return length;
}

}  // namespace

int GetToken(const char* src, char* dst, char separator, bool honourQuotes) {
  dst[0] = '\0';
  const std::size_t length = std::strlen(src);
  if (length == 0) return 0;
  const std::size_t stop = FieldEnd(src, 0, length, separator, honourQuotes);
  std::memcpy(dst, src, stop);
  dst[stop] = '\0';
  // Returns the bytes consumed, separator included: "ab,cd" with ',' copies "ab" and returns 3,
  // while "ab" returns 2. dst must hold the field and its terminator.
  return static_cast<int>(stop < length ? stop + 1 : length);
}

std::size_t GetToken(const std::string& src, std::size_t start, std::string& field,
                     char separator, bool honourQuotes) {
  field.clear();
  if (start >= src.size()) return 0;
  const std::size_t stop = FieldEnd(src.data(), start, src.size(), separator, honourQuotes);
  field.assign(src, start, stop - start);
  // Counted from start: src "x,y" from 2 gives "y" and returns 1.
  return stop < src.size() ? stop - start + 1 : src.size() - start;
}

std::string StripQuotes(const std::string& text) {
  if (text.empty() || text.front() != '"') return text;
  // Quotes are removed only when they both open and close the text: two quotes alone give an empty
  // string, and a lone or unclosed quote comes back unchanged.
  if (text.size() > 2 && text.back() == '"') return text.substr(1, text.size() - 2);
  if (text.size() == 2 && text[1] == '"') return std::string();
  return text;
}

}  // namespace vantry
