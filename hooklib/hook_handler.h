// What the keyboard hook does with one key event: a key-down whose chord is
// assigned is handed to the program's chord handler, or, when it has none or
// declines, posted to the program as its command text, and swallowed; every
// other event is passed on to the next hook.
#pragma once

#include "hooklib/library_state.h"
#include "platform/hook_host.h"
#include "platform/win_types.h"

namespace vantry {

// One low-level keyboard event as the hook procedure receives it.
struct KeyEvent {
  int code;            // the hook code; only HC_ACTION events are acted on
  WPARAM message;      // WM_KEYDOWN, WM_KEYUP, WM_SYSKEYDOWN or WM_SYSKEYUP
  DWORD virtKey;       // the event's virtual-key code
  LPARAM systemEvent;  // the system's own event record, handed on unchanged
};

// The hook procedure's result for the event: 1 when the key is swallowed,
// else the result of the next hook. Reads the state (suspend counter, key
// map, notify window, hook) and changes nothing in it but the tick of the
// hooks' latest call. Runs on the hook's thread: no allocation, and no wait
// beyond the snapshot's load and the key map's lock while an import swaps the
// assignments in.
LRESULT HandleKeyEvent(IHookHost& host, const HookSharedState& state, const KeyEvent& event);

// The low-level mouse hook's procedure: notes the call's tick and passes the
// event on. It lets the watchdog see that input still reaches the hooks while
// the user only moves the mouse.
LRESULT HandleMouseEvent(IHookHost& host, const HookSharedState& state, int code, WPARAM message, LPARAM systemEvent);

}  // namespace vantry
