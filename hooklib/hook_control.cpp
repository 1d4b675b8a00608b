#include "hooklib/hook_control.h"

#include <cstdint>

namespace vantry {

int InstallHook(KeyholdState& state, IHookHost* host, HWND notify) {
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

BOOL RemoveHook(KeyholdState& state, IHookHost* host) {
  if (!state.hHook) return 1;
  if (!host) return 0;
  const BOOL removed = host->RemoveHook(state.hHook);
  if (removed) state.hHook = nullptr;
  return removed;
}

int SuspendHook(KeyholdState& state) {
  if (state.nHookSuspend < INT32_MAX) ++state.nHookSuspend;
  return state.nHookSuspend;
}

int ResumeHook(KeyholdState& state) {
  if (state.nHookSuspend > INT32_MIN) --state.nHookSuspend;
  return state.nHookSuspend;
}

}  // namespace vantry
