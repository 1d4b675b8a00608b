/*
 * The library's options: every field keeps its declared default.
 */
#include "hooklib/dll_hook_options.h"

namespace vantry {

HookThreadOptions DllHookOptions() { return HookThreadOptions(); }

}  // namespace vantry
