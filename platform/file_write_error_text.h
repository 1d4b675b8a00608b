// Why a file could not be written, told in the words a user can act on: one
// set of reason texts for every dialog that saves a file.
#pragma once

#include <string>

#include "platform/atomic_file.h"

namespace vantry {

// The reason as Shift_JIS bytes, one sentence (for kOther and kNone the
// system's error number).
std::string FileWriteErrorText(const FileWriteError& error);

}  // namespace vantry
