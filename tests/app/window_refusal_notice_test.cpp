// The refusal notice's Shift_JIS texts against their spelling.
#include "app/window_refusal_notice.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/test_files.h"

namespace vantry {
namespace {

using vantry::test::Utf8ToCp932;

TEST(WindowRefusedNotice, TextsAreTheShiftJisOfTheirSpelling) {
  const std::string rest = "\nWindows が移動を拒否しました (管理者として実行中のウィンドウです)。\n"
                           "動かすには Vantry も管理者として実行してください。";
  EXPECT_EQ(std::string(kWindowRefusedTitle), Utf8ToCp932("ウィンドウを移動できません"));
  EXPECT_EQ(WindowRefusedText("Memo"), Utf8ToCp932("「Memo」" + rest));
  EXPECT_EQ(WindowRefusedText(""), Utf8ToCp932("「(タイトルなし)」" + rest));
  // A title in Shift_JIS is named as it is.
  EXPECT_EQ(WindowRefusedText(Utf8ToCp932("メモ帳")), Utf8ToCp932("「メモ帳」" + rest));
}

}  // namespace
}  // namespace vantry
