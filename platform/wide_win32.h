// The wide strings that the W functions take, from and to the logic's
// Shift_JIS bytes (Windows build only).
#pragma once

#include <windows.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/wide_text.h"

namespace vantry {

inline std::wstring Wide(std::string_view cp932) {
  const std::u16string utf16 = text::Utf16FromCp932(cp932);
  return std::wstring(utf16.begin(), utf16.end());
}

// Characters that Shift_JIS cannot hold come back as '?'.
inline std::string Cp932(std::wstring_view wide) {
  return text::Cp932FromUtf16(std::u16string(wide.begin(), wide.end())).bytes;
}

// Copies into a fixed field of `capacity` characters, cut short where needed
// (never between the two halves of a surrogate pair) and always terminated.
inline void CopyWide(std::string_view cp932, wchar_t* field, std::size_t capacity) {
  if (capacity == 0) return;
  const std::wstring wide = Wide(cp932);
  std::size_t length = wide.size() < capacity ? wide.size() : capacity - 1;
  if (length > 0 && length < wide.size() && wide[length - 1] >= 0xD800 && wide[length - 1] <= 0xDBFF) --length;
  wide.copy(field, length);
  field[length] = L'\0';
}

// A window's text, however long, in Shift_JIS; empty for no window.
inline std::string WindowText(HWND hwnd) {
  if (hwnd == nullptr) return std::string();
  const int length = ::GetWindowTextLengthW(hwnd);
  if (length <= 0) return std::string();
  std::vector<wchar_t> buffer(static_cast<std::size_t>(length) + 1);
  const int got = ::GetWindowTextW(hwnd, buffer.data(), static_cast<int>(buffer.size()));
  return Cp932(std::wstring_view(buffer.data(), got > 0 ? static_cast<std::size_t>(got) : 0));
}

}  // namespace vantry
