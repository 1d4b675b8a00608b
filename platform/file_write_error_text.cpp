/*
 * Maps a FileWriteError's kind to its reason text from the built catalog.
 */
#include "platform/file_write_error_text.h"

#include "platform/file_write_error_texts.h"

namespace vantry {

namespace texts = file_write_error_texts;

std::string FileWriteErrorText(const FileWriteError& error) {
  switch (error.kind) {
    case FileWriteFailure::kAccessDenied:
      return texts::kAccessDenied;
    case FileWriteFailure::kReadOnly:
      return texts::kReadOnly;
    case FileWriteFailure::kFolderMissing:
      return texts::kFolderMissing;
    case FileWriteFailure::kDiskFull:
      return texts::kDiskFull;
    case FileWriteFailure::kInUse:
      return texts::kInUse;
    // kNone and kOther have no sentence of their own: they fall through to the error-number text,
    // so code 1117 gives kErrorNumber followed by "1117".
    case FileWriteFailure::kNone:
    case FileWriteFailure::kOther:
      break;
  }
  return texts::kErrorNumber + std::to_string(error.code);
}

}  // namespace vantry
