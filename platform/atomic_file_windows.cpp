#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <io.h>
#include <string>
#include <sys/stat.h>

#include "platform/atomic_file.h"
#include "platform/win_types.h"

namespace vantry {
namespace {

bool WriteAll(int fd, const std::string& bytes) {
  std::size_t written = 0;
  while (written < bytes.size()) {
    const std::size_t chunk = std::min<std::size_t>(bytes.size() - written, 1u << 30);
    const int got = _write(fd, bytes.data() + written, static_cast<unsigned>(chunk));
    if (got <= 0) return false;
    written += static_cast<std::size_t>(got);
  }
  return true;
}

}  // namespace

bool ReplaceFileContents(const std::string& path, const std::string& bytes) {
  // A write-protected file stays as it is, as it would when written in place.
  const DWORD attributes = GetFileAttributesA(path.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY)) return false;
  // Unique per process; _O_EXCL refuses a name that already exists.
  const std::string temporary = path + "." + std::to_string(GetCurrentProcessId()) + ".tmp";
  const int flags = _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY;
  int fd = _open(temporary.c_str(), flags, _S_IREAD | _S_IWRITE);
  if (fd < 0 && errno == EEXIST) {
    // Left behind by an earlier process of the same id that did not finish.
    _unlink(temporary.c_str());
    fd = _open(temporary.c_str(), flags, _S_IREAD | _S_IWRITE);
  }
  if (fd < 0) return false;
  const bool written = WriteAll(fd, bytes) && _commit(fd) == 0;
  const bool closed = _close(fd) == 0;
  if (written && closed &&
      MoveFileExA(temporary.c_str(), path.c_str(),
                  MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    return true;
  }
  DeleteFileA(temporary.c_str());
  return false;
}

}  // namespace vantry
