// The key assignment dialog's entry point, over the library state it suspends
// the hook of and whose key map it replaces.
#pragma once

#include <string>

#include "hooklib/library_state.h"
#include "platform/file_path.h"

namespace vantry {

class IKeyAssignmentUi;

// Runs the key assignment dialog through `ui` (null: nothing is shown) with
// the hook suspended; after OK the key map is replaced and saved to
// `keyMapPath`. True when the user ended it with OK and the file was written.
bool ShowCommandList(KeyholdState& state, IKeyAssignmentUi* ui, const FilePath& keyMapPath,
                     int monitorCount);

}  // namespace vantry
