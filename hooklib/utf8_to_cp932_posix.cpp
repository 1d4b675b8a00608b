// The native build converts with glibc's iconv, whose CP932 table is the one
// of Windows' code page 932.
#include "hooklib/utf8_to_cp932.h"

#include <iconv.h>

#include <cerrno>
#include <vector>

namespace vantry {
namespace {

// What Windows puts for a character code page 932 lacks.
constexpr char kDefaultChar = '?';

// The length of the UTF-8 sequence that starts with `lead`, 0 when it starts none.
std::size_t SequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

}  // namespace

bool Utf8ToCp932(const std::string& utf8, std::string* cp932, bool* lossy) {
  iconv_t converter = iconv_open("CP932", "UTF-8");
  if (converter == reinterpret_cast<iconv_t>(-1)) return false;
  std::string converted;
  std::vector<char> out(16);
  bool ok = true;
  bool substituted = false;
  for (std::size_t i = 0; i < utf8.size() && ok;) {
    const std::size_t length = SequenceLength(static_cast<unsigned char>(utf8[i]));
    if (length == 0 || i + length > utf8.size()) {
      ok = false;
      break;
    }
    char* in = const_cast<char*>(utf8.data() + i);
    std::size_t inLeft = length;
    char* outPtr = out.data();
    std::size_t outLeft = out.size();
    if (iconv(converter, &in, &inLeft, &outPtr, &outLeft) == static_cast<std::size_t>(-1)) {
      // A valid character that code page 932 lacks; an invalid sequence fails.
      if (errno != EILSEQ || length == 1) ok = false;
      // Tell the two apart: a well-formed sequence has continuation bytes.
      for (std::size_t k = 1; k < length && ok; ++k) {
        if ((static_cast<unsigned char>(utf8[i + k]) & 0xC0) != 0x80) ok = false;
      }
      if (ok) {
        converted += kDefaultChar;
        substituted = true;
      }
    } else {
      converted.append(out.data(), out.size() - outLeft);
    }
    i += length;
  }
  iconv_close(converter);
  if (!ok) return false;
  cp932->swap(converted);
  if (lossy) *lossy = substituted;
  return true;
}

}  // namespace vantry
