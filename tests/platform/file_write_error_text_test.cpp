// The reasons told when a file cannot be written, as the user reads them.
#include <gtest/gtest.h>

#include <string>

#include "platform/file_write_error_text.h"
#include "tests/support/test_files.h"

namespace {

using vantry::FileWriteError;
using vantry::FileWriteErrorText;
using vantry::FileWriteFailure;
using vantry::test::Cp932ToUtf8;

TEST(FileWriteErrorTextTest, NamesEveryKindOfFailure_AndTheSystemsNumberForTheRest) {
  const struct {
    FileWriteError error;
    const char* utf8;
  } cases[] = {
      {{FileWriteFailure::kAccessDenied, 5}, "書き込む権限がありません。"},
      {{FileWriteFailure::kReadOnly, 5}, "ファイルが読み取り専用です。"},
      {{FileWriteFailure::kFolderMissing, 3}, "フォルダが見つかりません。"},
      {{FileWriteFailure::kDiskFull, 112}, "ディスクの空きが足りません。"},
      {{FileWriteFailure::kInUse, 32}, "ほかのプログラムがファイルを使っています。"},
      {{FileWriteFailure::kOther, 1117}, "エラー番号 1117"},
      {{FileWriteFailure::kNone, 0}, "エラー番号 0"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Cp932ToUtf8(FileWriteErrorText(c.error)), c.utf8) << static_cast<int>(c.error.kind);
  }
}

}  // namespace
