// The user's key assignments: for each chord the command text it triggers.
// Iteration (and so the order of keymap.dat's lines) follows the classic
// hashed layout: 17 buckets by key code times 8 modulo 17, in ascending order,
// the most recently inserted chord first inside a bucket; replacing a text does
// not move its chord.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "hooklib/chord_key.h"
#include "hooklib/cmd_name_map.h"

namespace vantry {
struct FileWriteError;
}

// What reading keymap.dat found that the user must be told.
struct KeymapLoadReport {
  bool utf8Bom = false;           // the file began with a UTF-8 byte order mark
  std::size_t stoppedAtLine = 0;  // the file's line (from 1) that stopped the import; 0 when none did
  std::string stoppedLine;        // that line's text
};

class CKeyCodeMap {
 public:
  static constexpr std::uint32_t kBucketCount = 17;

  // `aliases` (may be null) names the commands in the lines and files: an
  // imported alias becomes its command, an exported command its alias. The
  // table must outlive the map.
  explicit CKeyCodeMap(const CCmdNameMap* aliases = nullptr) : m_aliases(aliases) {}
  CKeyCodeMap(const CKeyCodeMap&) = delete;
  CKeyCodeMap& operator=(const CKeyCodeMap&) = delete;

  // Stores a copy of `text` (null counts as empty) under the chord; an earlier
  // text of the chord is freed. Always true.
  bool SetCommand(const CChordKey& chord, const char* text);
  void RemoveAllCommands();

  // Appends "key text,command or its alias" per entry, in iteration order.
  void ExportLines(std::vector<std::string>& lines) const;
  // Replaces the content with the lines of keymap.dat's format. Stops at the
  // first line without a valid key name and returns false; the lines before it
  // stay assigned.
  bool ImportLines(const std::vector<std::string>& lines);

  // Writes the whole map as keymap.dat (CR LF line ends) through a temporary
  // file beside it that replaces the old file only once it is completely
  // written and flushed; false on any error, the old file then untouched and
  // `error` (when given) saying why.
  bool SaveFile(const std::string& path, vantry::FileWriteError* error = nullptr) const;
  // Reads and imports the file; false, with the map unchanged, when it cannot
  // be read, and false when a line stops the import. A file that begins with
  // a UTF-8 byte order mark is read as UTF-8 and converted to the ANSI code
  // page. With `report`, says what the user must be told.
  bool LoadFile(const std::string& path);
  bool LoadFile(const std::string& path, KeymapLoadReport* report);

  // The hook's hot path: no allocation. The text stays valid until the chord's
  // text is replaced or the map is emptied or destroyed.
  bool Lookup(const CChordKey& chord, const char*& text) const;
  int GetCount() const { return m_count; }

  // Visits the entries in iteration order.
  template <typename Visitor>
  void ForEach(Visitor&& visit) const {
    for (const auto& bucket : m_buckets) {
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
  Entry* FindEntry(std::uint32_t chordValue);

  std::string EntryLine(const CChordKey& chord, const char* text) const;

  const CCmdNameMap* m_aliases;
  // Each bucket in insertion order; iteration walks it backwards.
  std::array<std::vector<Entry>, kBucketCount> m_buckets;
  std::unique_ptr<const char*[]> m_direct;
  int m_count = 0;
};
