// This process's handles counted from the system's handle list. Wine answers
// GetProcessHandleCount with 0, even about the process itself; its
// system-wide handle list has every handle, each entry named by its process.
// Read by the test build of Keyhold.dll for the soak run and by the soak's
// bare program, so that both count alike.
#pragma once

#include "platform/win_types.h"

namespace vantry {

// The entries of NtQuerySystemInformation(SystemHandleInformation) that
// belong to the calling process; -1 when the system gives no list.
LONGLONG CountHandlesInSystemList();

}  // namespace vantry
