// The files beside the test binaries (keymap.dat, command.tbl, what a started
// program records): read, written, and replaced for one test with what was
// there before put back afterwards.
#pragma once

#include <optional>
#include <string>

namespace e2e {

// The folder of the running program, ending in a backslash.
std::string ProgramFolder();

bool ReadWholeFile(const std::string& path, std::string* bytes);
bool WriteWholeFile(const std::string& path, const std::string& bytes);

// Writes `content` to `path` for the guard's lifetime, then puts back the
// file that was there (or removes it), so the next test sees the shipped files.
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

}  // namespace e2e
