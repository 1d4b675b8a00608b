// Rectangles compared, moved and written out in the tests' messages.
#pragma once

#include <string>

#include "platform/win_types.h"

namespace e2e {

bool SameRect(const RECT& a, const RECT& b);
RECT Shifted(const RECT& rect, LONG dx, LONG dy);
// `rect` shifted so that its offset from `from`'s top-left corner is kept at `to`'s.
RECT CarriedOver(const RECT& rect, const RECT& from, const RECT& to);
// "(left,top)-(right,bottom)".
std::string RectText(const RECT& rect);

}  // namespace e2e
