/*
 * Defines the hook's per-process globals, each starting null or zero.
 */
#include "hooklib/hook_state.h"

HHOOK g_hHook = nullptr;
HWND g_hWndNotify = nullptr;
std::int32_t g_nHookSuspend = 0;
vantry::IHookHost* g_pHookHost = nullptr;
