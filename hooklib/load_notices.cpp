#include "hooklib/load_notices.h"

#include <cstring>
#include <utility>

#include "platform/cp932.h"

namespace vantry {
namespace {

// keymap.dat の読み込みが {N} 行目で止まりました
const char kStoppedTitleHead[] = "keymap.dat \x82\xCC\x93\xC7\x82\xDD\x8D\x9E\x82\xDD\x82\xAA ";
const char kStoppedTitleTail[] = " \x8Ds\x96\xDA\x82\xC5\x8E~\x82\xDC\x82\xE8\x82\xDC\x82\xB5\x82\xBD";
// 「{line}」のキー名が正しくないため、/ この行から後の割り当ては使えません。/ キー名を直してから Vantry を起動し直してください。
// (each / a line break)
const char kBadKeyNameHead[] = "\x81u";
const char kBadKeyNameTail[] =
    "\x81v\x82\xCC\x83L\x81[\x96\xBC\x82\xAA\x90\xB3\x82\xB5\x82\xAD\x82\xC8\x82\xA2\x82\xBD\x82\xDF\x81"
    "A\n\x82\xB1\x82\xCC\x8Ds\x82\xA9\x82\xE7\x8C\xE3\x82\xCC\x8A\x84\x82\xE8\x93\x96\x82\xC4\x82\xCD\x8Eg\x82\xA6"
    "\x82\xDC\x82\xB9\x82\xF1\x81"
    "B\n\x83L\x81[\x96\xBC\x82\xF0\x92\xBC\x82\xB5\x82\xC4\x82\xA9\x82\xE7 Vantry "
    "\x82\xF0\x8BN\x93\xAE\x82\xB5\x92\xBC\x82\xB5\x82\xC4\x82\xAD\x82\xBE\x82\xB3\x82\xA2\x81"
    "B";
// 空行があるため、/ この行から後の割り当ては使えません。/ 空行を消してから Vantry を起動し直してください。
const char kBlankLineText[] =
    "\x8B\xF3\x8Ds\x82\xAA\x82\xA0\x82\xE9\x82\xBD\x82\xDF\x81"
    "A\n\x82\xB1\x82\xCC\x8Ds\x82\xA9\x82\xE7\x8C\xE3\x82\xCC\x8A\x84\x82\xE8\x93\x96\x82\xC4\x82\xCD\x8Eg\x82\xA6"
    "\x82\xDC\x82\xB9\x82\xF1\x81"
    "B\n\x8B\xF3\x8Ds\x82\xF0\x8F\xC1\x82\xB5\x82\xC4\x82\xA9\x82\xE7 Vantry "
    "\x82\xF0\x8BN\x93\xAE\x82\xB5\x92\xBC\x82\xB5\x82\xC4\x82\xAD\x82\xBE\x82\xB3\x82\xA2\x81"
    "B";
// {file} は UTF-8 (BOM 付き) です
const char kBomTitleTail[] = " \x82\xCD UTF-8 (BOM \x95t\x82\xAB) \x82\xC5\x82\xB7";
// {file} は UTF-8 です
const char kUtf8TitleTail[] = " \x82\xCD UTF-8 \x82\xC5\x82\xB7";
// UTF-8 として読み込みました。/ メモ帳の「名前を付けて保存」で文字コードを ANSI にして保存し直してください。
const char kUtf8Text[] =
    "UTF-8 \x82\xC6\x82\xB5\x82\xC4\x93\xC7\x82\xDD\x8D\x9E\x82\xDD\x82\xDC\x82\xB5\x82\xBD\x81"
    "B\n\x83\x81\x83\x82\x92\xA0\x82\xCC\x81u\x96\xBC\x91O\x82\xF0\x95t\x82\xAF\x82\xC4\x95\xDB\x91\xB6\x81v\x82\xC5"
    "\x95\xB6\x8E\x9A\x83R\x81[\x83h\x82\xF0 ANSI \x82\xC9\x82\xB5\x82\xC4\x95\xDB\x91\xB6\x82\xB5\x92\xBC\x82\xB5"
    "\x82\xC4\x82\xAD\x82\xBE\x82\xB3\x82\xA2\x81"
    "B";
// {file} の {N} 行目を読めません
const char kUnreadableTitleMiddle[] = " \x82\xCC ";
const char kUnreadableTitleTail[] = " \x8Ds\x96\xDA\x82\xF0\x93\xC7\x82\xDF\x82\xDC\x82\xB9\x82\xF1";
// Shift_JIS としても UTF-8 としても読めない文字があるため、/ この行の別名やプログラム名は正しく使えません。/
// メモ帳で直し、文字コードを ANSI にして保存してから Vantry を起動し直してください。
const char kUnreadableText[] =
    "Shift_JIS \x82\xC6\x82\xB5\x82\xC4\x82\xE0 UTF-8 \x82\xC6\x82\xB5\x82\xC4\x82\xE0\x93\xC7\x82\xDF"
    "\x82\xC8\x82\xA2\x95\xB6\x8E\x9A\x82\xAA\x82\xA0\x82\xE9\x82\xBD\x82\xDF\x81""A\n\x82\xB1\x82\xCC"
    "\x8Ds\x82\xCC\x95\xCA\x96\xBC\x82\xE2\x83v\x83\x8D\x83O\x83\x89\x83\x80\x96\xBC\x82\xCD\x90\xB3"
    "\x82\xB5\x82\xAD\x8Eg\x82\xA6\x82\xDC\x82\xB9\x82\xF1\x81""B\n\x83\x81\x83\x82\x92\xA0\x82\xC5"
    "\x92\xBC\x82\xB5\x81""A\x95\xB6\x8E\x9A\x83R\x81[\x83h\x82\xF0 ANSI \x82\xC9\x82\xB5\x82\xC4\x95"
    "\xDB\x91\xB6\x82\xB5\x82\xC4\x82\xA9\x82\xE7 Vantry \x82\xF0\x8BN\x93\xAE\x82\xB5\x92\xBC\x82\xB5"
    "\x82\xC4\x82\xAD\x82\xBE\x82\xB3\x82\xA2\x81""B";
// command.tbl を読めません
const char kCommandTableTitle[] = "command.tbl \x82\xF0\x93\xC7\x82\xDF\x82\xDC\x82\xB9\x82\xF1";
// Keyhold.dll と同じフォルダに command.tbl が見つからないため、/ keymap.dat の別名はプログラムとして実行されます。/
// command.tbl を置いて Vantry を起動し直してください。
const char kCommandTableText[] =
    "Keyhold.dll \x82\xC6\x93\xAF\x82\xB6\x83t\x83H\x83\x8B\x83_\x82\xC9 command.tbl "
    "\x82\xAA\x8C\xA9\x82\xC2\x82\xA9\x82\xE7\x82\xC8\x82\xA2\x82\xBD\x82\xDF\x81"
    "A\nkeymap.dat \x82\xCC\x95\xCA\x96\xBC\x82\xCD\x83v\x83\x8D\x83O\x83\x89\x83\x80\x82\xC6\x82\xB5\x82\xC4"
    "\x8E\xC0\x8Ds\x82\xB3\x82\xEA\x82\xDC\x82\xB7\x81"
    "B\ncommand.tbl \x82\xF0\x92u\x82\xA2\x82\xC4 Vantry "
    "\x82\xF0\x8BN\x93\xAE\x82\xB5\x92\xBC\x82\xB5\x82\xC4\x82\xAD\x82\xBE\x82\xB3\x82\xA2\x81"
    "B";

// How much of the stopping line the notice quotes, so that what to do still fits the balloon.
constexpr std::size_t kQuotedLineBytes = 60;

std::string Quoted(const std::string& line) {
  if (line.size() <= kQuotedLineBytes) return line;
  return line.substr(0, cp932::FitLength(line.data(), line.size(), kQuotedLineBytes - 3)) + "...";
}

// How the file's text was read: a file in UTF-8 (with or without the mark),
// then a line that is neither Shift_JIS nor UTF-8.
void AddTextNotices(const char* fileName, const FileTextReport& report, std::vector<LoadNotice>& notices) {
  if (report.utf8Bom) notices.push_back(LoadNotice{fileName + std::string(kBomTitleTail), kUtf8Text});
  if (report.utf8) notices.push_back(LoadNotice{fileName + std::string(kUtf8TitleTail), kUtf8Text});
  if (report.unreadableLine != 0) {
    notices.push_back(LoadNotice{
        fileName + (kUnreadableTitleMiddle + std::to_string(report.unreadableLine)) + kUnreadableTitleTail,
        kUnreadableText});
  }
}

}  // namespace

std::vector<LoadNotice> NoticesOfLoad(bool commandTableRead, const FileTextReport& commandTable,
                                      const KeymapLoadReport& keymap) {
  std::vector<LoadNotice> notices;
  if (!commandTableRead) notices.push_back(LoadNotice{kCommandTableTitle, kCommandTableText});
  if (commandTableRead) AddTextNotices("command.tbl", commandTable, notices);
  AddTextNotices("keymap.dat", keymap, notices);
  if (keymap.stoppedAtLine != 0) {
    LoadNotice stopped;
    stopped.title = kStoppedTitleHead + std::to_string(keymap.stoppedAtLine) + kStoppedTitleTail;
    stopped.text = keymap.stoppedLine.empty() ? std::string(kBlankLineText)
                                              : kBadKeyNameHead + Quoted(keymap.stoppedLine) + kBadKeyNameTail;
    notices.push_back(std::move(stopped));
  }
  return notices;
}

void CopyTextCut(const std::string& text, char* buffer, int size) {
  if (buffer == nullptr || size < 1) return;
  const std::size_t length = cp932::FitLength(text.data(), text.size(), static_cast<std::size_t>(size) - 1);
  std::memcpy(buffer, text.data(), length);
  buffer[length] = '\0';
}

}  // namespace vantry
