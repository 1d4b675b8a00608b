// Helpers that every test folder links (the library vantry_test_support): a
// private temporary directory, whole-file reads and writes, and conversion
// between code page 932 and UTF-8 (through iconv, never the system's code
// page) for checking Shift_JIS bytes against their readable spelling.
#pragma once

#include <string>

namespace vantry::test {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return path_; }
  std::string File(const std::string& name) const { return path_ + "/" + name; }
  // Names of the entries in the directory, sorted.
  std::string Listing() const;

 private:
  std::string path_;
};

void WriteBytes(const std::string& path, const std::string& bytes);
std::string ReadBytes(const std::string& path);
// Empty when the bytes are not valid code page 932.
std::string Cp932ToUtf8(const std::string& bytes);
// The code-page-932 bytes of a UTF-8 text; throws when it has no spelling there.
std::string Utf8ToCp932(const std::string& utf8);

}  // namespace vantry::test
