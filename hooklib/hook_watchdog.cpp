#include "hooklib/hook_watchdog.h"

#include <cstdint>

#include "hooklib/hook_control.h"

namespace vantry {

bool HooksMissedInput(DWORD lastInputTick, DWORD lastHookCallTick) {
  // The difference as a signed value stays right across the wrap of the
  // 32-bit tick count (every 49.7 days).
  const auto newer = static_cast<std::int32_t>(lastInputTick - lastHookCallTick);
  return newer > static_cast<std::int32_t>(kHookCallSlackMs);
}

bool CheckHooks(HookSharedState& state, IHookHost& host) {
  if (!state.hHook) return false;
  DWORD lastInput = 0;
  if (!host.LastInputTick(&lastInput)) return false;
  if (!HooksMissedInput(lastInput, state.lastHookCallTick.load(std::memory_order_relaxed))) return false;
  if (!ReinstallHooks(state, host)) {
    host.Trace("Keyhold: the keyboard hook receives no keys and could not be installed again\n");
    return false;
  }
  state.lastHookCallTick.store(host.TickCount(), std::memory_order_relaxed);
  host.Trace("Keyhold: the keyboard hook received no keys; installed it again\n");
  return true;
}

}  // namespace vantry
