// Dialogs of another process (Vantry's), found and driven from the test:
// windows found by process, caption and a control they must have; buttons
// clicked by posting what a click sends; list-view rows read in the other
// process's memory.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "e2e/support/vantry_ids.h"

namespace e2e {

// The visible top-level windows of `process` whose caption, read back wide,
// is `caption` (any caption when empty) and that have a control `childId`
// (any window when 0), in z-order.
std::vector<HWND> WindowsOf(DWORD process, const std::wstring& caption, int childId);
// The first of them once there is one; nullptr when none came within `timeoutMs`.
HWND WaitForWindow(DWORD process, const std::wstring& caption, int childId, DWORD timeoutMs = 8000);
// Waits until `hwnd` is destroyed: without a window manager a dialog takes
// about 2 s to go under Wine, so never a fixed delay.
bool WaitGone(HWND hwnd, DWORD timeoutMs = 8000);

// What a click on the button `id` sends its dialog.
void Click(HWND dialog, int id);
// A control's text, read wide.
std::wstring TextOf(HWND window, int id);

// List-view messages carry pointers another process cannot read: the record
// and its text live in memory allocated inside `process`.
std::wstring RemoteItemText(HANDLE process, HWND list, int item, int subItem);

}  // namespace e2e
