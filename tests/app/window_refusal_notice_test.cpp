// The refusal notice's Shift_JIS texts against their spelling.
#include "app/window_refusal_notice.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <string>

namespace vantry {
namespace {

std::string Utf8ToCp932(const std::string& utf8) {
  iconv_t cd = iconv_open("CP932", "UTF-8");
  if (cd == reinterpret_cast<iconv_t>(-1)) return "<no CP932 converter>";
  std::string in = utf8;
  std::string out(utf8.size() * 2 + 4, '\0');
  char* inPtr = &in[0];
  char* outPtr = &out[0];
  std::size_t inLeft = in.size();
  std::size_t outLeft = out.size();
  const std::size_t result = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
  iconv_close(cd);
  if (result == static_cast<std::size_t>(-1)) return "<conversion failed>";
  out.resize(out.size() - outLeft);
  return out;
}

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
