// Text between the files' code page 932 (Shift_JIS) and UTF-16, the form the
// wide Win32 functions take. The logic keeps its Shift_JIS bytes; whatever
// shows or reads user text converts through here with code page 932 itself,
// never with the system's ANSI code page, so that a Japanese text looks the
// same on a Japanese Windows, on one set to UTF-8 (65001) and on an English one.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vantry::text {

// What stands for bytes that are no Shift_JIS character.
constexpr char16_t kUndecodable = u'\uFFFD';
// What stands for a character that Shift_JIS cannot hold.
constexpr char kUnencodable = '?';

// Shift_JIS to UTF-16. Every byte that is no character of code page 932 becomes
// one U+FFFD: a stray byte (0x80, 0xA0, 0xFD-0xFF), a lead byte at the end or
// before a byte that cannot follow it (that next byte is then read on its own,
// so "\x81" "A" is U+FFFD 'A'), and a well-formed pair that the code page does
// not define (the pair is one U+FFFD). A trail byte 0x5C belongs to its
// character ("表" is 0x95 0x5C), it is no backslash.
std::u16string Utf16FromCp932(std::string_view cp932);

struct Cp932Text {
  std::string bytes;
  // How many characters could not be held and became '?'.
  std::size_t replaced = 0;
};

// UTF-16 to Shift_JIS. A character that code page 932 cannot hold (an emoji,
// "ẞ", "é") becomes one '?' (a surrogate pair is one character; a lone
// surrogate is one '?' too); nothing is mapped to a look-alike.
Cp932Text Cp932FromUtf16(std::u16string_view text);

namespace detail {
// The system's conversions, all or nothing: false when any part of the text
// cannot be converted exactly (the results are then unspecified).
bool DecodeCp932Exactly(std::string_view cp932, std::u16string* out);
bool EncodeCp932Exactly(std::u16string_view text, std::string* out);
}  // namespace detail

}  // namespace vantry::text
