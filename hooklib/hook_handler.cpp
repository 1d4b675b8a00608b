#include "hooklib/hook_handler.h"

#include <memory>

#include "hooklib/chord_msg.h"

namespace vantry {
namespace {

bool IsKeyDownMessage(WPARAM message) {
  return message == WM_KEYDOWN || message == WM_SYSKEYDOWN;
}

// The keyboard's state, not the hooking thread's: inside a low-level hook the
// thread's own key state has not seen the modifiers yet.
bool IsHeld(IHookHost& host, int virtKey) { return (host.AsyncKeyState(virtKey) & 0x8000) != 0; }

// Only the left Windows key makes a Win chord.
bool IsWinDown(IHookHost& host) { return IsHeld(host, VK_LWIN); }
bool IsShiftDown(IHookHost& host) { return IsHeld(host, VK_SHIFT); }
bool IsCtrlDown(IHookHost& host) { return IsHeld(host, VK_CONTROL); }
bool IsAltDown(IHookHost& host) { return IsHeld(host, VK_MENU); }

}  // namespace

LRESULT HandleKeyEvent(IHookHost& host, const HookSharedState& state, const KeyEvent& event) {
  state.lastHookCallTick.store(host.TickCount(), std::memory_order_relaxed);
  if (IsKeyDownMessage(event.message) && event.code == HC_ACTION && state.nHookSuspend <= 0) {
    const bool win = IsWinDown(host);
    const bool shift = IsShiftDown(host);
    const bool ctrl = IsCtrlDown(host);
    const bool alt = IsAltDown(host);
    // The maps stay alive while the chord is handed on: the text handed to
    // the program's handler is the key map's own, valid for the whole call.
    const std::shared_ptr<const CommandMaps> maps = state.maps.Load();
    const char* text = nullptr;
    if (maps && FindCommandIn(*maps, event.virtKey, shift, ctrl, alt, win, &text)) {
      if (state.chordHandler.Offer(text, maps->texts.TextToMsg(text))) return 1;
      // lParam 0: the text stays the key map's; the program only reads it,
      // after SA_isCommandText has said the key map still holds it (a text
      // it replaces is kept until the maps are freed).
      host.PostWindowMessage(state.hWndNotify, WM_CHORD_COMMAND, reinterpret_cast<WPARAM>(text), 0);
      return 1;
    }
  }
  return host.CallNextHook(state.hHook, event.code, event.message, event.systemEvent);
}

LRESULT HandleMouseEvent(IHookHost& host, const HookSharedState& state, int code, WPARAM message, LPARAM systemEvent) {
  state.lastHookCallTick.store(host.TickCount(), std::memory_order_relaxed);
  return host.CallNextHook(state.hMouseHook, code, message, systemEvent);
}

}  // namespace vantry
