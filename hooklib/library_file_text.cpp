#include "hooklib/library_file_text.h"

#include <algorithm>
#include <utility>

#include "hooklib/utf8_to_cp932.h"
#include "platform/cp932.h"

namespace vantry {
namespace {

const std::string kUtf8Bom = "\xEF\xBB\xBF";

bool IsTrailByte(unsigned char c) { return (c >= 0x40 && c <= 0x7E) || (c >= 0x80 && c <= 0xFC); }

bool HasMultiByteCharacter(const std::string& bytes) {
  for (const char c : bytes) {
    if (static_cast<unsigned char>(c) >= 0x80) return true;
  }
  return false;
}

// The file's first line (from 1) whose bytes are no Shift_JIS; 0 when none.
std::size_t FirstNonShiftJisLine(const std::string& text) {
  std::size_t number = 1;
  std::size_t begin = 0;
  while (begin <= text.size()) {
    std::size_t end = text.find('\n', begin);
    if (end == std::string::npos) end = text.size();
    if (!IsShiftJisText(text.data() + begin, end - begin)) return number;
    begin = end + 1;
    ++number;
  }
  return 0;
}

// A lead byte of a UTF-8 sequence of three or four bytes.
bool HasLongUtf8Sequence(const std::string& bytes) {
  for (const char c : bytes) {
    if (static_cast<unsigned char>(c) >= 0xE0) return true;
  }
  return false;
}

// UTF-8 converted line by line, so that the lines with a character code page
// 932 lacks are known; false when the text is no valid UTF-8 (nothing is
// then reported).
bool ConvertUtf8Lines(const std::string& utf8, std::string* cp932, FileTextReport* report) {
  std::string converted;
  std::vector<std::size_t> unholdable;
  std::size_t number = 1;
  std::size_t begin = 0;
  while (begin <= utf8.size()) {
    std::size_t end = utf8.find('\n', begin);
    const bool last = end == std::string::npos;
    if (last) end = utf8.size();
    std::string line;
    bool lossy = false;
    if (!Utf8ToCp932(utf8.substr(begin, end - begin), &line, &lossy)) return false;
    if (lossy) unholdable.push_back(number);
    converted += line;
    if (last) break;
    converted += '\n';
    begin = end + 1;
    ++number;
  }
  cp932->swap(converted);
  report->unholdableLines = std::move(unholdable);
  return true;
}

}  // namespace

bool IsShiftJisText(const char* text, std::size_t length) {
  for (std::size_t i = 0; i < length;) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (cp932::IsLeadByte(c)) {
      if (i + 1 >= length || !IsTrailByte(static_cast<unsigned char>(text[i + 1]))) return false;
      i += 2;
    } else if (c < 0x80 || (c >= 0xA1 && c <= 0xDF)) {
      ++i;
    } else {
      return false;  // 0x80, 0xA0 and 0xFD-0xFF start no character
    }
  }
  return true;
}

std::string LibraryFileText(const std::string& bytes, FileTextReport* report) {
  FileTextReport unused;
  if (report == nullptr) report = &unused;
  *report = FileTextReport();
  std::string text = bytes;
  if (text.compare(0, kUtf8Bom.size(), kUtf8Bom) == 0) {
    // Notepad's "UTF-8 with BOM".
    report->utf8Bom = true;
    text.erase(0, kUtf8Bom.size());
    std::string converted;
    if (ConvertUtf8Lines(text, &converted, report)) return converted;
  } else if (HasMultiByteCharacter(text)) {
    std::string converted;
    FileTextReport asUtf8;
    const bool validUtf8 = ConvertUtf8Lines(text, &converted, &asUtf8);
    if (IsShiftJisText(text.data(), text.size())) {
      report->maybeUtf8 = validUtf8 && HasLongUtf8Sequence(text);
      return text;
    }
    if (validUtf8) {
      report->utf8 = true;
      report->unholdableLines = std::move(asUtf8.unholdableLines);
      return converted;
    }
  }
  report->unreadableLine = FirstNonShiftJisLine(text);
  return text;
}

}  // namespace vantry

bool FileTextReport::HoldsLine(std::size_t line) const {
  return !std::binary_search(unholdableLines.begin(), unholdableLines.end(), line);
}
