// The library's data files in the test's binary folder: a test writes its
// own keymap.dat and command.tbl there and the guard puts back what was there
// before (or removes the file), so the next test sees the shipped files.
#pragma once

#include <optional>
#include <string>

namespace hooke2e {

// The folder of the running program, ending in a backslash.
std::string ProgramFolder();

bool ReadWholeFile(const std::string& path, std::string& bytes);
bool WriteWholeFile(const std::string& path, const std::string& bytes);

class ReplacedFile {
 public:
  ReplacedFile(std::string path, const std::string& content);
  ~ReplacedFile();
  ReplacedFile(const ReplacedFile&) = delete;
  ReplacedFile& operator=(const ReplacedFile&) = delete;

  bool written() const { return written_; }

 private:
  std::string path_;
  std::optional<std::string> original_;
  bool written_ = false;
};

}  // namespace hooke2e
