#include "hooklib/hook_handler.h"

#include <memory>

#include "hooklib/chord_key.h"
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

// Virtual-key codes are single bytes; a larger value would wrap around in the
// chord value and could alias a real key.
constexpr DWORD kMaxVirtKey = 0xFF;

// A chord offered to the program's handler: read under the key map's lock,
// so that no change of the assignments retires its text meanwhile.
struct ChordOffer {
  const ChordHandlerSlot& handler;
  const CCmdTextMap* texts;
  const char* text;
  bool taken;
};

bool OfferChord(const char* text, void* context) {
  auto* offer = static_cast<ChordOffer*>(context);
  offer->text = text;
  offer->taken = offer->handler.Offer(text, offer->texts->TextToMsg(text));
  return true;
}

}  // namespace

LRESULT HandleKeyEvent(IHookHost& host, const HookSharedState& state, const KeyEvent& event) {
  state.lastHookCallTick.store(host.TickCount(), std::memory_order_relaxed);
  if (IsKeyDownMessage(event.message) && event.code == HC_ACTION && state.nHookSuspend <= 0) {
    const bool win = IsWinDown(host);
    const bool shift = IsShiftDown(host);
    const bool ctrl = IsCtrlDown(host);
    const bool alt = IsAltDown(host);
    const std::shared_ptr<const CommandMaps> maps = state.maps.Load();
    ChordOffer offer{state.chordHandler, maps ? &maps->texts : nullptr, nullptr, false};
    if (maps && event.virtKey <= kMaxVirtKey &&
        maps->keys.LookupAndUse(CChordKey(static_cast<int>(event.virtKey), shift, ctrl, alt, win), OfferChord,
                                &offer)) {
      if (offer.taken) return 1;
      // lParam 0: the text stays the key map's; the program only reads it,
      // after SA_isCommandText has said the key map still holds it (a text
      // it replaces is kept until the maps are freed).
      host.PostWindowMessage(state.hWndNotify, WM_CHORD_COMMAND, reinterpret_cast<WPARAM>(offer.text), 0);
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
