#include "app/launch_notice.h"

#include <cstring>
#include <string>

#include "platform/cp932.h"

namespace vantry {

// プログラムを起動できません
const char kLaunchFailedTitle[] =
    "\x83v\x83\x8D\x83O\x83\x89\x83\x80\x82\xF0\x8BN\x93\xAE\x82\xC5\x82\xAB\x82\xDC\x82\xB9\x82\xF1";
// keymap.dat のコマンドを直して Vantry を起動し直してください。
const char kFixTheKeymapCommand[] =
    "keymap.dat \x82\xCC\x83R\x83}\x83\x93\x83h\x82\xF0\x92\xBC\x82\xB5\x82\xC4 Vantry "
    "\x82\xF0\x8BN\x93\xAE\x82\xB5\x92\xBC\x82\xB5\x82\xC4\x82\xAD\x82\xBE\x82\xB3\x82\xA2\x81"
    "B";
// トレイのメニューの「キーボード設定」でこのキーのコマンドを直してください。
const char kFixTheChordInKeySettings[] =
    "\x83g\x83\x8C\x83" "C\x82\xCC\x83\x81\x83j\x83\x85\x81[\x82\xCC\x81u\x83L\x81[\x83{\x81[\x83h\x90\xDD\x92\xE8"
    "\x81v\x82\xC5\x82\xB1\x82\xCC\x83L\x81[\x82\xCC\x83R\x83}\x83\x93\x83h\x82\xF0\x92\xBC\x82\xB5\x82\xC4\x82\xAD"
    "\x82\xBE\x82\xB3\x82\xA2\x81" "B";
// Vantry.exe /command に渡したコマンドを直してください。
const char kFixTheCommandLine[] =
    "Vantry.exe /command \x82\xC9\x93n\x82\xB5\x82\xBD\x83R\x83}\x83\x93\x83h\x82\xF0\x92\xBC\x82\xB5\x82\xC4\x82\xAD"
    "\x82\xBE\x82\xB3\x82\xA2\x81" "B";
// コントロール パネルから画面の設定を開いてください。
const char kOpenTheDisplaySettingsYourself[] =
    "\x83R\x83\x93\x83g\x83\x8D\x81[\x83\x8B \x83p\x83l\x83\x8B\x82\xA9\x82\xE7\x89\xE6\x96\xCA\x82\xCC"
    "\x90\xDD\x92\xE8\x82\xF0\x8AJ\x82\xA2\x82\xC4\x82\xAD\x82\xBE\x82\xB3\x82\xA2\x81"
    "B";

namespace {

// ファイル名が長すぎます (259 バイトまで)
const char kFileTooLong[] =
    "\x83t\x83@\x83"
    "C\x83\x8B\x96\xBC\x82\xAA\x92\xB7\x82\xB7\x82\xAC\x82\xDC\x82\xB7 (259 \x83o\x83"
    "C\x83g\x82\xDC\x82\xC5)";
// 引数が長すぎます (コマンド全体で 32767 文字まで)
const char kCommandLineTooLong[] =
    "\x88\xF8\x90\x94\x82\xAA\x92\xB7\x82\xB7\x82\xAC\x82\xDC\x82\xB7 (\x83R\x83}\x83\x93\x83h\x91S\x91\xCC"
    "\x82\xC5 32767 \x95\xB6\x8E\x9A\x82\xDC\x82\xC5)";
// ファイルが見つかりません
const char kFileNotFound[] = "\x83t\x83@\x83"
                             "C\x83\x8B\x82\xAA\x8C\xA9\x82\xC2\x82\xA9\x82\xE8\x82\xDC\x82\xB9\x82\xF1";
// フォルダが見つかりません
const char kPathNotFound[] = "\x83t\x83H\x83\x8B\x83_\x82\xAA\x8C\xA9\x82\xC2\x82\xA9\x82\xE8\x82\xDC\x82\xB9\x82\xF1";
// アクセスが拒否されました
const char kAccessDenied[] = "\x83"
                             "A\x83N\x83Z\x83X\x82\xAA\x8B\x91\x94\xDB\x82\xB3\x82\xEA\x82\xDC\x82\xB5\x82\xBD";
// 実行できる形式ではありません
const char kNotExecutable[] = "\x8E\xC0\x8Ds\x82\xC5\x82\xAB\x82\xE9\x8C`\x8E\xAE\x82\xC5\x82\xCD\x82\xA0\x82\xE8"
                              "\x82\xDC\x82\xB9\x82\xF1";
// 開くプログラムが関連付けられていません
const char kNoAssociation[] = "\x8AJ\x82\xAD\x83v\x83\x8D\x83O\x83\x89\x83\x80\x82\xAA\x8A\xD6\x98"
                              "A\x95t\x82\xAF\x82\xE7\x82\xEA\x82\xC4\x82\xA2\x82\xDC\x82\xB9\x82\xF1";
// 起動に失敗しました (エラー
const char kLaunchFailedWithError[] = "\x8BN\x93\xAE\x82\xC9\x8E\xB8\x94s\x82\xB5\x82\xDC\x82\xB5\x82\xBD "
                                      "(\x83G\x83\x89\x81[ ";
// 「」 and 。
const char kOpenQuote[] = "\x81u";
const char kCloseQuote[] = "\x81v";
const char kFullStop[] = "\x81" "B";

// The part of the balloon's text the file may take; the rest is the reason
// and what to do.
constexpr std::size_t kShownFileBytes = 96;

std::string ShownFile(const char* file) {
  const std::size_t length = std::strlen(file);
  if (length <= kShownFileBytes) return std::string(file, length);
  return std::string(file, cp932::FitLength(file, length, kShownFileBytes - 3)) + "...";
}

}  // namespace

std::string LaunchFailureReason(const LaunchOutcome& outcome) {
  switch (outcome.result) {
    case LaunchOutcome::Result::kLaunched:
      return std::string();
    case LaunchOutcome::Result::kFileTooLong:
      return kFileTooLong;
    case LaunchOutcome::Result::kCommandLineTooLong:
      return kCommandLineTooLong;
    case LaunchOutcome::Result::kShellFailed:
      break;
  }
  switch (outcome.error) {
    case 2:  // ERROR_FILE_NOT_FOUND
      return kFileNotFound;
    case 3:  // ERROR_PATH_NOT_FOUND
      return kPathNotFound;
    case 5:  // ERROR_ACCESS_DENIED
      return kAccessDenied;
    case 193:  // ERROR_BAD_EXE_FORMAT
      return kNotExecutable;
    case 1155:  // ERROR_NO_ASSOCIATION
      return kNoAssociation;
    default:
      return kLaunchFailedWithError + std::to_string(outcome.error) + ")";
  }
}

Notice LaunchFailureNotice(const char* file, const LaunchOutcome& outcome, const char* whatToDo) {
  Notice notice;
  notice.title = kLaunchFailedTitle;
  notice.text = std::string(kOpenQuote) + ShownFile(file) + kCloseQuote + "\n" + LaunchFailureReason(outcome) +
                kFullStop + "\n" + whatToDo;
  return notice;
}

}  // namespace vantry
