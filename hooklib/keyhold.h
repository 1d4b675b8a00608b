// The exported interface of Keyhold.dll: plain functions with undecorated
// names. Failures are return values; nothing throws across this boundary.
#pragma once

#include "hooklib/chord_handler.h"
#include "platform/win_types.h"

#if defined(_WIN32) && defined(KEYHOLD_BUILDING_DLL)
#define KEYHOLD_API extern "C" __declspec(dllexport)
#elif defined(_WIN32)
#define KEYHOLD_API extern "C" __declspec(dllimport)
#else
#define KEYHOLD_API extern "C"
#endif

// Builds the command text map, the alias table from command.tbl and the key
// map from keymap.dat (both files beside the library, Shift_JIS or UTF-8) and
// puts them in place of the earlier ones, at any time, hook or not.
KEYHOLD_API void sa_initCmdTextMap();
// Withdraws the maps; they are freed once the hook no longer reads them.
// Texts they handed out are no command texts any more (SA_isCommandText).
KEYHOLD_API void sa_termCmdTextMap();
// Installs the low-level keyboard hook on a thread of the library's own,
// which keeps the library loaded in the process from then on; commands go
// to `notify` as message 32769. 1 on success, 0 on failure.
KEYHOLD_API int KH_initHook(HWND notify);
// Removes the hook and returns once it is gone. Non-zero on success, 1 when
// none is installed.
KEYHOLD_API BOOL KH_termHook();
// Has the hook's thread check at once that the hook still receives keys, and
// install it again if not (after the session is unlocked or the machine
// resumes). False without a hook.
KEYHOLD_API bool KH_checkHook();
// Registers `handler` (null: none), which the hook's thread then offers each
// assigned chord, with `context`, before it would post message 32769: a
// chord the handler takes (TRUE) is not posted (chord_handler.h says what a
// handler may do: return at once, call no export, never throw). Returns once no call of the handler it replaces is under
// way; never call it from inside a handler. FALSE when out of memory, with the
// earlier handler kept.
KEYHOLD_API BOOL KH_setChordHandler(KH_CHORD_HANDLER handler, void* context);
// Looks a chord up in the key map; on a hit stores the command text (owned by
// the key map) through `text` and returns true.
KEYHOLD_API bool SA_findCommand(UINT virtKey, bool shift, bool ctrl, bool alt, bool win,
                                LPCSTR* text);
// True when `text` is a command text the key map handed out (message 32769's
// wParam) and still holds: only then may the program read it. The address is
// compared, never read, so a bogus pointer posted by another program is
// answered false without harm. False without a key map and for null.
KEYHOLD_API BOOL SA_isCommandText(LPCSTR text);
// The command message number of a command text; 32798 for a text that names
// no command.
KEYHOLD_API int SA_textToMsg(LPCSTR text);
// Suspend counter: hotkeys work while it is 0 or less. Both return the new value.
KEYHOLD_API int sa_disableHook();
KEYHOLD_API int sa_enableHook();
// Runs the key assignment dialog with the hook suspended; true when the user
// ended it with OK and the assignments were replaced and saved.
KEYHOLD_API bool SA_showCommandList(int monitorCount);
// Copies the next thing the last sa_initCmdTextMap found wrong with
// command.tbl or keymap.dat into the caller's buffers (title and text in the
// ANSI code page, each cut at a character boundary to fit its size and always
// terminated) and forgets it; false, with nothing copied, when nothing is left
// or a buffer is missing.
KEYHOLD_API bool SA_takeLoadNotice(LPSTR title, int titleSize, LPSTR text, int textSize);
