// Reading a whole file as bytes, the way every file of the system is read:
// at once, and not held open.
#pragma once

#include <string>

#include "platform/file_path.h"

namespace vantry {

// Reads a whole file as bytes; false when it cannot be opened or read (then
// `bytes` is left unchanged).
bool ReadFileBytes(const FilePath& path, std::string& bytes);
// The same for a Shift_JIS path (natively: the bytes as they stand).
bool ReadFileBytes(const std::string& path, std::string& bytes);

}  // namespace vantry
