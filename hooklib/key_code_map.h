// The user's key assignments: for each chord the command text it triggers.
// Iteration (and so the order of keymap.dat's lines) follows the classic
// hashed layout: 17 buckets by key code times 8 modulo 17, in ascending order,
// the most recently inserted chord first inside a bucket; replacing a text does
// not move its chord.
//
// The keyboard hook looks chords up on a thread of its own while the program
// may replace the assignments: lookups and changes are guarded by a
// reader-writer lock, and a text handed out by Lookup is kept aside when it is
// replaced, so a command text posted to the program stays valid until the
// program has read it. Only the texts of the last kKeptRetirements changes
// are kept: a change of a live map is the key assignment dialog's OK, on the
// program's thread, and the texts it replaces were posted before that dialog
// opened, so the dialog's own message loop has handed them to the program
// before the next change can come.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <vector>

#include "hooklib/chord_key.h"
#include "hooklib/cmd_name_map.h"
#include "hooklib/key_assignment_entry.h"
#include "hooklib/library_file_text.h"
#include "platform/file_path.h"
#include "platform/sync.h"

namespace vantry {

struct FileWriteError;

// What reading keymap.dat found that the user must be told: how its text was
// written, and the line that stopped the import.
struct KeymapLoadReport : FileTextReport {
  std::size_t stoppedAtLine = 0;  // the file's line (from 1) that stopped the import; 0 when none did
  std::string stoppedLine;        // that line's text
};

class CKeyCodeMap {
 public:
  static constexpr std::uint32_t kBucketCount = 17;
  // How many changes' replaced texts are kept (each change's together).
  static constexpr std::size_t kKeptRetirements = 4;

  // `aliases` (may be null) names the commands in the lines and files: an
  // imported alias becomes its command, an exported command its alias. The
  // table must outlive the map.
  explicit CKeyCodeMap(const CCmdNameMap* aliases = nullptr) : aliases_(aliases) {}
  CKeyCodeMap(const CKeyCodeMap&) = delete;
  CKeyCodeMap& operator=(const CKeyCodeMap&) = delete;

  // Stores a copy of `text` (null counts as empty) under the chord; an earlier
  // text of the chord is freed. Always true.
  bool SetCommand(const CChordKey& chord, const char* text);
  // Empties the map; the texts stay valid until the map is destroyed.
  void RemoveAllCommands();

  // Appends "key text,command or its alias" per entry, in iteration order.
  void ExportLines(std::vector<std::string>& lines) const;
  // Replaces the content with the lines of keymap.dat's format. Stops at the
  // first line without a valid key name and returns false; the lines before it
  // stay assigned. The new content is built aside and takes the old one's
  // place at once: a lookup sees either the old or the new assignments.
  bool ImportLines(const std::vector<std::string>& lines);

  // Every assignment in iteration order: the key by the key table's first
  // name for its code, the command text as stored (no alias).
  std::vector<KeyAssignment> Assignments() const;
  // Replaces the content with the assignments as ImportLines does with lines:
  // stops at the first key name the key table lacks and returns false, the
  // assignments before it taken.
  bool ReplaceAssignments(const std::vector<KeyAssignment>& assignments);

  // Writes the whole map as keymap.dat (CR LF line ends, Shift_JIS, read back
  // as written: see library_file_text.h) through a temporary
  // file beside it that replaces the old file only once it is completely
  // written and flushed; false on any error, the old file then untouched and
  // `error` (when given) saying why.
  bool SaveFile(const FilePath& path, FileWriteError* error = nullptr) const;
  // The same for a Shift_JIS path (natively: the bytes as they stand).
  bool SaveFile(const std::string& path, FileWriteError* error = nullptr) const;
  // The bytes SaveFile writes: a line per assignment, after a comment line
  // when the Shift_JIS would otherwise pass for UTF-8.
  std::string FileContent() const;
  // Reads and imports the file; false, with the map unchanged, when it cannot
  // be read, and false when a line stops the import. A file written in UTF-8
  // is converted to code page 932 (library_file_text.h). With `report`, says
  // what the user must be told.
  bool LoadFile(const FilePath& path, KeymapLoadReport* report);
  // The same for a Shift_JIS path (natively: the bytes as they stand).
  bool LoadFile(const std::string& path);
  bool LoadFile(const std::string& path, KeymapLoadReport* report);

