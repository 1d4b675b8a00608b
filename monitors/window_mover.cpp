#include "monitors/window_mover.h"

#include "monitors/placement.h"
#include "monitors/win_data_list.h"

namespace {

bool IsValidMonitor(const CMonitorInfoArray& monitors, int index) {
  return index >= 0 && index < monitors.GetSize();
}

// Moves the window from the monitor that holds most of it to `target`.
// `source` is that monitor, already found from `before.normalRect`. Carried
// over with its offset, a window can hang off a smaller target, its title
// bar out of every monitor's reach: then it is pulled into the target's work
// area, and cut to it where it is larger.
void MoveWindowBetweenMonitors(vantry::IWindowServices& windows, const CMonitorInfoArray& monitors, HWND hwnd,
                               const WindowBeforeMove& before, int source, int target) {
  RECT rect = before.normalRect;
  monitors.TranslateRectBetweenMonitors(source, target, &rect);
  const RECT& monitorRect = monitors[target].rcMonitor;
  RECT workArea{};
  if (!windows.GetMonitorWorkArea(monitorRect, &workArea)) workArea = monitorRect;
  PlaceWindowKeepingState(windows, hwnd, FitRectToWorkArea(rect, workArea), monitorRect, before.showCmd);
}

}  // namespace

int MoveForegroundWindowToMonitor(vantry::IWindowServices& windows, const CMonitorInfoArray& monitors, int target) {
  if (!IsValidMonitor(monitors, target)) return 0;
  const HWND hwnd = windows.GetForegroundWindow();
  if (hwnd == nullptr) return 0;
  MoveWindowToMonitor(windows, monitors, hwnd, target);
  return 0;
}

void MoveWindowToMonitor(vantry::IWindowServices& windows, const CMonitorInfoArray& monitors, HWND hwnd,
                         int target) {
  if (!IsValidMonitor(monitors, target)) return;
  const WindowBeforeMove before = ReadWindowBeforeMove(windows, hwnd);
  const int source = monitors.FindMonitorOfRect(before.normalRect);
  MoveWindowBetweenMonitors(windows, monitors, hwnd, before, source, target);
}

void MoveForegroundWindowToNeighbour(vantry::IWindowServices& windows, const CMonitorInfoArray& monitors,
                                     bool previous) {
  if (monitors.GetSize() == 0) return;
  const HWND hwnd = windows.GetForegroundWindow();
  if (hwnd == nullptr) return;
  MoveWindowToNeighbour(windows, monitors, hwnd, previous);
}

void MoveWindowToNeighbour(vantry::IWindowServices& windows, const CMonitorInfoArray& monitors, HWND hwnd,
                           bool previous) {
  if (monitors.GetSize() == 0) return;
  const WindowBeforeMove before = ReadWindowBeforeMove(windows, hwnd);
  const int source = monitors.FindMonitorOfRect(before.normalRect);
  const int target = previous ? monitors.GetPrevIndex(source) : monitors.GetNextIndex(source);
  MoveWindowBetweenMonitors(windows, monitors, hwnd, before, source, target);
}

int MoveAllWindowsToMonitor(vantry::IWindowServices& windows, const CMonitorInfoArray& monitors, int target) {
  if (!IsValidMonitor(monitors, target)) return 0;
  for (HWND hwnd : WindowsForAllMove(windows)) MoveWindowToMonitorUnlessThere(windows, monitors, hwnd, target);
  return 0;
}

void MoveWindowToMonitorUnlessThere(vantry::IWindowServices& windows, const CMonitorInfoArray& monitors,
                                    HWND hwnd, int target) {
  if (!IsValidMonitor(monitors, target)) return;
  const WindowBeforeMove before = ReadWindowBeforeMove(windows, hwnd);
  const int source = monitors.FindMonitorOfRect(before.normalRect);
  if (source == target) {
    PutBackShowState(windows, hwnd, before);
    return;
  }
  MoveWindowBetweenMonitors(windows, monitors, hwnd, before, source, target);
}

std::vector<HWND> WindowsForAllMove(vantry::IWindowServices& windows) {
  CWinDataList list(windows);
  list.Refresh();
  std::vector<HWND> result;
  for (int i = 0; i < list.GetCount(); ++i) {
    const HWND hwnd = list.GetAt(i)->m_hWnd;
    if (!windows.IsHungAppWindow(hwnd)) result.push_back(hwnd);
  }
  return result;
}
