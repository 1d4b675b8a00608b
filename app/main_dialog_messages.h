// The main dialog's window messages turned into typed calls: which message
// carries a window, a text, a monitor number, a command or a session event is
// decided here, once. Any program on the desktop can post to the hidden
// window: nothing here reads what a message points to.
#pragma once

#include "app/vantry_dlg.h"
#include "platform/win_types.h"

namespace vantry {

// True when the message is one of the main dialog's own (*result is then
// what the window procedure returns); false leaves it to the default
// handling. WM_PAINT, WM_QUERYDRAGICON, WM_DESTROY and WM_COPYDATA, which
// need the window itself, are the Windows window's.
bool DispatchMainDialogMessage(CVantryDlg& dialog, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);

}  // namespace vantry
