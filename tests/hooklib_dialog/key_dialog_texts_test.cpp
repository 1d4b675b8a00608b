// The Japanese texts are held as Shift_JIS bytes; these pin them to their
// spelling.
#include "hooklib/key_dialog_texts.h"

#include <gtest/gtest.h>

#include "tests/support/test_files.h"

namespace {

using vantry::test::Utf8ToCp932;
using namespace vantry::keytext;

// Each held constant must equal the Shift_JIS conversion of its UTF-8 spelling. The {0} and {1}
// placeholders are compared as literal text, left for FillPlaceholders to fill.
TEST(KeyDialogTexts, AreTheShiftJisBytesOfTheirSpelling) {
  struct Case {
    const char* held;
    const char* utf8;
  };
  const Case cases[] = {
      {kReservedChordWarning, "{0} は Windows が使うため、働かないことがあります。"},
      {kTakenChordWarning, "{0} はほかのプログラムがホットキーに使っています。"},
      {kReplacedNotice, "{0} の「{1}」を置き換えました。"},
      {kSaveFailedMessage,
       "キーの割り当てを保存できませんでした。\r\n\r\n{0}\r\n{1}\r\n\r\n"
       "変更した割り当ては Vantry を終了するまで使えますが、次に起動すると元に戻ります。"
       "フォルダに書き込めることを確かめてから、キーボード設定をもう一度開いて OK を押してください。"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.utf8);
    // Comparing as std::string checks every byte rather than the pointers.
    EXPECT_EQ(std::string(c.held), Utf8ToCp932(c.utf8));
  }
}

}  // namespace
