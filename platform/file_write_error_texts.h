// The reasons told when a file cannot be written, as Shift_JIS bytes made
// from catalog/ja.txt when Vantry is built.
#pragma once

namespace vantry::file_write_error_texts {

extern const char* kAccessDenied;
extern const char* kReadOnly;
extern const char* kFolderMissing;
extern const char* kDiskFull;
extern const char* kInUse;
// Followed by the system's error number.
extern const char* kErrorNumber;

}  // namespace vantry::file_write_error_texts
