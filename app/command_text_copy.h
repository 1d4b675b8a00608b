// A command text handed to the resident copy in WM_COPYDATA: the record's
// dwData says what it carries, lpData holds the text's bytes (no NUL) and
// cbData their number. The resident copy takes only what it can check:
// the right kind, a size within bounds and no NUL inside.
#pragma once

#include <string>

#include "platform/win_types.h"

namespace vantry {

// dwData of a command text: "VCMD".
constexpr ULONG_PTR kCopyDataCommandText = 0x56434D44;

// The text carried, or false (and *text untouched) when the record is not a
// valid command text.
bool CommandTextFromCopyData(ULONG_PTR kind, const void* data, DWORD size, std::string* text);

}  // namespace vantry
