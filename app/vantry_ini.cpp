#include "app/vantry_ini.h"

#include <cstddef>
#include <utility>
#include <vector>

#include "platform/file_bytes.h"

namespace vantry {

namespace {

constexpr char kSection[] = "Vantry";
constexpr char kRestoreKey[] = "RestoreWindowPositions";

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameNoCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (Lower(a[i]) != Lower(b[i])) return false;
  }
  return true;
}

std::string Trimmed(const std::string& text) {
  const char* blanks = " \t";
  const std::size_t first = text.find_first_not_of(blanks);
  if (first == std::string::npos) return std::string();
  return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

// One line of the text: where it starts, where its content ends (before
// CR LF, LF or CR), and where the next line starts.
struct Line {
  std::size_t begin;
  std::size_t end;
  std::size_t next;
};

// A byte order mark of UTF-8 (Notepad's) before the first line is no part of it.
constexpr char kUtf8Bom[] = "\xEF\xBB\xBF";

std::vector<Line> SplitLines(const std::string& text) {
  std::vector<Line> lines;
  std::size_t begin = text.compare(0, 3, kUtf8Bom) == 0 ? 3 : 0;
  while (begin < text.size()) {
    std::size_t end = begin;
    while (end < text.size() && text[end] != '\n' && text[end] != '\r') ++end;
    std::size_t next = end;
    if (next < text.size() && text[next] == '\r') ++next;
    if (next < text.size() && text[next] == '\n' && (next == end || text[next - 1] == '\r')) ++next;
    if (next == end) ++next;  // a lone LF
    lines.push_back(Line{begin, end, next});
    begin = next;
  }
  return lines;
}

// "[name]" (blanks allowed around it): true with the name.
bool SectionOf(const std::string& line, std::string* name) {
  const std::string trimmed = Trimmed(line);
  if (trimmed.size() < 2 || trimmed.front() != '[') return false;
  const std::size_t close = trimmed.find(']');
  if (close == std::string::npos) return false;
  *name = Trimmed(trimmed.substr(1, close - 1));
  return true;
}

// "key=value": true with both, trimmed, the value without surrounding quotes.
bool EntryOf(const std::string& line, std::string* key, std::string* value) {
  const std::string trimmed = Trimmed(line);
  if (trimmed.empty() || trimmed.front() == ';') return false;
  const std::size_t equals = trimmed.find('=');
  if (equals == std::string::npos) return false;
  *key = Trimmed(trimmed.substr(0, equals));
  *value = Trimmed(trimmed.substr(equals + 1));
  if (value->size() >= 2 && (value->front() == '"' || value->front() == '\'') && value->back() == value->front()) {
    *value = value->substr(1, value->size() - 2);
  }
  return true;
}

// The line ending the text uses: CR LF, as the system writes, unless it has
// only LF.
std::string LineEndingOf(const std::string& text) {
  return text.find("\r\n") == std::string::npos && text.find('\n') != std::string::npos ? "\n" : "\r\n";
}

}  // namespace

bool DiskSettingsFile::Read(std::string& bytes) { return ReadFileBytes(path_, bytes); }

bool DiskSettingsFile::Replace(const std::string& bytes, FileWriteError* error) {
  return ReplaceFileContents(path_, bytes, error);
}

bool ParseSwitchWord(const std::string& word, bool* on) {
  static const char* const kOn[] = {"1", "yes", "on", "true"};
  static const char* const kOff[] = {"0", "no", "off", "false"};
  for (const char* yes : kOn) {
    if (SameNoCase(word, yes)) return *on = true;
  }
  for (const char* no : kOff) {
    if (SameNoCase(word, no)) {
      *on = false;
      return true;
    }
  }
  return false;
}

bool FindIniValue(const std::string& text, const std::string& section, const std::string& key, std::string* value) {
  bool inSection = false;
  for (const Line& line : SplitLines(text)) {
    const std::string content = text.substr(line.begin, line.end - line.begin);
    std::string name;
    if (SectionOf(content, &name)) {
      inSection = SameNoCase(name, section);
      continue;
    }
    std::string entryKey, entryValue;
    if (inSection && EntryOf(content, &entryKey, &entryValue) && SameNoCase(entryKey, key)) {
      *value = entryValue;
      return true;
    }
  }
  return false;
}

std::string WithIniValue(const std::string& text, const std::string& section, const std::string& key,
                         const std::string& value) {
  const std::string eol = LineEndingOf(text);
  const std::string entry = key + "=" + value;
  bool inSection = false;
  bool sectionSeen = false;
  std::size_t sectionEnd = 0;  // after the section's last non-blank line
  for (const Line& line : SplitLines(text)) {
    const std::string content = text.substr(line.begin, line.end - line.begin);
    std::string name;
    if (SectionOf(content, &name)) {
      if (inSection) break;
      inSection = SameNoCase(name, section);
      if (inSection) {
        sectionSeen = true;
        sectionEnd = line.next;
      }
      continue;
    }
    if (!inSection) continue;
    std::string entryKey, entryValue;
    if (EntryOf(content, &entryKey, &entryValue) && SameNoCase(entryKey, key)) {
      return text.substr(0, line.begin) + entry + text.substr(line.end);
    }
    if (!Trimmed(content).empty()) sectionEnd = line.next;
  }
  if (sectionSeen) {
    // The section's last line may lack its line ending (the end of the file).
    const bool ended = sectionEnd > 0 && (text[sectionEnd - 1] == '\n' || text[sectionEnd - 1] == '\r');
    return text.substr(0, sectionEnd) + (ended ? "" : eol) + entry + eol + text.substr(sectionEnd);
  }
  std::string result = text;
  if (!result.empty() && result.back() != '\n' && result.back() != '\r') result += eol;
  return result + "[" + section + "]" + eol + entry + eol;
}

RestoreWindowsSetting VantryIni::ReadRestoreWindows() {
  RestoreWindowsSetting setting;
  std::string bytes;
  std::string value;
  if (!file_.Read(bytes) || !FindIniValue(bytes, kSection, kRestoreKey, &value)) return setting;
  if (!ParseSwitchWord(value, &setting.on)) {
    setting.on = true;
    setting.unknownValue = true;
    setting.value = value;
  }
  return setting;
}

bool VantryIni::WriteRestoreWindows(bool on, FileWriteError* error) {
  // A missing file is made. One that exists but cannot be read (a folder of
  // that name, a file locked by another program) cannot be replaced either,
  // so nothing it holds is lost.
  std::string bytes;
  if (!file_.Read(bytes)) bytes.clear();
  const std::string written = WithIniValue(bytes, kSection, kRestoreKey, on ? "1" : "0");
  FileWriteError failure;
  for (int tries = 1;; ++tries) {
    if (file_.Replace(written, &failure)) return true;
    const bool busy = failure.kind == FileWriteFailure::kInUse || failure.kind == FileWriteFailure::kAccessDenied;
    if (!busy || tries == kWriteTries) break;
    if (pause_) pause_(kPauseBetweenTriesMs);
  }
  if (error) *error = failure;
  return false;
}

}  // namespace vantry
