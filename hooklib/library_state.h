// The library's state: its three maps, the installed hook, the window that
// receives the commands and the suspend counter. The process has one set,
// reached only by the exports and the entry point (keyhold_process.h); every
// other function is handed the state it works on, so tests build their own.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "hooklib/cmd_name_map.h"
#include "hooklib/cmd_text_map.h"
#include "hooklib/key_code_map.h"
#include "hooklib/load_notices.h"
#include "platform/win_types.h"

namespace vantry {

struct KeyholdState {
  // Alive from LoadMaps to FreeMaps; the key map resolves its aliases
  // through pCmdNameMap, so it is created after it and freed before it.
  std::unique_ptr<CCmdTextMap> pCmdTextMap;
  std::unique_ptr<CCmdNameMap> pCmdNameMap;
  std::unique_ptr<CKeyCodeMap> pKeyCodeMap;
  // The installed low-level keyboard hook, or null.
  HHOOK hHook = nullptr;
  // The window that receives the command message; set by a successful install.
  HWND hWndNotify = nullptr;
  // Hotkeys work while this is 0 or less; it nests and may go below 0.
  std::int32_t nHookSuspend = 0;
  // What the last LoadMaps found wrong with the files, oldest first, until
  // the program takes it (SA_takeLoadNotice).
  std::vector<LoadNotice> loadNotices;
};

// Creates the command text map, the alias table from `commandTablePath`, then
// the key map, and loads `keyMapPath` into it; loadNotices then says what the
// user must be told. Out of memory, whatever was built stays; lookups on a
// missing map miss.
void LoadMaps(KeyholdState& state, const std::string& commandTablePath, const std::string& keyMapPath);
// Frees the key map, the alias table and the command text map, in that order.
void FreeMaps(KeyholdState& state);

// Looks a chord up in the key map; on a hit stores the command text (owned by
// the key map) through `text` when it is not null and returns true. Misses
// without a key map and for key codes beyond a byte. No allocation.
bool FindCommand(const KeyholdState& state, UINT virtKey, bool shift, bool ctrl, bool alt, bool win,
                 const char** text);
// The command message number of a command text; 32798 for a text that names
// no command, for null and without the command text map.
int TextToMessage(const KeyholdState& state, const char* text);

}  // namespace vantry
