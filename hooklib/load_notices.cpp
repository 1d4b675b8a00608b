/*
 * Turns the reports of one load of command.tbl and keymap.dat into titled notices, in the order
 * the user reads them, and copies a notice into a caller's buffer. AddTextNotices runs once per
 * file that was read, and Quoted shortens keymap.dat's stopping line.
 */
#include "hooklib/load_notices.h"

#include <cstring>
#include <utility>

#include "hooklib/load_notice_texts.h"
#include "platform/cp932.h"
#include "platform/placeholders.h"

namespace vantry {
namespace {

namespace texts = load_notice_texts;

// How much of the stopping line the notice quotes, so that what to do still fits the balloon.
constexpr std::size_t kQuotedLineBytes = 60;

// A line of 60 bytes or less is quoted whole. A longer one keeps what cp932::FitLength allows of
// its first 57 bytes and gains "...", so an 80-byte line ends at most 60 bytes long.
std::string Quoted(const std::string& line) {
  if (line.size() <= kQuotedLineBytes) return line;
  return line.substr(0, cp932::FitLength(line.data(), line.size(), kQuotedLineBytes - 3)) + "...";
}

// How the file's text was read: a file in UTF-8 (with or without the mark),
// then a line that is neither Shift_JIS nor UTF-8.
void AddTextNotices(const char* fileName, const FileTextReport& report, std::vector<LoadNotice>& notices) {
  if (report.utf8Bom) notices.push_back(LoadNotice{FillPlaceholders(texts::kBomTitle, {fileName}), texts::kUtf8Text});
  if (report.utf8) notices.push_back(LoadNotice{FillPlaceholders(texts::kUtf8Title, {fileName}), texts::kUtf8Text});
  if (report.maybeUtf8) {
    notices.push_back(LoadNotice{FillPlaceholders(texts::kMaybeUtf8Title, {fileName}), texts::kMaybeUtf8Text});
  }
  // Only the first unholdable line is named, however many there are.
  if (!report.unholdableLines.empty()) {
    notices.push_back(LoadNotice{
        FillPlaceholders(texts::kUnholdableTitle, {fileName, std::to_string(report.unholdableLines.front())}),
        texts::kUnholdableText});
  }
  if (report.unreadableLine != 0) {
    notices.push_back(LoadNotice{
        FillPlaceholders(texts::kUnreadableTitle, {fileName, std::to_string(report.unreadableLine)}),
        texts::kUnreadableText});
  }
}

}  // namespace

std::vector<LoadNotice> NoticesOfLoad(bool commandTableRead, const FileTextReport& commandTable,
                                      const KeymapLoadReport& keymap) {
  std::vector<LoadNotice> notices;
  // Without command.tbl there is no text of it to report on, so its text notices are left out.
  if (!commandTableRead) notices.push_back(LoadNotice{texts::kCommandTableTitle, texts::kCommandTableText});
  if (commandTableRead) AddTextNotices("command.tbl", commandTable, notices);
  AddTextNotices("keymap.dat", keymap, notices);
  if (keymap.stoppedAtLine != 0) {
    LoadNotice stopped;
    stopped.title = FillPlaceholders(texts::kStoppedTitle, {std::to_string(keymap.stoppedAtLine)});
    // An empty stopping line gets its own text instead of an empty quote.
    stopped.text = keymap.stoppedLine.empty() ? std::string(texts::kBlankLineText)
                                              : FillPlaceholders(texts::kBadKeyNameText, {Quoted(keymap.stoppedLine)});
    notices.push_back(std::move(stopped));
  }
  return notices;
}

void CopyTextCut(const std::string& text, char* buffer, int size) {
  if (buffer == nullptr || size < 1) return;
  // One byte is kept for the terminator, so a size of 1 yields an empty string.
  const std::size_t length = cp932::FitLength(text.data(), text.size(), static_cast<std::size_t>(size) - 1);
  std::memcpy(buffer, text.data(), length);
  buffer[length] = '\0';
}

}  // namespace vantry
