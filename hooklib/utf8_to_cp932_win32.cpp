// Through UTF-16 with code page 932 named, never CP_ACP: on a system whose
// ANSI code page is another (or UTF-8), the library's texts are still CP932.
#include "hooklib/utf8_to_cp932.h"

#include <climits>
#include <vector>

#include "platform/win_types.h"

namespace vantry {
namespace {

constexpr UINT kCodePage932 = 932;

}  // namespace

bool Utf8ToCp932(const std::string& utf8, std::string* cp932, bool* lossy) {
  if (utf8.empty()) {
    cp932->clear();
    if (lossy) *lossy = false;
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
  // No best fit: a character code page 932 lacks becomes '?' and is noticed.
  constexpr DWORD kFlags = WC_NO_BEST_FIT_CHARS;
  const int length = ::WideCharToMultiByte(kCodePage932, kFlags, wide.data(), units, nullptr, 0, nullptr, nullptr);
  if (length <= 0) return false;
  std::string converted(static_cast<std::size_t>(length), '\0');
  BOOL usedDefault = FALSE;
  if (::WideCharToMultiByte(kCodePage932, kFlags, wide.data(), units, &converted[0], length, "?", &usedDefault) !=
      length) {
    return false;
  }
  cp932->swap(converted);
  if (lossy) *lossy = usedDefault != FALSE;
  return true;
}

}  // namespace vantry
