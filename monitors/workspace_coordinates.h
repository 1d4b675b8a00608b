// Between screen coordinates and the workspace coordinates of a window's
// placement.
//
// GetWindowPlacement and SetWindowPlacement give and take rcNormalPosition in
// workspace coordinates for a top-level window without WS_EX_TOOLWINDOW
// ("WINDOWPLACEMENT structure (winuser.h)", learn.microsoft.com, Remarks):
// (0,0) is the top-left corner of the work area, so they differ from screen
// coordinates by the width of a taskbar or app bar at the left and by the
// height of one at the top. Passed to a function that takes screen
// coordinates, the window creeps by that much on every round.
//
// The page does not say which work area counts on a desktop with several
// monitors. Programs that keep placements take the work area of the monitor
// the window is on: Chromium's HWNDMessageHandler::GetWindowPlacement
// (ui/views/win/hwnd_message_handler.cc) offsets rcNormalPosition by
// rcWork - rcMonitor of MonitorFromWindow(hwnd, MONITOR_DEFAULTTONEAREST);
// PowerToys' FancyZones (ScreenToWorkAreaCoords) gives SetWindowPlacement a
// screen rectangle less the offset of the monitor on which the converted
// rectangle itself lies (MonitorFromRect of the workspace rectangle). So: a
// screen rectangle is reported less the offset of the monitor that holds
// it, and a workspace rectangle is taken plus the offset of the monitor that
// holds it. A monitor holds a rectangle as MonitorFromRect finds it: the
// largest share, else the nearest.
#pragma once

#include <vector>

#include "monitors/monitor_enum.h"
#include "platform/win_types.h"
#include "platform/window_services.h"

namespace vantry {

class WorkspaceCoordinates {
 public:
  // `monitorRects`: the monitors attached now; each one's work area is read
  // here once. A monitor whose work area cannot be read counts as having no
  // bars.
  WorkspaceCoordinates(IWindowServices& windows, const std::vector<RECT>& monitorRects);

  // True when no monitor's work area starts away from its corner: then the
  // two coordinate systems are one and no window needs to be asked.
  bool Same() const { return same_; }

  // The screen rectangle of a rectangle that the window's placement reports;
  // the rectangle as it is for a tool window.
  RECT ToScreen(IWindowServices& windows, HWND hwnd, const RECT& placementRect) const;
  // The rectangle to give the window's placement for a screen rectangle.
  RECT ToPlacement(IWindowServices& windows, HWND hwnd, const RECT& screenRect) const;

 private:
  bool UsesWorkspace(IWindowServices& windows, HWND hwnd) const;
  std::size_t MonitorHolding(const RECT& rect) const;
  using Conversion = RECT (*)(const AttachedMonitor& monitor, const RECT& rect);
  RECT ConvertedByHoldingMonitor(const RECT& from, Conversion convert) const;
  RECT WorkspaceToScreen(const RECT& workspace) const;
  RECT ScreenToWorkspace(const RECT& screen) const;

  std::vector<AttachedMonitor> monitors_;
  bool same_ = true;
};

}  // namespace vantry
