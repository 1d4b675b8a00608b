/*
 * Replaces a file's contents atomically on POSIX. ReplaceFileContents writes the bytes to a unique
 * temporary beside the target, gives it the old file's mode, flushes it with fsync, then renames
 * it over the target, so readers see either the old or the new contents. On any failure the
 * temporary is removed and errno, sorted into a FileWriteFailure kind, goes to the optional error
 * out-parameter.
 */
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "platform/atomic_file.h"

namespace vantry {
namespace {

bool WriteAll(int fd, const std::string& bytes) {
  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t got = ::write(fd, bytes.data() + written, bytes.size() - written);
    // An interrupted write is retried. A zero return counts as failure, so the loop cannot spin
    // forever.
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    written += static_cast<std::size_t>(got);
  }
  return true;
}

// The replaced file keeps the old one's permissions; a new one gets 0644.
mode_t ModeFor(const std::string& path) {
  struct stat old {};
  // Only the permission bits (07777) are kept; the file-type bits are masked off.
  return ::stat(path.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644;
}

bool Fail(FileWriteError* error, FileWriteFailure kind, int code) {
  if (error) *error = FileWriteError{kind, static_cast<unsigned long>(code)};
  return false;
}

bool FailWithErrno(FileWriteError* error, int code) {
  switch (code) {
    case EACCES:
    case EPERM:
      return Fail(error, FileWriteFailure::kAccessDenied, code);
    case EROFS:
      return Fail(error, FileWriteFailure::kReadOnly, code);
    case ENOENT:
    case ENOTDIR:
      return Fail(error, FileWriteFailure::kFolderMissing, code);
    case ENOSPC:
    case EDQUOT:
      return Fail(error, FileWriteFailure::kDiskFull, code);
    case EBUSY:
    case ETXTBSY:
      return Fail(error, FileWriteFailure::kInUse, code);
    default:
      return Fail(error, FileWriteFailure::kOther, code);
  }
}

}  // namespace

bool ReplaceFileContents(const std::string& path, const std::string& bytes, FileWriteError* error) {
  // A write-protected file stays as it is, as it would when written in place.
  if (::access(path.c_str(), F_OK) == 0 && ::access(path.c_str(), W_OK) != 0) {
    return Fail(error, FileWriteFailure::kReadOnly, EACCES);
  }
  // mkstemp replaces the six X's in place, so it needs a writable NUL-terminated copy. Keeping the
  // temporary in the target's folder keeps the rename on one file system.
  const std::string pattern = path + ".XXXXXX";
  std::vector<char> temporary(pattern.begin(), pattern.end());
  temporary.push_back('\0');
  const int fd = ::mkstemp(temporary.data());
  if (fd < 0) return FailWithErrno(error, errno);
  int failure = 0;
  bool written = ::fchmod(fd, ModeFor(path)) == 0 && WriteAll(fd, bytes) && ::fsync(fd) == 0;
  if (!written) failure = errno;
  // A close failure only overrides success, so the first error seen is the one reported.
  if (::close(fd) != 0 && written) {
    written = false;
    failure = errno;
  }
  if (written) {
    if (std::rename(temporary.data(), path.c_str()) == 0) return true;
    failure = errno;
  }
  std::remove(temporary.data());
  return FailWithErrno(error, failure);
}

bool ReplaceFileContents(const FilePath& path, const std::string& bytes, FileWriteError* error) {
  return ReplaceFileContents(NativePathBytes(path), bytes, error);
}

}  // namespace vantry
