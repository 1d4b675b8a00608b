/*
 * Small RECT helpers for comparing, shifting and writing out rectangles.
 */
#include "e2e/support/rects.h"

#include <cstdio>

namespace e2e {

bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

RECT Shifted(const RECT& rect, LONG dx, LONG dy) {
  return RECT{rect.left + dx, rect.top + dy, rect.right + dx, rect.bottom + dy};
}

RECT CarriedOver(const RECT& rect, const RECT& from, const RECT& to) {
  // Example: (110,20)-(210,80) with `from` at (100,0) and `to` at (1920,0) shifts by (1820,0) to
  // (1930,20)-(2030,80). Its size is kept.
  return Shifted(rect, to.left - from.left, to.top - from.top);
}

std::string RectText(const RECT& rect) {
  char text[96];
  std::snprintf(text, sizeof text, "(%ld,%ld)-(%ld,%ld)", static_cast<long>(rect.left), static_cast<long>(rect.top),
                static_cast<long>(rect.right), static_cast<long>(rect.bottom));
  return text;
}

}  // namespace e2e
