#include "monitors/window_mover.h"

#include "monitors/placement.h"
#include "monitors/win_data_list.h"
#include "monitors/workspace_coordinates.h"

namespace vantry {

namespace {

bool IsValidMonitor(const CMonitorInfoArray& monitors, int index) {
  return index >= 0 && index < monitors.GetSize();
}

WorkspaceCoordinates CoordinatesOf(IWindowServices& windows, const CMonitorInfoArray& monitors) {
  std::vector<RECT> rects;
  for (int i = 0; i < monitors.GetSize(); ++i) rects.push_back(monitors[i].rcMonitor);
  return WorkspaceCoordinates(windows, rects);
}

bool OnSomeMonitor(const CMonitorInfoArray& monitors, const RECT& rect) {
  for (int i = 0; i < monitors.GetSize(); ++i) {
    const RECT& monitor = monitors[i].rcMonitor;
    if (rect.left < monitor.right && monitor.left < rect.right && rect.top < monitor.bottom &&
        monitor.top < rect.bottom) {
      return true;
    }
  }
  return false;
}

// Moves the window from the monitor that holds most of it to `target`.
// `source` is that monitor, already found from `before.normalRect`. Carried
// over with its offset, a window can hang off a smaller target, its title
// bar out of every monitor's reach: then it is pulled into the target's work
// area, and cut to it where it is larger.
void MoveWindowBetweenMonitors(IWindowServices& windows, const CMonitorInfoArray& monitors, HWND hwnd,
                               const WindowBeforeMove& before, int source, int target,
                               const WorkspaceCoordinates& coords) {
  RECT rect = before.normalRect;
  monitors.TranslateRectBetweenMonitors(source, target, &rect);
  const RECT& monitorRect = monitors[target].rcMonitor;
  RECT workArea{};
  if (!windows.GetMonitorWorkArea(monitorRect, &workArea)) workArea = monitorRect;
  // A placement that had to be read by showing the window normally is one
  // the system refuses to set.
  PlaceWindowKeepingState(windows, hwnd, FitRectToWorkArea(rect, workArea), before.showCmd, coords,
                          !before.shownNormally);
}

}  // namespace

int MoveForegroundWindowToMonitor(IWindowServices& windows, const CMonitorInfoArray& monitors, int target) {
  if (!IsValidMonitor(monitors, target)) return 0;
  const HWND hwnd = windows.GetForegroundWindow();
  if (hwnd == nullptr) return 0;
  MoveWindowToMonitor(windows, monitors, hwnd, target);
  return 0;
}

void MoveWindowToMonitor(IWindowServices& windows, const CMonitorInfoArray& monitors, HWND hwnd,
                         int target) {
  if (!IsValidMonitor(monitors, target)) return;
  const WorkspaceCoordinates coords = CoordinatesOf(windows, monitors);
  const WindowBeforeMove before = ReadWindowBeforeMove(windows, hwnd, coords);
  const int source = monitors.FindMonitorOfRect(before.normalRect);
  MoveWindowBetweenMonitors(windows, monitors, hwnd, before, source, target, coords);
}

void MoveForegroundWindowToNeighbour(IWindowServices& windows, const CMonitorInfoArray& monitors,
                                     bool previous) {
  if (monitors.GetSize() == 0) return;
  const HWND hwnd = windows.GetForegroundWindow();
  if (hwnd == nullptr) return;
  MoveWindowToNeighbour(windows, monitors, hwnd, previous);
}

void MoveWindowToNeighbour(IWindowServices& windows, const CMonitorInfoArray& monitors, HWND hwnd,
                           bool previous) {
  if (monitors.GetSize() == 0) return;
  const WorkspaceCoordinates coords = CoordinatesOf(windows, monitors);
  const WindowBeforeMove before = ReadWindowBeforeMove(windows, hwnd, coords);
  const int source = monitors.FindMonitorOfRect(before.normalRect);
  const int target = previous ? monitors.GetPrevIndex(source) : monitors.GetNextIndex(source);
  MoveWindowBetweenMonitors(windows, monitors, hwnd, before, source, target, coords);
}

int MoveAllWindowsToMonitor(IWindowServices& windows, const CMonitorInfoArray& monitors, int target) {
  if (!IsValidMonitor(monitors, target)) return 0;
  for (HWND hwnd : WindowsForAllMove(windows)) MoveWindowToMonitorUnlessThere(windows, monitors, hwnd, target);
  return 0;
}

void MoveWindowToMonitorUnlessThere(IWindowServices& windows, const CMonitorInfoArray& monitors,
                                    HWND hwnd, int target) {
  if (!IsValidMonitor(monitors, target)) return;
  const WorkspaceCoordinates coords = CoordinatesOf(windows, monitors);
  const WindowBeforeMove before = ReadWindowBeforeMove(windows, hwnd, coords);
  const int source = monitors.FindMonitorOfRect(before.normalRect);
  // A window out of every monitor's reach counts as on the nearest one (the
  // first), but is not there for the user: it is brought into the target's
  // work area all the same.
  if (source == target && OnSomeMonitor(monitors, before.normalRect)) {
    PutBackShowState(windows, hwnd, before);
    return;
  }
  MoveWindowBetweenMonitors(windows, monitors, hwnd, before, source, target, coords);
}

std::vector<HWND> WindowsForAllMove(IWindowServices& windows) {
  // The windows CWinDataList collects, without their titles: reading a title
  // sends WM_GETTEXT to a window of this process, and the walk runs on
  // whichever thread the command came on, the hook's included, which must
  // never wait for a window's thread.
  std::vector<HWND> result;
  windows.EnumWindows([&windows, &result](HWND hwnd) {
    RECT rect{};
    if (windows.IsWindowVisible(hwnd) && windows.GetWindowRect(hwnd, &rect) &&
        IsMovableVisibleWindow(windows, hwnd) && !windows.IsHungAppWindow(hwnd)) {
      result.push_back(hwnd);
    }
    return true;
  });
  return result;
}

}  // namespace vantry
