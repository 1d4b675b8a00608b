/*
 * Keeps the configurations in a vector whose index is the list position. ElementAt aborts on an
 * index outside the list, while InsertAt, RemoveAt and Exchange return without change on bad
 * input.
 */
#include "displayconfig/monitor_config.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace vantry {

int CMonitorConfig::Add(CMonitorInfoArray config) {
  configs_.push_back(std::move(config));
  return GetSize() - 1;
}

CMonitorInfoArray& CMonitorConfig::ElementAt(int index) {
  if (index < 0 || index >= GetSize()) std::abort();
  return configs_[static_cast<std::size_t>(index)];
}

const CMonitorInfoArray& CMonitorConfig::ElementAt(int index) const {
  if (index < 0 || index >= GetSize()) std::abort();
  return configs_[static_cast<std::size_t>(index)];
}

void CMonitorConfig::InsertAt(int index, const CMonitorInfoArray& config, int count) {
  if (index < 0 || count <= 0) return;
  // An index past the end is clamped to the size, so the copies are appended; e.g. with 2
  // configurations, index 7 inserts at 2.
  const std::size_t at = std::min<std::size_t>(static_cast<std::size_t>(index), configs_.size());
  configs_.insert(configs_.begin() + static_cast<std::ptrdiff_t>(at), static_cast<std::size_t>(count), config);
}

void CMonitorConfig::RemoveAt(int index, int count) {
  if (index < 0 || index >= GetSize() || count <= 0) return;
  // The end is clamped to the size, and the inner min keeps index + count from overflowing int;
  // e.g. size 5, index 3, count 10 gives end min(5, 3 + 5) = 5, so only 3 and 4 are erased.
  const int end = std::min(GetSize(), index + std::min(count, GetSize()));
  configs_.erase(configs_.begin() + index, configs_.begin() + end);
}

void CMonitorConfig::Exchange(int first, int second) {
  if (first < 0 || first >= GetSize() || second < 0 || second >= GetSize()) return;
  std::swap(configs_[static_cast<std::size_t>(first)], configs_[static_cast<std::size_t>(second)]);
}

}  // namespace vantry
