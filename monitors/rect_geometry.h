// How two rectangles lie to each other: the area they share and the gaps
// between them, for finding the monitor that holds a window or is nearest.
#pragma once

#include <cstdint>

#include "platform/win_types.h"

namespace vantry {

// The area of the overlap of two rectangles, 0 when they do not overlap.
// Each side of the overlap fits in 32 bits unsigned, so the area fits in 64
// whatever the rectangles hold (a damaged file's, a hostile window's).
std::uint64_t OverlapArea(const RECT& a, const RECT& b);

// The horizontal and the vertical gap between two rectangles; 0 along an
// axis on which they overlap or touch.
struct RectGap {
  std::int64_t dx = 0;
  std::int64_t dy = 0;
};
RectGap GapBetween(const RECT& a, const RECT& b);

}  // namespace vantry
