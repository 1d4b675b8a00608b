/*
 * Copies UTF-16 text into ASCII one unit at a time, escaping each unit outside printable ASCII.
 */
#include "e2e/support/wide_text.h"

#include <cstdio>

namespace e2e {

std::string Narrow(const std::wstring& text) {
  std::string out;
  for (wchar_t c : text) {
    if (c >= 0x20 && c < 0x7F) {
      out += static_cast<char>(c);
    } else {
      char unit[12];
      std::snprintf(unit, sizeof unit, "\\u%04X", static_cast<unsigned>(c));
      out += unit;
    }
  }
  return out;
}

}  // namespace e2e
