/*
 * Formats a RECT as text; the size is right minus left by bottom minus top, so an inverted
 * rectangle gives negative numbers.
 */
#include "displayconfig/rect_text.h"

namespace vantry {

std::string SizeText(const RECT& rect) {
  return std::to_string(rect.right - rect.left) + " x " + std::to_string(rect.bottom - rect.top);
}

std::string CornersText(const RECT& rect) {
  return "(" + std::to_string(rect.left) + "," + std::to_string(rect.top) + ")-(" + std::to_string(rect.right) + "," +
         std::to_string(rect.bottom) + ")";
}

}  // namespace vantry