  // The hook's hot path: no allocation; waits only while a change swaps the
  // content in. The text stays valid until the map is destroyed.
  bool Lookup(const CChordKey& chord, const char*& text) const;
  // The same, with `use` called on the text while the lock is still held, so
  // that no change can retire the text while `use` reads it; `use` must
  // return at once and must not call this map. Returns `use`'s answer; false,
  // without calling it, for a chord that has no text.
  bool LookupAndUse(const CChordKey& chord, bool (*use)(const char* text, void* context), void* context) const;
  // True when `text` is the address of a text this map holds or once held
  // (a replaced one is kept until the map is destroyed). Compares addresses
  // only: `text` is never read, so any value may be asked about.
  bool HoldsText(const char* text) const;
  int GetCount() const {
    std::shared_lock<SharedMutex> lock(lock_);
    return count_;
  }

  // How many replaced texts are kept now.
  std::size_t RetiredTextCount() const;

  // Visits the entries in iteration order (the visitor must not change the map).
  template <typename Visitor>
  void ForEach(Visitor&& visit) const {
    std::shared_lock<SharedMutex> lock(lock_);
    for (const auto& bucket : buckets_) {
      for (auto entry = bucket.rbegin(); entry != bucket.rend(); ++entry) {
        visit(entry->chord, static_cast<const char*>(entry->text.get()));
      }
    }
  }

 private:
  struct Entry {
    CChordKey chord;
    std::unique_ptr<char[]> text;  // its own allocation: the pointer outlives vector growth
  };
  // Chord values of the key codes 0 to 255 index a flat table directly.
  static constexpr std::uint32_t kDirectLimit = 256u << 7;
  static std::uint32_t DirectIndex(std::uint32_t chordValue) {
    return ((chordValue >> 7) << 4) | (chordValue & 15u);
  }
  static std::uint32_t BucketOf(std::uint32_t chordValue) {
    return ChordHash(chordValue) % kBucketCount;
  }
  // Imports the lines up to the first one without a valid key name; its
  // index, or lines.size() when every line was imported.
  std::size_t ImportUntilBadLine(const std::vector<std::string>& lines);
  const Entry* FindEntry(std::uint32_t chordValue) const;
  // The text of a chord, from the direct table or the buckets; the caller holds lock_.
  const char* FindText(std::uint32_t chordValue) const;
  Entry* FindEntry(std::uint32_t chordValue);

  std::string EntryLine(const CChordKey& chord, const char* text) const;
  // Imports keymap.dat's bytes as LoadFile does.
  bool LoadBytes(std::string bytes, KeymapLoadReport* report);
  // The import's work on a map nobody else sees yet.
  std::size_t ImportUntilBadLineUnshared(const std::vector<std::string>& lines);
  // Takes `staged`'s content in place of this map's; the old texts are kept aside.
  void Adopt(CKeyCodeMap& staged);
  // Moves every text of this map to `keep`; the map's entries are left without text.
  void MoveTextsTo(std::vector<std::unique_ptr<char[]>>& keep);

  const CCmdNameMap* aliases_;
  // Each bucket in insertion order; iteration walks it backwards.
  std::array<std::vector<Entry>, kBucketCount> buckets_;
  std::unique_ptr<const char*[]> direct_;
  int count_ = 0;
  // Guards the buckets, the direct table and the count.
  mutable SharedMutex lock_;
  using RetiredTexts = std::vector<std::unique_ptr<char[]>>;
  // Keeps the texts one change replaced; the oldest change's go beyond the bound.
  void Retire(RetiredTexts texts);
  // Texts replaced or removed while a posted pointer to them may still be
  // unread, one batch per change, oldest first. Guarded by its own lock: only
  // changes touch it.
  std::deque<RetiredTexts> retired_;
  mutable Mutex retiredLock_;
};

}  // namespace vantry
