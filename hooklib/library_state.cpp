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

void LoadMaps(KeyholdState& state, const FilePath& commandTablePath, const FilePath& keyMapPath) {
  try {
    auto maps = std::make_shared<CommandMaps>();
    // The alias table is read first: loading the key map resolves the aliases
    // that keymap.dat may use.
    FileTextReport commandTable;
    const bool aliasesRead = maps->aliases.LoadFile(commandTablePath, &commandTable);
    KeymapLoadReport keymap;
    maps->keys.LoadFile(keyMapPath, &keymap);
    std::vector<LoadNotice> notices = NoticesOfLoad(aliasesRead, commandTable, keymap);
    state.maps.Store(std::move(maps));
    state.loadNotices = std::move(notices);
    state.keymapUnholdableLine = keymap.unholdableLines.empty() ? 0 : keymap.unholdableLines.front();
  } catch (...) {
    // Out of memory: the earlier maps stay; nothing half-built is published.
  }
}

void FreeMaps(KeyholdState& state) { state.maps.Store(nullptr); }

bool FindCommand(const HookSharedState& state, UINT virtKey, bool shift, bool ctrl, bool alt, bool win,
                 const char** text) {
  if (virtKey > kMaxVirtKey) return false;
  const std::shared_ptr<const CommandMaps> maps = state.maps.Load();
  if (!maps) return false;
  const char* found = nullptr;
  if (!maps->keys.Lookup(CChordKey(static_cast<int>(virtKey), shift, ctrl, alt, win), found)) return false;
  if (text) *text = found;
  return true;
}

bool IsCommandText(const HookSharedState& state, const char* text) {
  const std::shared_ptr<const CommandMaps> maps = state.maps.Load();
  return maps && maps->keys.HoldsText(text);
}

int TextToMessage(const HookSharedState& state, const char* text) {
  const std::shared_ptr<const CommandMaps> maps = state.maps.Load();
  if (!maps || !text) return CHORD_MSG_RUNPROGRAM;
  return maps->texts.TextToMsg(text);
}

}  // namespace vantry
