// Installing and removing the keyboard hook and the suspend counter, over a
// given library state and the hook host that reaches the system.
#pragma once

#include "hooklib/library_state.h"
#include "platform/hook_host.h"
#include "platform/win_types.h"

namespace vantry {

// Installs the hook through `host` (null: no hook can be installed) and
// remembers the window; 1 on success, 0 on failure (no window remembered).
// With a hook installed already, only the window is taken: a second hook
// would hide the first, which could then never be removed.
int InstallHook(HookSharedState& state, IHookHost* host, HWND notify);
// Removes the hook: 1 when none is installed, else the removal's result; the
// handle is kept when the removal fails (or no host can remove it).
BOOL RemoveHook(HookSharedState& state, IHookHost* host);

// The low-level mouse hook that only notes input (see HandleMouseEvent): the
// watchdog tells a dropped keyboard hook from a user who only moves the mouse.
// Installed with the keyboard hook, on the same thread; failing to install it
// costs only that distinction.
void InstallActivityHook(HookSharedState& state, IHookHost& host);
void RemoveActivityHook(HookSharedState& state, IHookHost& host);
// Installs the keyboard and mouse hooks anew and then removes the old ones
// (which the system may have dropped already). False, with the old hooks
// kept, when the keyboard hook cannot be installed.
bool ReinstallHooks(HookSharedState& state, IHookHost& host);

// Add and subtract 1 and return the counter's new value. The counter has no
// bounds of its own; stopping at the ends of its range only keeps it from
// overflowing.
int SuspendHook(HookSharedState& state);
int ResumeHook(HookSharedState& state);

}  // namespace vantry
