#include "hooklib/hook_control.h"

#include <cstdint>

namespace vantry {

int InstallHook(HookSharedState& state, IHookHost* host, HWND notify) {
  if (state.hHook) {
    state.hWndNotify = notify;
    return 1;
  }
  if (!host) return 0;
  state.hHook = host->InstallKeyboardHook();
  if (!state.hHook) return 0;
  state.hWndNotify = notify;
  return 1;
}

BOOL RemoveHook(HookSharedState& state, IHookHost* host) {
  if (!state.hHook) return 1;
  if (!host) return 0;
  const BOOL removed = host->RemoveHook(state.hHook);
  if (removed) state.hHook = nullptr;
  return removed;
}

void InstallActivityHook(HookSharedState& state, IHookHost& host) {
  if (!state.hMouseHook) state.hMouseHook = host.InstallMouseHook();
}

void RemoveActivityHook(HookSharedState& state, IHookHost& host) {
  const HHOOK hook = state.hMouseHook.exchange(nullptr);
  if (hook) host.RemoveHook(hook);
}

bool ReinstallHooks(HookSharedState& state, IHookHost& host) {
  const HHOOK fresh = host.InstallKeyboardHook();
  if (!fresh) return false;
  // The old handle may be gone already (the system removes a hook that timed
  // out without saying so); its removal can fail and that is fine.
  const HHOOK old = state.hHook.exchange(fresh);
  if (old) host.RemoveHook(old);
  const HHOOK freshMouse = host.InstallMouseHook();
  const HHOOK oldMouse = state.hMouseHook.exchange(freshMouse);
  if (oldMouse) host.RemoveHook(oldMouse);
  return true;
}

namespace {

// Adds `step` unless the counter is at `end`; returns the new value. The hook
// reads the counter on its own thread, so the change is one atomic step.
int StepCounter(std::atomic<std::int32_t>& counter, std::int32_t step, std::int32_t end) {
  std::int32_t value = counter.load();
  while (value != end && !counter.compare_exchange_weak(value, value + step)) {
  }
  return value == end ? value : value + step;
}

}  // namespace

int SuspendHook(HookSharedState& state) { return StepCounter(state.nHookSuspend, 1, INT32_MAX); }

int ResumeHook(HookSharedState& state) { return StepCounter(state.nHookSuspend, -1, INT32_MIN); }

}  // namespace vantry
