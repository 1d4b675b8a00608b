// The exports that reach the maps and the hook. Nothing throws across the
// library boundary: a failure leaves the state as safe as it was.
#include <climits>
#include <memory>

#include "hooklib/chord_key.h"
#include "hooklib/chord_msg.h"
#include "hooklib/cmd_name_map.h"
#include "hooklib/cmd_text_map.h"
#include "hooklib/hook_state.h"
#include "hooklib/key_code_map.h"
#include "hooklib/keyhold.h"
#include "hooklib/library_state.h"
#include "hooklib/load_notices.h"
#include "hooklib/text_utils.h"

namespace {

// Virtual-key codes are single bytes; a larger value would wrap around in the
// chord value and could alias a real key.
constexpr UINT kMaxVirtKey = 0xFF;

}  // namespace

void sa_initCmdTextMap() {
  try {
    // The alias table must exist before the key map loads: loading resolves
    // the aliases that keymap.dat may use.
    g_pCmdTextMap = std::make_unique<CCmdTextMap>();
    g_pCmdNameMap = std::make_unique<CCmdNameMap>();
    const bool aliasesRead = g_pCmdNameMap->LoadFile(GetModulePath("command.tbl"));
    g_pKeyCodeMap = std::make_unique<CKeyCodeMap>();
    KeymapLoadReport keymap;
    g_pKeyCodeMap->LoadFile(GetModulePath("keymap.dat"), &keymap);
    vantry::SetPendingLoadNotices(vantry::NoticesOfLoad(aliasesRead, keymap));
  } catch (...) {
    // Out of memory: whatever was built stays; lookups on a missing map miss.
  }
}

void sa_termCmdTextMap() {
  g_pKeyCodeMap.reset();
  g_pCmdNameMap.reset();
  g_pCmdTextMap.reset();
}

int KH_initHook(HWND notify) {
  if (g_hHook) {
    // A second hook would hide the first, which could then never be removed:
    // keep the installed one and only take the new window.
    g_hWndNotify = notify;
    return 1;
  }
  if (!g_pHookHost) return 0;
  g_hHook = g_pHookHost->InstallKeyboardHook();
  if (!g_hHook) return 0;
  g_hWndNotify = notify;
  return 1;
}

BOOL KH_termHook() {
  if (!g_hHook) return 1;
  if (!g_pHookHost) return 0;
  const BOOL removed = g_pHookHost->RemoveHook(g_hHook);
  if (removed) g_hHook = nullptr;
  return removed;
}

bool SA_findCommand(UINT virtKey, bool shift, bool ctrl, bool alt, bool win, LPCSTR* text) {
  if (!g_pKeyCodeMap || virtKey > kMaxVirtKey) return false;
  const char* found = nullptr;
  if (!g_pKeyCodeMap->Lookup(CChordKey(static_cast<int>(virtKey), shift, ctrl, alt, win), found)) {
    return false;
  }
  if (text) *text = found;
  return true;
}

int SA_textToMsg(LPCSTR text) {
  if (!g_pCmdTextMap || !text) return CHORD_MSG_RUNPROGRAM;
  return g_pCmdTextMap->TextToMsg(text);
}

// The counter has no bounds of its own; stopping at the ends of its range
// only keeps it from overflowing.
int sa_disableHook() {
  if (g_nHookSuspend < INT32_MAX) ++g_nHookSuspend;
  return g_nHookSuspend;
}

int sa_enableHook() {
  if (g_nHookSuspend > INT32_MIN) --g_nHookSuspend;
  return g_nHookSuspend;
}
