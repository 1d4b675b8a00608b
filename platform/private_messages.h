// Every private window message of the two binaries, each named once. The
// numbers 32769 to 32799 are the command protocol between Keyhold.dll and
// Vantry.exe (hooklib/chord_msg.h) and stay as they are; the ones below are
// private to one window or thread and never cross a process.
#pragma once

#include "platform/win_types.h"

namespace vantry {

// To the screen settings dialog from itself: refill the monitor list from the
// selected row. Shares its number with CHORD_MSG_SCREENDLG_REFRESH.
constexpr UINT kMsgRefreshMonitorList = 32797;
// To the key assignment dialog from itself: the row selection changed, so the
// editors are filled once the list has settled.
constexpr UINT kMsgKeyDialogSelectionSettled = WM_APP + 0x4A;
// To the hook thread: check the hooks now (after unlock or resume).
constexpr UINT kMsgCheckHooks = WM_APP + 0x4B;
// To the main window from a window job whose window refused to be changed:
// take the refusals waiting in app/window_refusals.h. It carries nothing, so
// one posted by another program only has an empty list looked at.
constexpr UINT kMsgWindowRefused = WM_APP + 0x100;

}  // namespace vantry
