// Whether two rectangles are the same, corner for corner.
#pragma once

#include "platform/win_types.h"

namespace vantry {

inline bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

}  // namespace vantry
