// The library's state: its three maps, the installed hook, the window that
// receives the commands and the suspend counter. The process has one set,
// reached only by the exports and the entry point (keyhold_process.h); every
// other function is handed the state it works on, so tests build their own.
//
// The hook runs on a thread of its own (hook_thread.h) and reads this state
// while the program's thread changes it: the key map guards itself, the
// handles, the window and the counter are atomics. The maps themselves are
// created before the hook is installed and freed after it is gone.
#pragma once

#include <atomic>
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

class HookThread;

struct KeyholdState {
  KeyholdState();
  ~KeyholdState();
  KeyholdState(const KeyholdState&) = delete;
  KeyholdState& operator=(const KeyholdState&) = delete;

  // Alive from LoadMaps to FreeMaps; the key map resolves its aliases
  // through pCmdNameMap, so it is created after it and freed before it.
  std::unique_ptr<CCmdTextMap> pCmdTextMap;
  std::unique_ptr<CCmdNameMap> pCmdNameMap;
  std::unique_ptr<CKeyCodeMap> pKeyCodeMap;
  // The installed low-level keyboard hook, or null.
  std::atomic<HHOOK> hHook{nullptr};
  // The low-level mouse hook that only notes that input reaches the hooks, or null.
  std::atomic<HHOOK> hMouseHook{nullptr};
  // The window that receives the command message; set by a successful install.
  std::atomic<HWND> hWndNotify{nullptr};
  // Hotkeys work while this is 0 or less; it nests and may go below 0.
  std::atomic<std::int32_t> nHookSuspend{0};
  // The tick count of the hooks' latest call: the watchdog compares it with
  // the session's latest input.
  mutable std::atomic<DWORD> lastHookCallTick{0};
  // The thread the hook runs on while it is installed through the exports.
  std::unique_ptr<HookThread> hookThread;
  // What the last LoadMaps found wrong with the files, oldest first, until
  // the program takes it (SA_takeLoadNotice). The program's thread only.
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
// True when `text` is the address of a command text the key map handed out
// and still holds; the text is never read. False without a key map.
bool IsCommandText(const KeyholdState& state, const char* text);
// The command message number of a command text; 32798 for a text that names
// no command, for null and without the command text map.
int TextToMessage(const KeyholdState& state, const char* text);

}  // namespace vantry
