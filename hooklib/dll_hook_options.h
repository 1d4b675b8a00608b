// How Keyhold.dll runs its hook's thread. The library users run always takes
// the defaults; a test build of the library (used only by the end-to-end test
// of a dropped hook) links another definition that reads its switch from the
// environment, so no test switch is ever part of what users run.
#pragma once

#include "hooklib/hook_thread.h"

namespace vantry {

HookThreadOptions DllHookOptions();

}  // namespace vantry
