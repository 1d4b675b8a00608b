// The Japanese texts are held as Shift_JIS bytes; these pin them to their
// spelling, and the filling-in of values to its rules.
#include "hooklib/key_dialog_texts.h"

#include <gtest/gtest.h>

#include "tests/support/test_files.h"

namespace {

using vantry::test::Utf8ToCp932;
using namespace vantry::keytext;

TEST(KeyDialogTexts, AreTheShiftJisBytesOfTheirSpelling) {
  struct Case {
    const char* held;
    const char* utf8;
  };
  const Case cases[] = {
      {kReservedChordWarning, "%s は Windows が使うため、働かないことがあります。"},
      {kTakenChordWarning, "%s はほかのプログラムがホットキーに使っています。"},
      {kReplacedNotice, "%s の「%s」を置き換えました。"},
      {kSaveFailedMessage,
       "キーの割り当てを保存できませんでした。\r\n\r\n%s\r\n%s\r\n\r\n"
       "変更した割り当ては Vantry を終了するまで使えますが、次に起動すると元に戻ります。"
       "フォルダに書き込めることを確かめてから、キーボード設定をもう一度開いて OK を押してください。"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.utf8);
    EXPECT_EQ(std::string(c.held), Utf8ToCp932(c.utf8));
  }
}

TEST(KeyDialogTexts, FillIn_PutsValuesInOrder_AndNeverReadsThemAsPatterns) {
  EXPECT_EQ(FillIn("%s and %s", {"a%s", "b"}), "a%s and b");
  EXPECT_EQ(FillIn("%s/%s", {"only"}), "only/");
  EXPECT_EQ(FillIn("100%", {"x"}), "100%");
  // A double-byte character (表 ends in a backslash byte) stays whole.
  const std::string pattern = Utf8ToCp932("表") + "%s";
  EXPECT_EQ(FillIn(pattern.c_str(), {"!"}), Utf8ToCp932("表") + "!");
}

}  // namespace
