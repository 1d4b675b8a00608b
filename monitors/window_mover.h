// The three window-moving commands, over a monitor list and the window
// services. The main dialog's members of the same names only forward here
// with its own monitor list.
#pragma once

#include <vector>

#include "monitors/monitor_info.h"
#include "platform/window_services.h"

namespace vantry {

// Moves the foreground window to monitor `target`, keeping its offset from
// the monitor's top-left corner, its size and its show state. A window
// already on `target` is placed again where it is. Nothing happens for a
// target outside the list or when there is no foreground window. Returns 0.
int MoveForegroundWindowToMonitor(IWindowServices& windows, const CMonitorInfoArray& monitors, int target);

// Moves the foreground window to the monitor before (previous) or after the
// one that holds most of it, wrapping around the list.
void MoveForegroundWindowToNeighbour(IWindowServices& windows, const CMonitorInfoArray& monitors,
                                     bool previous);

// Moves every ordinary top-level window (see CWinDataList) that is not on
// monitor `target` yet to that monitor, except hung ones. The windows are
// collected before the first one moves. Nothing happens for a target outside the list. Returns 0.
int MoveAllWindowsToMonitor(IWindowServices& windows, const CMonitorInfoArray& monitors, int target);

// The same moves for a window the command has already chosen, so that the
// calls on the window can run away from the program's thread.
void MoveWindowToMonitor(IWindowServices& windows, const CMonitorInfoArray& monitors, HWND hwnd,
                         int target);
void MoveWindowToNeighbour(IWindowServices& windows, const CMonitorInfoArray& monitors, HWND hwnd,
                           bool previous);
// One window's step of the all-windows move: moved to `target` unless it is
// there already.
void MoveWindowToMonitorUnlessThere(IWindowServices& windows, const CMonitorInfoArray& monitors,
                                    HWND hwnd, int target);
// The windows the all-windows move takes (see CWinDataList), in its order,
// without those whose thread hangs: moving them would only wait for them.
// Sends no window a message, so any thread may call it.
std::vector<HWND> WindowsForAllMove(IWindowServices& windows);

}  // namespace vantry
