#include "hooklib/key_code_map.h"

#include <cstdlib>
#include <cstring>

#include "hooklib/command_aliases.h"
#include "hooklib/key_names.h"
#include "hooklib/library_file_text.h"
#include "hooklib/text_utils.h"
#include "platform/atomic_file.h"
#include "platform/file_bytes.h"

namespace vantry {

namespace {

// "# Shift_JIS です": its lead bytes 0x82 start no UTF-8 character.
const char kShiftJisComment[] = "# Shift_JIS \x82\xC5\x82\xB7\r\n";

std::unique_ptr<char[]> CopyText(const char* text) {
  const std::size_t length = std::strlen(text);
  auto copy = std::make_unique<char[]>(length + 1);
  std::memcpy(copy.get(), text, length + 1);
  return copy;
}

// Like atoi (leading white space, a sign, digits; anything else reads as 0) but
// without its undefined overflow: only zero or not matters.
bool IsFlagSet(const std::string& field) {
  return std::strtol(field.c_str(), nullptr, 10) != 0;
}

}  // namespace

std::string CKeyCodeMap::EntryLine(const CChordKey& chord, const char* text) const {
  return chord.ToText() + "," + CommandToAlias(aliases_, text);
}

const CKeyCodeMap::Entry* CKeyCodeMap::FindEntry(std::uint32_t chordValue) const {
  for (const Entry& entry : buckets_[BucketOf(chordValue)]) {
    if (entry.chord.GetChordValue() == chordValue) return &entry;
  }
  return nullptr;
}

CKeyCodeMap::Entry* CKeyCodeMap::FindEntry(std::uint32_t chordValue) {
  return const_cast<Entry*>(static_cast<const CKeyCodeMap&>(*this).FindEntry(chordValue));
}

bool CKeyCodeMap::SetCommand(const CChordKey& chord, const char* text) {
  std::unique_ptr<char[]> copy = CopyText(text ? text : "");
  const std::uint32_t value = chord.GetChordValue();
  // Held until the replaced text is retired, so that HoldsText never misses it on its way.
  std::lock_guard<Mutex> keep(retiredLock_);
  // Room for a replaced text before the lock is taken: no allocation under it.
  RetiredTexts replaced;
  replaced.reserve(1);
  {
    std::lock_guard<SharedMutex> lock(lock_);
    if (!direct_) direct_ = std::make_unique<const char*[]>(DirectIndex(kDirectLimit - 1) + 1);
    const char* stored = copy.get();
    // A chord the direct table does not know is new: no bucket search needed.
    const bool known = value >= kDirectLimit || direct_[DirectIndex(value)] != nullptr;
    if (Entry* existing = known ? FindEntry(value) : nullptr) {
      replaced.push_back(std::move(existing->text));
      existing->text = std::move(copy);
    } else {
      buckets_[BucketOf(value)].push_back(Entry{chord, std::move(copy)});
      ++count_;
    }
    if (value < kDirectLimit) direct_[DirectIndex(value)] = stored;
  }
  Retire(std::move(replaced));
  return true;
}

void CKeyCodeMap::Retire(RetiredTexts texts) {
  if (texts.empty()) return;
  retired_.push_back(std::move(texts));
  while (retired_.size() > kKeptRetirements) retired_.pop_front();
}

std::size_t CKeyCodeMap::RetiredTextCount() const {
  std::lock_guard<Mutex> keep(retiredLock_);
  std::size_t count = 0;
  for (const RetiredTexts& batch : retired_) count += batch.size();
  return count;
}

void CKeyCodeMap::RemoveAllCommands() {
  CKeyCodeMap empty(aliases_);
  Adopt(empty);
}

void CKeyCodeMap::MoveTextsTo(std::vector<std::unique_ptr<char[]>>& keep) {
  for (auto& bucket : buckets_) {
    for (Entry& entry : bucket) keep.push_back(std::move(entry.text));
  }
}

void CKeyCodeMap::Adopt(CKeyCodeMap& staged) {
  {
    std::lock_guard<SharedMutex> lock(lock_);
    std::swap(buckets_, staged.buckets_);
    std::swap(direct_, staged.direct_);
    std::swap(count_, staged.count_);
  }
  // `staged` holds the old content now; no lookup reaches it any more, but a
  // text of it may still be on its way to the program.
  std::lock_guard<Mutex> keep(retiredLock_);
  RetiredTexts old;
  staged.MoveTextsTo(old);
  Retire(std::move(old));
}

const char* CKeyCodeMap::FindText(std::uint32_t chordValue) const {
  if (chordValue < kDirectLimit) return direct_ ? direct_[DirectIndex(chordValue)] : nullptr;
  const Entry* entry = FindEntry(chordValue);
  return entry != nullptr ? entry->text.get() : nullptr;
}

bool CKeyCodeMap::Lookup(const CChordKey& chord, const char*& text) const {
  std::shared_lock<SharedMutex> lock(lock_);
  const char* found = FindText(chord.GetChordValue());
  if (!found) return false;
  text = found;
  return true;
}

bool CKeyCodeMap::LookupAndUse(const CChordKey& chord, bool (*use)(const char* text, void* context),
                               void* context) const {
  std::shared_lock<SharedMutex> lock(lock_);
  const char* found = FindText(chord.GetChordValue());
  return found != nullptr && use(found, context);
}

bool CKeyCodeMap::HoldsText(const char* text) const {
  if (text == nullptr) return false;
  // Equality of addresses is defined for any two pointers; no byte is read.
  {
    std::shared_lock<SharedMutex> lock(lock_);
    for (const auto& bucket : buckets_) {
      for (const Entry& entry : bucket) {
        if (entry.text.get() == text) return true;
      }
    }
  }
  std::lock_guard<Mutex> keep(retiredLock_);
  for (const RetiredTexts& batch : retired_) {
    for (const auto& retired : batch) {
      if (retired.get() == text) return true;
    }
  }
  return false;
}

void CKeyCodeMap::ExportLines(std::vector<std::string>& lines) const {
  ForEach([this, &lines](const CChordKey& chord, const char* text) {
    lines.push_back(EntryLine(chord, text));
  });
}

std::vector<KeyAssignment> CKeyCodeMap::Assignments() const {
  std::vector<KeyAssignment> assignments;
  ForEach([&assignments](const CChordKey& chord, const char* text) {
    const char* name = KeyCodeToName(chord.m_nVirtKey);
    assignments.push_back(KeyAssignment{name ? name : "", chord.m_bShift, chord.m_bCtrl, chord.m_bAlt,
                                                chord.m_bWin, text});
  });
  return assignments;
}

bool CKeyCodeMap::ReplaceAssignments(const std::vector<KeyAssignment>& assignments) {
  CKeyCodeMap staged(aliases_);
  bool complete = true;
  for (const KeyAssignment& assignment : assignments) {
    const int code = KeyNameToCode(assignment.key.c_str());
    if (code == 0) {
      complete = false;
      break;
    }
    staged.SetCommand(CChordKey(code, assignment.shift, assignment.ctrl, assignment.alt, assignment.win),
                      assignment.command.c_str());
  }
  Adopt(staged);
  return complete;
}

bool CKeyCodeMap::ImportLines(const std::vector<std::string>& lines) {
  return ImportUntilBadLine(lines) == lines.size();
}

std::size_t CKeyCodeMap::ImportUntilBadLine(const std::vector<std::string>& lines) {
  CKeyCodeMap staged(aliases_);
  const std::size_t stop = staged.ImportUntilBadLineUnshared(lines);
  Adopt(staged);
  return stop;
}

std::size_t CKeyCodeMap::ImportUntilBadLineUnshared(const std::vector<std::string>& lines) {
  std::string field;
  for (std::size_t index = 0; index < lines.size(); ++index) {
    const std::string& line = lines[index];
    // A NUL byte ends a line's text, as everywhere else the lines are C strings.
    const std::string text = line.substr(0, line.find('\0'));
    std::size_t pos = GetToken(text, 0, field, ',', true);
    const int code = KeyNameToCode(StripQuotes(field).c_str());
    bool flags[4];
    for (bool& flag : flags) {
      pos += GetToken(text, pos, field, ',', false);
      flag = IsFlagSet(field);
    }
    if (code == 0) return index;
    const std::string command = AliasToCommand(aliases_, text.c_str() + pos);
    SetCommand(CChordKey(code, flags[0], flags[1], flags[2], flags[3]), command.c_str());
  }
  return lines.size();
}

bool CKeyCodeMap::SaveFile(const std::string& path, FileWriteError* error) const {
  return ReplaceFileContents(path, FileContent(), error);
}

bool CKeyCodeMap::SaveFile(const FilePath& path, FileWriteError* error) const {
  return ReplaceFileContents(path, FileContent(), error);
}

std::string CKeyCodeMap::FileContent() const {
  std::string content;
  ForEach([this, &content](const CChordKey& chord, const char* text) {
    content += EntryLine(chord, text);
    content += "\r\n";
  });
  // The file is read back as it is written: Shift_JIS that would pass for
  // UTF-8 (only UTF-8 misread as Shift_JIS does) gets a first comment line
  // that no UTF-8 is.
  FileTextReport asRead;
  LibraryFileText(content, &asRead);
  if (asRead.utf8) content.insert(0, kShiftJisComment);
  return content;
}

bool CKeyCodeMap::LoadFile(const std::string& path) { return LoadFile(path, nullptr); }

namespace {

// The file's bytes, by either kind of path; false, with an empty report (the
// file was not read, so nothing in it was found wrong), when unreadable.
template <typename Path>
bool ReadKeymapBytes(const Path& path, std::string* bytes, KeymapLoadReport* report) {
  if (ReadFileBytes(path, *bytes)) return true;
  if (report != nullptr) *report = KeymapLoadReport();
  return false;
}

}  // namespace

bool CKeyCodeMap::LoadFile(const std::string& path, KeymapLoadReport* report) {
  std::string bytes;
  return ReadKeymapBytes(path, &bytes, report) && LoadBytes(std::move(bytes), report);
}

bool CKeyCodeMap::LoadFile(const FilePath& path, KeymapLoadReport* report) {
  std::string bytes;
  return ReadKeymapBytes(path, &bytes, report) && LoadBytes(std::move(bytes), report);
}

bool CKeyCodeMap::LoadBytes(std::string bytes, KeymapLoadReport* report) {
  KeymapLoadReport unused;
  if (report == nullptr) report = &unused;
  *report = KeymapLoadReport();
  bytes = LibraryFileText(bytes, report);

  // The non-comment lines, with their line numbers in the file.
  std::vector<std::string> lines;
  std::vector<std::size_t> lineNumbers;
  const char* pos = bytes.data();
  const char* end = pos + bytes.size();
  std::string line;
  for (std::size_t number = 1; ReadTextLine(pos, end, line, '\0'); ++number) {
    if (!line.empty() && line[0] == '#') continue;
    // A '?' stands where the file has a character Shift_JIS cannot hold: the
    // line would run another program than the one written. It is left out (and told).
    if (!report->HoldsLine(number)) continue;
    lines.push_back(line);
    lineNumbers.push_back(number);
  }

  const std::size_t stop = ImportUntilBadLine(lines);
  if (stop == lines.size()) return true;
  report->stoppedAtLine = lineNumbers[stop];
  report->stoppedLine = lines[stop];
  return false;
}

}  // namespace vantry
