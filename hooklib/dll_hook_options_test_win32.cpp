// The test build of Keyhold.dll only: the end-to-end tests have the hook
// dropped behind the watchdog's back by starting the program with
// KEYHOLD_TEST_DROP_HOOK_MS set to a delay.
#include <cstdlib>

#include "hooklib/dll_hook_options.h"
#include "platform/win_types.h"

namespace vantry {

HookThreadOptions DllHookOptions() {
  HookThreadOptions options;
  char text[16] = {};
  const DWORD length = ::GetEnvironmentVariableA("KEYHOLD_TEST_DROP_HOOK_MS", text, sizeof(text));
  if (length == 0 || length >= sizeof(text)) return options;
  const unsigned long value = std::strtoul(text, nullptr, 10);
  if (value <= 600000) options.dropHookAfterMs = static_cast<UINT>(value);
  return options;
}

}  // namespace vantry
