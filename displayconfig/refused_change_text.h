// What the user is told about display changes that Windows refused: one line
// per change, naming the device, what was asked and why it was refused.
#pragma once

#include <string>

#include "displayconfig/display_apply.h"

// The Japanese reason for a DISP_CHANGE_ code.
const char* DisplayChangeReasonText(LONG code);
// One line per refused change, each ended by a line feed.
std::string RefusedChangesText(const RefusedDisplayChanges& refused);
