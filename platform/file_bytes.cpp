#include "platform/file_bytes.h"

#include <cstdio>
#include <memory>

namespace vantry {
namespace {

struct FileCloser {
  void operator()(std::FILE* file) const noexcept { std::fclose(file); }
};
using UniqueFile = std::unique_ptr<std::FILE, FileCloser>;

}  // namespace

bool ReadFileBytes(const std::string& path, std::string& bytes) {
  // Binary in both builds: the CR rule of the line reader gives the same lines
  // as the system's text mode, and a Ctrl+Z byte does not end the file early.
  UniqueFile file(std::fopen(path.c_str(), "rb"));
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

}  // namespace vantry
