/*
 * Implements the monitor list: records kept by value in a vector, a name cut to its fixed field,
 * and geometry helpers that pick a monitor by overlap, shift a rectangle between monitors with
 * clamped 64-bit arithmetic, and step through indices cyclically.
 */
#include "monitors/monitor_info.h"

#include <cstdint>
#include <cstring>
#include <limits>

#include "monitors/rect_geometry.h"
#include "platform/cp932.h"

namespace vantry {

namespace {

// value + delta, held inside the range of a LONG rather than overflowing.
LONG ShiftCoordinate(LONG value, std::int64_t delta) {
  // Summed in 64 bits so the addition itself cannot overflow; e.g. 2147483600 plus 100 clamps to
  // the LONG maximum 2147483647.
  const std::int64_t shifted = static_cast<std::int64_t>(value) + delta;
  if (shifted > std::numeric_limits<LONG>::max()) return std::numeric_limits<LONG>::max();
  if (shifted < std::numeric_limits<LONG>::min()) return std::numeric_limits<LONG>::min();
  return static_cast<LONG>(shifted);
}

int WrapIndex(std::int64_t index, int count) {
  if (count <= 0) return 0;
  // The remainder keeps the dividend's sign: index -1 with count 3 gives -1, lifted to 2, so
  // GetPrevIndex(0) wraps to the last monitor.
  const std::int64_t wrapped = index % count;
  return static_cast<int>(wrapped < 0 ? wrapped + count : wrapped);
}

}  // namespace

CMonitorInfoArray::CMonitorInfoArray() : m_szName{} {
  static_assert(sizeof kCurrentMonitorStateName <= kNameSize, "default name fits the field");
  // Copies the NUL too; the bytes after it stay zero from the member initializer.
  std::memcpy(m_szName, kCurrentMonitorStateName, sizeof kCurrentMonitorStateName);
}

int CMonitorInfoArray::Add(const MONITOR_INFO& record) {
  records_.push_back(record);
  return GetSize() - 1;
}

void CMonitorInfoArray::InsertAt(int index, const MONITOR_INFO& record) {
  if (index < 0) return;
  if (index >= GetSize()) {
    records_.push_back(record);
  } else {
    records_.insert(records_.begin() + index, record);
  }
}

void CMonitorInfoArray::RemoveAt(int index) {
  if (index < 0 || index >= GetSize()) return;
  records_.erase(records_.begin() + index);
}

void CMonitorInfoArray::SetName(const char* name) {
  if (name == nullptr) name = "";
  // At most kNameSize - 1 bytes are kept, so index kept always has room for the NUL.
  const std::size_t kept = cp932::FitLength(name, std::strlen(name), kNameSize - 1);
  std::memcpy(m_szName, name, kept);
  m_szName[kept] = '\0';
}

int CMonitorInfoArray::FindMonitorOfRect(const RECT& rect) const {
  int best = 0;
  for (int i = 1; i < GetSize(); ++i) {
    // Strict comparison: a tie keeps the earlier index, and with no overlap best stays 0.
    if (OverlapArea(rect, (*this)[i].rcMonitor) > OverlapArea(rect, (*this)[best].rcMonitor)) {
      best = i;
    }
  }
  return best;
}

void CMonitorInfoArray::TranslateRectBetweenMonitors(int source, int target, RECT* rect) const {
  if (rect == nullptr) return;
  if (source < 0 || source >= GetSize() || target < 0 || target >= GetSize()) return;
  const RECT& from = (*this)[source].rcMonitor;
  const RECT& to = (*this)[target].rcMonitor;
  // E.g. source left 0, target left 1920: dx is 1920, so a rectangle at left 100 moves to 2020.
  const std::int64_t dx = static_cast<std::int64_t>(to.left) - from.left;
  const std::int64_t dy = static_cast<std::int64_t>(to.top) - from.top;
  rect->top = ShiftCoordinate(rect->top, dy);
  rect->bottom = ShiftCoordinate(rect->bottom, dy);
  rect->left = ShiftCoordinate(rect->left, dx);
  rect->right = ShiftCoordinate(rect->right, dx);
}

int CMonitorInfoArray::GetNextIndex(int index) const {
  return WrapIndex(static_cast<std::int64_t>(index) + 1, GetSize());
}

int CMonitorInfoArray::GetPrevIndex(int index) const {
  return WrapIndex(static_cast<std::int64_t>(index) - 1, GetSize());
}

}  // namespace vantry
