// Replacing a file's whole content so that a failure never costs what was
// saved before: the bytes go to a temporary file beside the target, are
// flushed to the disk, and only then does that file take the target's place.
#pragma once

#include <string>

#include "platform/file_path.h"

namespace vantry {

// Why a replacement failed, in the terms a user can act on.
enum class FileWriteFailure { kNone, kAccessDenied, kReadOnly, kFolderMissing, kDiskFull, kInUse, kOther };
struct FileWriteError {
  FileWriteFailure kind = FileWriteFailure::kNone;
  unsigned long code = 0;  // the system's error number of the failing call
};

// False on any error; the temporary file is then removed and the target left
// as it was, and `error` (when given) says why.
bool ReplaceFileContents(const FilePath& path, const std::string& bytes, FileWriteError* error = nullptr);
// The same for a Shift_JIS path (natively: the bytes as they stand).
bool ReplaceFileContents(const std::string& path, const std::string& bytes,
                         FileWriteError* error = nullptr);

}  // namespace vantry
