#include "platform/wide_text.h"

#include "platform/cp932.h"

namespace vantry::text {
namespace {

// Bytes that code page 932 gives no character of its own: 0x80, 0xA0 and
// 0xFD-0xFF. Decided here rather than by the system, whose tables map some of
// them to private-use characters, so both builds read them alike.
bool IsStrayByte(unsigned char c) { return c == 0x80 || c == 0xA0 || c >= 0xFD; }

// A byte that may follow a lead byte.
bool IsTrailByte(unsigned char c) { return (c >= 0x40 && c <= 0x7E) || (c >= 0x80 && c <= 0xFC); }

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

bool HasStrayByte(std::string_view bytes) {
  for (char c : bytes) {
    if (IsStrayByte(static_cast<unsigned char>(c))) return true;
  }
  return false;
}

// One character at a time, for a text the system would not take whole.
std::u16string DecodeByCharacter(std::string_view cp932) {
  std::u16string out;
  std::u16string one;
  std::size_t i = 0;
  while (i < cp932.size()) {
    const auto c = static_cast<unsigned char>(cp932[i]);
    std::size_t length = 1;
    if (cp932::IsLeadByte(c)) {
      if (i + 1 >= cp932.size() || !IsTrailByte(static_cast<unsigned char>(cp932[i + 1]))) {
        out += kUndecodable;
        i += 1;
        continue;
      }
      length = 2;
    } else if (IsStrayByte(c)) {
      out += kUndecodable;
      i += 1;
      continue;
    }
    one.clear();
    if (detail::DecodeCp932Exactly(cp932.substr(i, length), &one)) {
      out += one;
    } else {
      out += kUndecodable;
    }
    i += length;
  }
  return out;
}

Cp932Text EncodeByCharacter(std::u16string_view text) {
  Cp932Text result;
  std::string one;
  std::size_t i = 0;
  while (i < text.size()) {
    std::size_t length = 1;
    if (IsHighSurrogate(text[i]) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) length = 2;
    one.clear();
    const bool lone = length == 1 && (IsHighSurrogate(text[i]) || IsLowSurrogate(text[i]));
    if (!lone && detail::EncodeCp932Exactly(text.substr(i, length), &one)) {
      result.bytes += one;
    } else {
      result.bytes += kUnencodable;
      ++result.replaced;
    }
    i += length;
  }
  return result;
}

}  // namespace

std::u16string Utf16FromCp932(std::string_view cp932) {
  std::u16string whole;
  if (cp932.empty()) return whole;
  if (!HasStrayByte(cp932) && detail::DecodeCp932Exactly(cp932, &whole)) return whole;
  return DecodeByCharacter(cp932);
}

Cp932Text Cp932FromUtf16(std::u16string_view text) {
  Cp932Text result;
  if (text.empty()) return result;
  if (detail::EncodeCp932Exactly(text, &result.bytes)) return result;
  return EncodeByCharacter(text);
}

}  // namespace vantry::text
