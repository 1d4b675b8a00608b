/*
 * Converts UTF-8 test spellings to code-page-932 bytes with iconv, throwing when no converter
 * exists or any character has no CP932 form.
 */
#include "tests/hooklib_dialog/cp932_text.h"

#include <iconv.h>

#include <stdexcept>

namespace dialogtest {

std::string Sjis(const std::string& utf8) {
  iconv_t cd = iconv_open("CP932", "UTF-8");
  if (cd == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("no CP932 converter");
  std::string in = utf8;
  // Twice the input plus slack is always enough, since a CP932 character takes at most two bytes
  // and its UTF-8 form at least one.
  std::string out(utf8.size() * 2 + 4, '\0');
  char* inPtr = in.data();
  char* outPtr = out.data();
  std::size_t inLeft = in.size();
  std::size_t outLeft = out.size();
  const std::size_t result = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
  iconv_close(cd);
  if (result == static_cast<std::size_t>(-1)) throw std::runtime_error("not convertible: " + utf8);
  out.resize(out.size() - outLeft);
  return out;
}

}  // namespace dialogtest
