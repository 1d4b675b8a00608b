#include "platform/file_write_error_text.h"

namespace vantry {
namespace {

// 書き込む権限がありません。
const char kAccessDenied[] =
    "\x8F\x91\x82\xAB\x8D\x9E\x82\xDE\x8C\xA0\x8C\xC0\x82\xAA\x82\xA0\x82\xE8\x82\xDC\x82\xB9\x82"
    "\xF1\x81""B";
// ファイルが読み取り専用です。
const char kReadOnly[] =
    "\x83t\x83@\x83""C\x83\x8B\x82\xAA\x93\xC7\x82\xDD\x8E\xE6\x82\xE8\x90\xEA\x97p\x82\xC5\x82\xB7"
    "\x81""B";
// フォルダが見つかりません。
const char kFolderMissing[] =
    "\x83t\x83H\x83\x8B\x83_\x82\xAA\x8C\xA9\x82\xC2\x82\xA9\x82\xE8\x82\xDC\x82\xB9\x82\xF1\x81""B";
// ディスクの空きが足りません。
const char kDiskFull[] =
    "\x83""f\x83""B\x83X\x83N\x82\xCC\x8B\xF3\x82\xAB\x82\xAA\x91\xAB\x82\xE8\x82\xDC\x82\xB9\x82"
    "\xF1\x81""B";
// ほかのプログラムがファイルを使っています。
const char kInUse[] =
    "\x82\xD9\x82\xA9\x82\xCC\x83v\x83\x8D\x83O\x83\x89\x83\x80\x82\xAA\x83t\x83@\x83""C\x83\x8B"
    "\x82\xF0\x8Eg\x82\xC1\x82\xC4\x82\xA2\x82\xDC\x82\xB7\x81""B";
// エラー番号 (followed by the number)
const char kErrorNumber[] = "\x83G\x83\x89\x81[\x94\xD4\x8D\x86 ";

}  // namespace

std::string FileWriteErrorText(const FileWriteError& error) {
  switch (error.kind) {
    case FileWriteFailure::kAccessDenied:
      return kAccessDenied;
    case FileWriteFailure::kReadOnly:
      return kReadOnly;
    case FileWriteFailure::kFolderMissing:
      return kFolderMissing;
    case FileWriteFailure::kDiskFull:
      return kDiskFull;
    case FileWriteFailure::kInUse:
      return kInUse;
    case FileWriteFailure::kNone:
    case FileWriteFailure::kOther:
      break;
  }
  return kErrorNumber + std::to_string(error.code);
}

}  // namespace vantry
