#include "monitors/rect_geometry.h"

#include <algorithm>

namespace vantry {

std::uint64_t OverlapArea(const RECT& a, const RECT& b) {
  const std::int64_t left = std::max(a.left, b.left);
  const std::int64_t right = std::min(a.right, b.right);
  const std::int64_t top = std::max(a.top, b.top);
  const std::int64_t bottom = std::min(a.bottom, b.bottom);
  if (right <= left || bottom <= top) return 0;
  return static_cast<std::uint64_t>(right - left) * static_cast<std::uint64_t>(bottom - top);
}

RectGap GapBetween(const RECT& a, const RECT& b) {
  RectGap gap;
  gap.dx = std::max<std::int64_t>({0, std::int64_t{b.left} - a.right, std::int64_t{a.left} - b.right});
  gap.dy = std::max<std::int64_t>({0, std::int64_t{b.top} - a.bottom, std::int64_t{a.top} - b.bottom});
  return gap;
}

}  // namespace vantry
