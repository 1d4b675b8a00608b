// The native build's code page 932 tables: the C library's iconv ("CP932", the
// same Windows-31J table as Windows), all or nothing as on Windows.
#include <iconv.h>

#include <cerrno>
#include <cstring>

#include "platform/wide_text.h"

namespace vantry::text::detail {
namespace {

// One conversion descriptor per call: small texts, and no state shared
// between threads.
class Iconv {
 public:
  Iconv(const char* to, const char* from) : cd_(::iconv_open(to, from)) {}
  ~Iconv() {
    if (ok()) ::iconv_close(cd_);
  }
  Iconv(const Iconv&) = delete;
  Iconv& operator=(const Iconv&) = delete;
  bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

  // Converts all of [in, in + size) into *out; false on any byte it cannot convert.
  bool Convert(const char* in, std::size_t size, std::string* out) {
    out->clear();
    char* source = const_cast<char*>(in);
    std::size_t left = size;
    char buffer[512];
    while (left > 0) {
      char* target = buffer;
      std::size_t room = sizeof buffer;
      const std::size_t done = ::iconv(cd_, &source, &left, &target, &room);
      out->append(buffer, static_cast<std::size_t>(target - buffer));
      if (done == static_cast<std::size_t>(-1) && errno != E2BIG) return false;
      if (done != static_cast<std::size_t>(-1) && done > 0) return false;  // inexact conversions
    }
    char* target = buffer;
    std::size_t room = sizeof buffer;
    if (::iconv(cd_, nullptr, nullptr, &target, &room) == static_cast<std::size_t>(-1)) return false;
    out->append(buffer, static_cast<std::size_t>(target - buffer));
    return true;
  }

 private:
  iconv_t cd_;
};

}  // namespace

bool DecodeCp932Exactly(std::string_view cp932, std::u16string* out) {
  Iconv converter("UTF-16LE", "CP932");
  std::string bytes;
  if (!converter.ok() || !converter.Convert(cp932.data(), cp932.size(), &bytes)) return false;
  out->resize(bytes.size() / 2);
  for (std::size_t i = 0; i < out->size(); ++i) {
    (*out)[i] = static_cast<char16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                      (static_cast<unsigned char>(bytes[2 * i + 1]) << 8));
  }
  return true;
}

bool EncodeCp932Exactly(std::u16string_view text, std::string* out) {
  std::string bytes(text.size() * 2, '\0');
  for (std::size_t i = 0; i < text.size(); ++i) {
    bytes[2 * i] = static_cast<char>(text[i] & 0xFF);
    bytes[2 * i + 1] = static_cast<char>(text[i] >> 8);
  }
  Iconv converter("CP932", "UTF-16LE");
  return converter.ok() && converter.Convert(bytes.data(), bytes.size(), out);
}

}  // namespace vantry::text::detail
