#include "platform/file_bytes.h"

#include <cstdio>
#include <memory>

#include "platform/file_path.h"

namespace vantry {
namespace {

struct FileCloser {
  void operator()(std::FILE* file) const noexcept { std::fclose(file); }
};
using UniqueFile = std::unique_ptr<std::FILE, FileCloser>;

std::FILE* OpenForReading(const FilePath& path) {
#ifdef _WIN32
  return _wfopen(reinterpret_cast<const wchar_t*>(path.c_str()), L"rb");
#else
  return std::fopen(NativePathBytes(path).c_str(), "rb");
#endif
}

// The path is Shift_JIS. On Windows it is opened through its UTF-16 form, so
// that a folder with a Japanese name is found whatever the ANSI code page is.
std::FILE* OpenForReading(const std::string& path) {
#ifdef _WIN32
  return OpenForReading(PathFromCp932(path));
#else
  return std::fopen(path.c_str(), "rb");
#endif
}

bool ReadWhole(std::FILE* opened, std::string& bytes) {
  // Binary in both builds: the CR rule of the line reader gives the same lines
  // as the system's text mode, and a Ctrl+Z byte does not end the file early.
  UniqueFile file(opened);
  if (!file) return false;
  std::string content;
  char block[16384];
  for (;;) {
    const std::size_t got = std::fread(block, 1, sizeof block, file.get());
    content.append(block, got);
    if (got < sizeof block) break;
  }
  if (std::ferror(file.get())) return false;
  bytes.swap(content);
  return true;
}

}  // namespace

bool ReadFileBytes(const FilePath& path, std::string& bytes) { return ReadWhole(OpenForReading(path), bytes); }

bool ReadFileBytes(const std::string& path, std::string& bytes) { return ReadWhole(OpenForReading(path), bytes); }

}  // namespace vantry
