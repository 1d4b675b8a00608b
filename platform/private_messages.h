// The private window messages of one window or thread, which never cross a
// process. The numbers 32769 to 32799 are the command protocol between
// Keyhold.dll and Vantry.exe (hooklib/chord_msg.h, with the key assignment
// dialog's own CHORD_MSG_KEYDLG_REFRESH) and stay as they are; README's
// table names every message the program has, registered ones too.
#pragma once

#include "platform/win_types.h"

namespace vantry {

// To the screen settings dialog from itself: refill the monitor list from the
// selected row. It lies in the protocol's range (hooklib/chord_msg.h), and
// no command text maps to it.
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
