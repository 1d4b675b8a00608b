#include "hooklib/ansi_text.h"

#include <climits>
#include <vector>

#include "platform/win_types.h"

namespace vantry {

bool Utf8ToAnsi(const std::string& utf8, std::string* ansi) {
  if (utf8.empty()) {
    ansi->clear();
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
  const int length = ::WideCharToMultiByte(CP_ACP, 0, wide.data(), units, nullptr, 0, nullptr, nullptr);
  if (length <= 0) return false;
  std::string converted(static_cast<std::size_t>(length), '\0');
  if (::WideCharToMultiByte(CP_ACP, 0, wide.data(), units, &converted[0], length, nullptr, nullptr) != length) {
    return false;
  }
  ansi->swap(converted);
  return true;
}

}  // namespace vantry
