// The reason texts are held as Shift_JIS bytes; each failure kind is pinned to
// its spelling, and a failure without a sentence of its own to its number.
#include "platform/file_write_error_text.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <stdexcept>
#include <string>

namespace {

using vantry::FileWriteError;
using vantry::FileWriteFailure;
using vantry::FileWriteErrorText;

// Turns the expected UTF-8 sentence into CP932 bytes with iconv, so the test can state the texts
// readably; it throws if no converter exists or a character cannot be converted.
std::string Sjis(const std::string& utf8) {
  iconv_t cd = iconv_open("CP932", "UTF-8");
  if (cd == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("no CP932 converter");
  std::string in = utf8;
  // Each Japanese character takes three bytes in UTF-8 and two in CP932, and ASCII one in both, so
  // twice the input plus slack is always enough room.
  std::string out(utf8.size() * 2 + 4, '\0');
  char* inPtr = in.data();
  char* outPtr = out.data();
  std::size_t inLeft = in.size();
  std::size_t outLeft = out.size();
  const std::size_t result = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
  iconv_close(cd);
  if (result == static_cast<std::size_t>(-1)) throw std::runtime_error("not convertible: " + utf8);
  out.resize(out.size() - outLeft);
  return out;
}

TEST(FileWriteErrorText, NamesEachReasonInShiftJis) {
  struct Case {
    FileWriteFailure kind;
    unsigned long code;
    const char* utf8;
  };
  const Case cases[] = {
      {FileWriteFailure::kAccessDenied, 5, "書き込む権限がありません。"},
      {FileWriteFailure::kReadOnly, 5, "ファイルが読み取り専用です。"},
      {FileWriteFailure::kFolderMissing, 3, "フォルダが見つかりません。"},
      {FileWriteFailure::kDiskFull, 112, "ディスクの空きが足りません。"},
      {FileWriteFailure::kInUse, 32, "ほかのプログラムがファイルを使っています。"},
      {FileWriteFailure::kOther, 1117, "エラー番号 1117"},
      {FileWriteFailure::kNone, 0, "エラー番号 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.utf8);
    EXPECT_EQ(FileWriteErrorText(FileWriteError{c.kind, c.code}), Sjis(c.utf8));
  }
}

TEST(FileWriteErrorText, AReasonWithASentenceOfItsOwn_DoesNotDependOnTheErrorNumber) {
  EXPECT_EQ(FileWriteErrorText(FileWriteError{FileWriteFailure::kDiskFull, 112}),
            FileWriteErrorText(FileWriteError{FileWriteFailure::kDiskFull, 39}));
}

}  // namespace
