// The key assignment dialog's entry point, over the library state it suspends
// the hook of and whose key map it replaces.
#pragma once

#include "hooklib/library_state.h"

namespace vantry {

// Runs the key assignment dialog with the hook suspended; true when the user
// ended it with OK and the assignments were replaced and saved.
bool ShowCommandList(KeyholdState& state, int monitorCount);

}  // namespace vantry
