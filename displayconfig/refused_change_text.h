// What the user is told about display changes that did not come out: one
// line per monitor that differs from what was asked (device, what was asked,
// what is there, and Windows' reason when a call gave one).
#pragma once

#include <string>

#include "displayconfig/display_apply.h"
#include "displayconfig/layout_readback.h"

namespace vantry {

// The Japanese reason for a DISP_CHANGE_ code.
const char* DisplayChangeReasonText(LONG code);
// One line per monitor, each ended by a line feed.
std::string DisplayDifferencesText(const DisplayDifferences& differences);

}  // namespace vantry
