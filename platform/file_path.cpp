/*
 * Converts a FilePath to and from Shift_JIS through the text helpers, and to UTF-8 for the native
 * C library by hand.
 */
#include "platform/file_path.h"

#include "platform/wide_text.h"

namespace vantry {

std::string PathForUser(const FilePath& path) { return text::Cp932FromUtf16(path).bytes; }

FilePath PathFromCp932(std::string_view cp932) { return text::Utf16FromCp932(cp932); }

std::string NativePathBytes(const FilePath& path) {
  std::string bytes;
  for (std::size_t i = 0; i < path.size(); ++i) {
    char32_t c = path[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < path.size() && path[i + 1] >= 0xDC00 && path[i + 1] <= 0xDFFF) {
      // A high surrogate followed by a low one makes one code point: D83D DE00 gives 0x10000 +
      // (0x3D << 10) + 0x200 = 0x1F600.
      c = 0x10000 + ((c - 0xD800) << 10) + (path[++i] - 0xDC00);
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      c = 0xFFFD;  // a lone surrogate names no file
    }
    if (c < 0x80) {
      bytes += static_cast<char>(c);
    } else if (c < 0x800) {
      bytes += static_cast<char>(0xC0 | (c >> 6));
      bytes += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      bytes += static_cast<char>(0xE0 | (c >> 12));
      bytes += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      bytes += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      // Four bytes from 0x10000 up, so 0x1F600 becomes F0 9F 98 80; below 0x800 it takes two, as é
      // (0xE9) becomes C3 A9.
      bytes += static_cast<char>(0xF0 | (c >> 18));
      bytes += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      bytes += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      bytes += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return bytes;
}

}  // namespace vantry
