#include "app/window_refusal_notice.h"

namespace vantry {

// ウィンドウを移動できません
const char kWindowRefusedTitle[] =
    "\x83""E\x83""B\x83\x93\x83h\x83""E\x82\xF0\x88\xDA\x93\xAE\x82\xC5\x82\xAB\x82\xDC\x82\xB9\x82\xF1";

namespace {

// 「 and 」
const char kOpenQuote[] = "\x81\x75";
const char kCloseQuote[] = "\x81\x76";
// (タイトルなし)
const char kUntitledWindow[] = "(\x83^\x83""C\x83g\x83\x8B\x82\xC8\x82\xB5)";
// Windows が移動を拒否しました (管理者として実行中のウィンドウです)。
const char kRefusedReason[] =
    "Windows \x82\xAA\x88\xDA\x93\xAE\x82\xF0\x8B\x91\x94\xDB\x82\xB5\x82\xDC\x82\xB5\x82\xBD "
    "(\x8A\xC7\x97\x9D\x8E\xD2\x82\xC6\x82\xB5\x82\xC4\x8E\xC0\x8Ds\x92\x86\x82\xCC\x83""E\x83""B\x83\x93"
    "\x83h\x83""E\x82\xC5\x82\xB7)\x81""B";
// 動かすには Vantry も管理者として実行してください。
const char kRefusedWhatToDo[] =
    "\x93\xAE\x82\xA9\x82\xB7\x82\xC9\x82\xCD Vantry \x82\xE0\x8A\xC7\x97\x9D\x8E\xD2\x82\xC6\x82\xB5\x82\xC4"
    "\x8E\xC0\x8Ds\x82\xB5\x82\xC4\x82\xAD\x82\xBE\x82\xB3\x82\xA2\x81""B";

}  // namespace

std::string WindowRefusedText(const std::string& windowTitle) {
  std::string text = kOpenQuote;
  text += windowTitle.empty() ? std::string(kUntitledWindow) : windowTitle;
  text += kCloseQuote;
  text += "\n";
  text += kRefusedReason;
  text += "\n";
  text += kRefusedWhatToDo;
  return text;
}

}  // namespace vantry
