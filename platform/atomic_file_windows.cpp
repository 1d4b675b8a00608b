#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <io.h>
#include <string>
#include <sys/stat.h>

#include "platform/atomic_file.h"
#include "platform/win_types.h"
#include "platform/wide_win32.h"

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

bool Fail(FileWriteError* error, FileWriteFailure kind, unsigned long code) {
  if (error) *error = FileWriteError{kind, code};
  return false;
}

// The system error of the failing call (GetLastError, or the runtime's
// _doserrno after a runtime call).
bool FailWithSystemError(FileWriteError* error, unsigned long code) {
  switch (code) {
    case ERROR_ACCESS_DENIED:
      return Fail(error, FileWriteFailure::kAccessDenied, code);
    case ERROR_WRITE_PROTECT:
      return Fail(error, FileWriteFailure::kReadOnly, code);
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
      return Fail(error, FileWriteFailure::kFolderMissing, code);
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return Fail(error, FileWriteFailure::kDiskFull, code);
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
      return Fail(error, FileWriteFailure::kInUse, code);
    default:
      return Fail(error, FileWriteFailure::kOther, code);
  }
}

// The system error behind a failed runtime call. A short write on a full disk
// leaves only errno set.
unsigned long RuntimeFailure() {
  if (_doserrno == 0 && errno == ENOSPC) return ERROR_DISK_FULL;
  return _doserrno;
}

}  // namespace

bool ReplaceFileContents(const std::string& path, const std::string& bytes, FileWriteError* error) {
  // The Shift_JIS path goes to the system as UTF-16: a folder with a Japanese
  // name is found whatever the ANSI code page is.
  return ReplaceFileContents(PathFromCp932(path), bytes, error);
}

bool ReplaceFileContents(const FilePath& path, const std::string& bytes, FileWriteError* error) {
  // A write-protected file stays as it is, as it would when written in place.
  const std::wstring widePath(path.begin(), path.end());
  const DWORD attributes = GetFileAttributesW(widePath.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY)) {
    return Fail(error, FileWriteFailure::kReadOnly, ERROR_ACCESS_DENIED);
  }
  // Unique per process; _O_EXCL refuses a name that already exists.
  const std::wstring temporary = widePath + L"." + Wide(std::to_string(GetCurrentProcessId())) + L".tmp";
  const int flags = _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY;
  int fd = _wopen(temporary.c_str(), flags, _S_IREAD | _S_IWRITE);
  if (fd < 0 && errno == EEXIST) {
    // Left behind by an earlier process of the same id that did not finish.
    _wunlink(temporary.c_str());
    fd = _wopen(temporary.c_str(), flags, _S_IREAD | _S_IWRITE);
  }
  if (fd < 0) return FailWithSystemError(error, RuntimeFailure());
  unsigned long failure = 0;
  _doserrno = 0;
  bool written = WriteAll(fd, bytes) && _commit(fd) == 0;
  if (!written) failure = RuntimeFailure();
  if (_close(fd) != 0 && written) {
    written = false;
    failure = RuntimeFailure();
  }
  if (written) {
    if (MoveFileExW(temporary.c_str(), widePath.c_str(),
                    MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
      return true;
    }
    failure = GetLastError();
  }
  DeleteFileW(temporary.c_str());
  return FailWithSystemError(error, failure);
}

}  // namespace vantry
