/*
 * Keeps configs_ and ids_ in step: Add, Remove and Exchange each change both at the same index, so
 * ids_[i] stays the identity of configs_[i]. Identities come from nextId_, which starts at 1 and
 * only grows, so none is reused and kNoId never names a configuration. ConfigRow::At maps settings
 * list rows to saved indexes by subtracting one.
 */
#include "displayconfig/screen_settings_dialog_rows.h"

#include <algorithm>
#include <utility>

namespace vantry {

SavedConfigList::SavedConfigList(const CMonitorConfig& loaded) {
  for (int i = 0; i < loaded.GetSize(); ++i) Add(loaded.ElementAt(i));
}

const CMonitorInfoArray* SavedConfigList::Find(int index) const {
  return index >= 0 && index < Size() ? &configs_.ElementAt(index) : nullptr;
}

CMonitorInfoArray* SavedConfigList::Find(int index) {
  return index >= 0 && index < Size() ? &configs_.ElementAt(index) : nullptr;
}

SavedConfigList::Id SavedConfigList::IdAt(int index) const {
  return index >= 0 && index < Size() ? ids_[static_cast<std::size_t>(index)] : kNoId;
}

int SavedConfigList::IndexOf(Id id) const {
  // kNoId is answered at once, without searching ids_.
  if (id == kNoId) return -1;
  const auto found = std::find(ids_.begin(), ids_.end(), id);
  return found == ids_.end() ? -1 : static_cast<int>(found - ids_.begin());
}

void SavedConfigList::Add(CMonitorInfoArray config) {
  configs_.Add(std::move(config));
  ids_.push_back(nextId_++);
}

bool SavedConfigList::Remove(int index) {
  // The index is checked through Find before either container is touched, so a bad index changes
  // nothing.
  if (Find(index) == nullptr) return false;
  configs_.RemoveAt(index, 1);
  ids_.erase(ids_.begin() + index);
  return true;
}

bool SavedConfigList::Exchange(int first, int second) {
  if (Find(first) == nullptr || Find(second) == nullptr) return false;
  configs_.Exchange(first, second);
  std::swap(ids_[static_cast<std::size_t>(first)], ids_[static_cast<std::size_t>(second)]);
  return true;
}

ConfigRow ConfigRow::At(int row, int savedCount) {
  ConfigRow result;
  if (row == kLiveRow) {
    result.kind = Kind::kLive;
  } else if (row > kLiveRow && row <= savedCount) {
    result.kind = Kind::kSaved;
    result.saved = row - 1;
  }
  return result;
}

}  // namespace vantry
