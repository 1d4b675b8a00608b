// What the screen settings dialog edits, and which row of its settings list
// shows what: row 0 the live configuration, rows 1 and on the saved ones in
// file order. Every handler turns a row into a configuration here and
// nowhere else, and reaches a configuration only through a checked lookup.
#pragma once

#include <vector>

#include "displayconfig/monitor_config.h"

namespace vantry {

// The saved configurations as the dialog edits them. Each keeps an identity
// that survives moves, so that an action begun on one configuration (a rename
// waiting for its name) finds it again, or learns that it was deleted.
class SavedConfigList {
 public:
  using Id = unsigned;
  static constexpr Id kNoId = 0;

  SavedConfigList() = default;
  explicit SavedConfigList(const CMonitorConfig& loaded);

  int Size() const { return configs_.GetSize(); }
  // Everything saved, in order: what the file receives.
  const CMonitorConfig& Configs() const { return configs_; }

  // Null for an index outside the list.
  const CMonitorInfoArray* Find(int index) const;
  CMonitorInfoArray* Find(int index);
  // kNoId for an index outside the list.
  Id IdAt(int index) const;
  // Where the configuration with this identity is now, or -1 once deleted.
  int IndexOf(Id id) const;

  void Add(CMonitorInfoArray config);
  // False (and nothing changed) for an index outside the list.
  bool Remove(int index);
  bool Exchange(int first, int second);

 private:
  CMonitorConfig configs_;
  std::vector<Id> ids_;  // ids_[i] is the identity of configs_[i]
  Id nextId_ = 1;
};

// A row of the settings list as the model sees it.
struct ConfigRow {
  enum class Kind { kNone, kLive, kSaved };
  Kind kind = Kind::kNone;
  int saved = -1;  // the index in SavedConfigList when kind is kSaved

  // Row `row` of a list showing the live row and `savedCount` saved ones;
  // kNone for -1 (no selection) or a row past the list.
  static ConfigRow At(int row, int savedCount);
  bool IsSaved() const { return kind == Kind::kSaved; }
};

constexpr int kLiveRow = 0;
constexpr int RowOfSaved(int index) { return index + 1; }

}  // namespace vantry
