#include "hooklib/ansi_text.h"

#include <climits>
#include <vector>

#include "platform/wide_text.h"
#include "platform/win_types.h"

namespace vantry {

bool Utf8ToCp932(const std::string& utf8, std::string* cp932) {
  if (utf8.empty()) {
    cp932->clear();
    return true;
  }
  if (utf8.size() > static_cast<std::size_t>(INT_MAX)) return false;
  const int bytes = static_cast<int>(utf8.size());
  const int units = ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), bytes, nullptr, 0);
  if (units <= 0) return false;
  std::vector<wchar_t> wide(static_cast<std::size_t>(units));
  if (::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), bytes, wide.data(), units) != units) {
    return false;
  }
  // Code page 932 itself, not the ANSI one: on a system set to UTF-8 or to a
  // Western code page the Japanese texts must still become Shift_JIS.
  text::Cp932Text converted = text::Cp932FromUtf16(std::u16string(wide.begin(), wide.end()));
  cp932->swap(converted.bytes);
  return true;
}

}  // namespace vantry
