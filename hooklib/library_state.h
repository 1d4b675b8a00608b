// The library's state: its three maps, the installed hooks, the window that
// receives the commands and the suspend counter. The process has one set,
// reached only by the exports and the entry point (keyhold_process.h); every
// other function is handed the state it works on, so tests build their own.
//
// The hook runs on a thread of its own (hook_thread.h) and reads this state
// while the program's thread changes it. What the hook's thread may touch is
// HookSharedState: atomics, and the maps as one snapshot that is published
// whole and kept alive by every reader that holds it, so no order of the
// program's calls can free a map under a lookup. The rest of KeyholdState
// belongs to the program's thread alone.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "hooklib/chord_handler.h"
#include "hooklib/cmd_name_map.h"
#include "hooklib/cmd_text_map.h"
#include "hooklib/key_code_map.h"
#include "hooklib/load_notices.h"
#include "platform/file_path.h"
#include "platform/win_types.h"

namespace vantry {

class HookThread;

// The maps of one load: the command text map, the alias table from
// command.tbl and the key map from keymap.dat, which resolves its aliases
// through the table. Built whole before it is published; which maps a
// snapshot holds never changes after that. The key map's assignments may
// still be replaced (the key assignment dialog's OK): it guards them itself
// and keeps every text it handed out until the snapshot is freed.
struct CommandMaps {
  CCmdTextMap texts;
  CCmdNameMap aliases;
  CKeyCodeMap keys{&aliases};
};

// The published snapshot: loaded and replaced atomically, so a reader gets
// either the old maps or the new ones, and keeps what it got alive for as
// long as it holds it.
class CommandMapsSlot {
 public:
  std::shared_ptr<CommandMaps> Load() const noexcept { return std::atomic_load(&maps_); }
  void Store(std::shared_ptr<CommandMaps> maps) noexcept { std::atomic_store(&maps_, std::move(maps)); }

 private:
  std::shared_ptr<CommandMaps> maps_;
};

// What the hook's thread reads and writes.
struct HookSharedState {
  // The maps, or null before the first load and after they were freed.
  CommandMapsSlot maps;
  // The installed low-level keyboard hook, or null.
  std::atomic<HHOOK> hHook{nullptr};
  // The low-level mouse hook that only notes that input reaches the hooks, or null.
  std::atomic<HHOOK> hMouseHook{nullptr};
  // The window that receives the command message; set by a successful install.
  std::atomic<HWND> hWndNotify{nullptr};
  // Hotkeys work while this is 0 or less; it nests and may go below 0.
  std::atomic<std::int32_t> nHookSuspend{0};
  // The tick count of the hooks' latest call, and of their installation: the
  // watchdog compares it with the session's latest input.
  mutable std::atomic<DWORD> lastHookCallTick{0};
  // The program's hand-off of chords on this thread, or none.
  ChordHandlerSlot chordHandler;
};

struct KeyholdState : HookSharedState {
  KeyholdState();
  ~KeyholdState();
  KeyholdState(const KeyholdState&) = delete;
  KeyholdState& operator=(const KeyholdState&) = delete;

  // The program's thread only, from here on.
  // The thread the hook runs on while it is installed through the exports.
  std::unique_ptr<HookThread> hookThread;
  // What the last LoadMaps found wrong with the files, oldest first, until
  // the program takes it (SA_takeLoadNotice).
  std::vector<LoadNotice> loadNotices;
  // keymap.dat's first line, as the last LoadMaps read it, with a character
  // that Shift_JIS cannot hold (0: none): the key map lacks that line, so it
  // must not be written back over the file.
  std::size_t keymapUnholdableLine = 0;
};

// Builds the maps of `commandTablePath` and `keyMapPath` aside and publishes
// them in place of the earlier ones; loadNotices then says what the user must
// be told. Out of memory, the earlier maps stay.
void LoadMaps(KeyholdState& state, const FilePath& commandTablePath, const FilePath& keyMapPath);
// Withdraws the maps; they are freed once no reader holds them.
void FreeMaps(KeyholdState& state);

// Looks a chord up in the key map; on a hit stores the command text (owned by
// the key map) through `text` when it is not null and returns true. Misses
// without maps and for key codes beyond a byte. No allocation.
bool FindCommand(const HookSharedState& state, UINT virtKey, bool shift, bool ctrl, bool alt, bool win,
                 const char** text);
// True when `text` is the address of a command text the key map of the
// current maps handed out and still holds; the text is never read. False
// without maps.
bool IsCommandText(const HookSharedState& state, const char* text);
// The command message number of a command text; 32798 for a text that names
// no command, for null and without maps.
int TextToMessage(const HookSharedState& state, const char* text);

}  // namespace vantry
