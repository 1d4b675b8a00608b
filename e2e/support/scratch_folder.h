// A folder of the test's own, <parent><prefix><pid>\, created empty and
// removed with everything in it at the end (read-only files too), so what a
// test writes there never reaches the program folder or another run.
#pragma once

#include <string>

namespace e2e {

// The current directory / the temporary folder, ending in a backslash.
std::string CurrentFolder();
std::string TempFolder();
// A path of the ANSI functions as the wide ones take it.
std::wstring FromAnsi(const std::string& path);

class ScratchFolder {
 public:
  ScratchFolder(const std::string& parent, const std::string& prefix);
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  // Ends in a backslash.
  const std::string& path() const { return path_; }
  std::string File(const std::string& name) const { return path_ + name; }

 private:
  std::string path_;
};

}  // namespace e2e
