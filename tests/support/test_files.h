// Helpers for tests that read and write real files: a private temporary
// directory, whole-file reads and writes, and code-page-932 to UTF-8 conversion
// for checking Shift_JIS bytes against their readable spelling.
#pragma once

#include <string>

namespace vantry::test {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return m_path; }
  std::string File(const std::string& name) const { return m_path + "/" + name; }
  // Names of the entries in the directory, sorted.
  std::string Listing() const;

 private:
  std::string m_path;
};

void WriteBytes(const std::string& path, const std::string& bytes);
std::string ReadBytes(const std::string& path);
// Empty when the bytes are not valid code page 932.
std::string Cp932ToUtf8(const std::string& bytes);

}  // namespace vantry::test
