// The system's own code page 932 tables, named explicitly: never CP_ACP.
#include <windows.h>

#include <climits>

#include "platform/wide_text.h"

namespace vantry::text::detail {
namespace {
constexpr UINT kShiftJis = 932;
// The reinterpret_casts between char16_t and wchar_t buffers below rely on this.
static_assert(sizeof(wchar_t) == sizeof(char16_t), "UTF-16 code units");
}  // namespace

bool DecodeCp932Exactly(std::string_view cp932, std::u16string* out) {
  // MultiByteToWideChar takes an int length, so a longer text is refused rather than cut short.
  if (cp932.size() > static_cast<std::size_t>(INT_MAX)) return false;
  const int inLength = static_cast<int>(cp932.size());
  // The first call, with no buffer, only measures. MB_ERR_INVALID_CHARS makes any invalid byte
  // fail the whole call, which is what keeps the conversion all or nothing.
  const int length = ::MultiByteToWideChar(kShiftJis, MB_ERR_INVALID_CHARS, cp932.data(), inLength, nullptr, 0);
  if (length <= 0) return false;
  out->resize(static_cast<std::size_t>(length));
  return ::MultiByteToWideChar(kShiftJis, MB_ERR_INVALID_CHARS, cp932.data(), inLength,
                               reinterpret_cast<wchar_t*>(&(*out)[0]), length) == length;
}

bool EncodeCp932Exactly(std::u16string_view text, std::string* out) {
  if (text.size() > static_cast<std::size_t>(INT_MAX)) return false;
  const auto* wide = reinterpret_cast<const wchar_t*>(text.data());
  const int inLength = static_cast<int>(text.size());
  // No best fit: "é" must not quietly turn into "e".
  BOOL usedDefault = FALSE;
  const int length = ::WideCharToMultiByte(kShiftJis, WC_NO_BEST_FIT_CHARS, wide, inLength, nullptr, 0, nullptr,
                                           &usedDefault);
  // usedDefault reports any character that was replaced by the default character, and such a text
  // fails.
  if (length <= 0 || usedDefault) return false;
  out->resize(static_cast<std::size_t>(length));
  usedDefault = FALSE;
  const int got = ::WideCharToMultiByte(kShiftJis, WC_NO_BEST_FIT_CHARS, wide, inLength, &(*out)[0], length,
                                        nullptr, &usedDefault);
  // The second call must produce exactly the measured length with no default character used.
  return got == length && !usedDefault;
}

}  // namespace vantry::text::detail
