// A monitor's rectangle as the screen settings dialog and `/list` write it.
#pragma once

#include <string>

#include "platform/win_types.h"

namespace vantry {

// "1024 x 768"
std::string SizeText(const RECT& rect);
// "(0,0)-(1024,768)"
std::string CornersText(const RECT& rect);

}  // namespace vantry
