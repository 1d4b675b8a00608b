// Noticing that the system has dropped the hooks: it removes a low-level hook
// that answered too slowly, without telling its owner. Input the session has
// seen after the hooks' latest call means they no longer receive it; they are
// then installed again. The check runs on the hook's thread, every few
// seconds from a timer and at once when asked (after an unlock or a resume).
#pragma once

#include "hooklib/library_state.h"
#include "platform/hook_host.h"
#include "platform/win_types.h"

namespace vantry {

// How often the hook's thread checks.
constexpr UINT kHookWatchdogPeriodMs = 3000;
// How much newer than the hooks' latest call the latest input may be before
// the hooks count as dropped: the input's tick is taken before the hooks run,
// and the two clocks may be read a little apart.
constexpr DWORD kHookCallSlackMs = 500;

// True when `lastInputTick` is newer than `lastHookCallTick` by more than the
// slack; the tick counts may have wrapped around between the two.
bool HooksMissedInput(DWORD lastInputTick, DWORD lastHookCallTick);

// Checks an installed hook and installs the hooks again when they missed
// input, with a trace line saying so. Nothing happens without a hook. True
// when the hooks were installed again.
bool CheckHooks(HookSharedState& state, IHookHost& host);

}  // namespace vantry
