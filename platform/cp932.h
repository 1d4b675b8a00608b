// The one classifier of code page 932 (Shift_JIS) that every double-byte scan
// uses, in both builds, so that they behave the same everywhere.
#pragma once

#include <cstddef>

namespace vantry::cp932 {

// A lead byte starts a two-byte character.
constexpr bool IsLeadByte(unsigned char c) noexcept {
  return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}
constexpr bool IsLeadByte(char c) noexcept { return IsLeadByte(static_cast<unsigned char>(c)); }

// Length in bytes of the character starting at text[i] within a text of `length` bytes:
// 2 for a lead byte followed by another byte, otherwise 1 (a lead byte at the
// very end stands alone and is never read past).
constexpr std::size_t CharLength(const char* text, std::size_t i, std::size_t length) noexcept {
  return (IsLeadByte(text[i]) && i + 1 < length) ? 2 : 1;
}

// The longest prefix of text[0, length) of at most `limit` bytes that ends on
// a character boundary, so a text cut to fit a fixed field never ends in half
// a double-byte character.
constexpr std::size_t FitLength(const char* text, std::size_t length, std::size_t limit) noexcept {
  std::size_t i = 0;
  while (i < length) {
    const std::size_t next = i + CharLength(text, i, length);
    if (next > limit) break;
    i = next;
  }
  return i;
}

}  // namespace vantry::cp932
