// Why a file could not be written, told to the user in Japanese: one set of
// reason texts for every dialog that saves a file, so the same failure reads
// the same wherever it happens.
#pragma once

#include <string>

#include "platform/atomic_file.h"

namespace vantry {

// The reason of a failed replacement as one Shift_JIS sentence: what stopped
// the write, in the terms the user can act on ("書き込む権限がありません。"),
// or the system's error number for a failure without a sentence of its own
// ("エラー番号 1117").
std::string FileWriteErrorText(const FileWriteError& error);

}  // namespace vantry
