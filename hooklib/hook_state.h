// The hook's own globals, one set per process. The hook procedure, the
// exports and the key assignment dialog all run on the thread that installed
// the hook, so these are plain variables without locks.
#pragma once

#include <cstdint>

#include "platform/hook_host.h"
#include "platform/win_types.h"

// The installed low-level keyboard hook, or null.
extern HHOOK g_hHook;
// The window that receives the command message; set by a successful KH_initHook.
extern HWND g_hWndNotify;
// Hotkeys work while this is 0 or less; it nests and may go below 0.
extern std::int32_t g_nHookSuspend;
// The system services the hook works through: the Win32 host while the
// library is loaded, a fake in the unit tests. Null: no hook can be installed.
extern vantry::IHookHost* g_pHookHost;
