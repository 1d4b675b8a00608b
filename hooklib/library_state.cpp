#include "hooklib/library_state.h"

#include "hooklib/chord_key.h"
#include "hooklib/chord_msg.h"
#include "hooklib/hook_thread.h"

namespace vantry {
namespace {

// Virtual-key codes are single bytes; a larger value would wrap around in the
// chord value and could alias a real key.
constexpr UINT kMaxVirtKey = 0xFF;

}  // namespace

KeyholdState::KeyholdState() = default;
KeyholdState::~KeyholdState() = default;

void LoadMaps(KeyholdState& state, const std::string& commandTablePath, const std::string& keyMapPath) {
  try {
    // The alias table must exist before the key map loads: loading resolves
    // the aliases that keymap.dat may use.
    state.pCmdTextMap = std::make_unique<CCmdTextMap>();
    state.loadNotices.clear();
    state.pCmdNameMap = std::make_unique<CCmdNameMap>();
    FileTextReport commandTable;
    const bool aliasesRead = state.pCmdNameMap->LoadFile(commandTablePath, &commandTable);
    state.pKeyCodeMap = std::make_unique<CKeyCodeMap>(state.pCmdNameMap.get());
    KeymapLoadReport keymap;
    state.pKeyCodeMap->LoadFile(keyMapPath, &keymap);
    state.loadNotices = NoticesOfLoad(aliasesRead, commandTable, keymap);
  } catch (...) {
    // Out of memory: whatever was built stays; lookups on a missing map miss.
  }
}

void FreeMaps(KeyholdState& state) {
  state.pKeyCodeMap.reset();
  state.pCmdNameMap.reset();
  state.pCmdTextMap.reset();
}

bool FindCommand(const KeyholdState& state, UINT virtKey, bool shift, bool ctrl, bool alt, bool win,
                 const char** text) {
  if (!state.pKeyCodeMap || virtKey > kMaxVirtKey) return false;
  const char* found = nullptr;
  if (!state.pKeyCodeMap->Lookup(CChordKey(static_cast<int>(virtKey), shift, ctrl, alt, win), found)) {
    return false;
  }
  if (text) *text = found;
  return true;
}

bool IsCommandText(const KeyholdState& state, const char* text) {
  return state.pKeyCodeMap && state.pKeyCodeMap->HoldsText(text);
}

int TextToMessage(const KeyholdState& state, const char* text) {
  if (!state.pCmdTextMap || !text) return CHORD_MSG_RUNPROGRAM;
  return state.pCmdTextMap->TextToMsg(text);
}

}  // namespace vantry
