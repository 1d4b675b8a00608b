#include "monitors/placement.h"

#include <cstdint>
#include <cstring>

#include "platform/rect_compare.h"

namespace vantry {

namespace {

void MoveWindowTo(IWindowServices& windows, HWND hwnd, const RECT& rect) {
  const auto width = static_cast<std::int64_t>(rect.right) - rect.left;
  const auto height = static_cast<std::int64_t>(rect.bottom) - rect.top;
  windows.MoveWindow(hwnd, rect.left, rect.top, static_cast<int>(width), static_cast<int>(height), true);
}

// The show command that puts a window into `showCmd` without activating it.
// No show command maximizes without activating ("ShowWindow function"):
// SW_SHOWMAXIMIZED stays, and the window it maximizes comes to the front.
int WithoutActivating(int showCmd) {
  switch (showCmd) {
    case SW_SHOWNORMAL:
      return SW_SHOWNOACTIVATE;
    case SW_SHOWMINIMIZED:
      return SW_SHOWMINNOACTIVE;
    default:
      return showCmd;
  }
}

// Shows the window normally, moves it to rect, then puts it back into
// `showCmd` with rect as its restore rectangle: the way for a system that
// refuses the placement or takes it without its show state (Wine, for
// another process's window), where ShowWindow then puts the window into its
// state from where it now stands normally, which keeps rect as its restore
// rectangle and maximizes it over the monitor that holds rect. Maximized by
// ShowWindow, the window is not moved again: Wine's X11 driver (with no
// window manager) would take it back out of its maximized state.
void PlaceThroughNormalState(IWindowServices& windows, HWND hwnd, const RECT& rect, int showCmd,
                             const WorkspaceCoordinates& coords) {
  // A window that ends maximized is activated by its maximize anyway; shown
  // normally with SW_SHOWNORMAL first, Wine's X11 driver keeps its maximized
  // state every time, where after SW_SHOWNOACTIVATE it once ended maximized
  // in size but not in state.
  windows.ShowWindow(hwnd, showCmd == SW_SHOWMAXIMIZED ? SW_SHOWNORMAL : SW_SHOWNOACTIVATE);
  MoveWindowTo(windows, hwnd, rect);
  WINDOWPLACEMENT placement{};
  placement.length = sizeof(WINDOWPLACEMENT);
  windows.GetWindowPlacement(hwnd, &placement);
  placement.length = sizeof(WINDOWPLACEMENT);
  placement.rcNormalPosition = coords.ToPlacement(windows, hwnd, rect);
  placement.showCmd = static_cast<UINT>(WithoutActivating(showCmd));
  const bool placed = windows.SetWindowPlacement(hwnd, placement) &&
                      ShowStateOfStyle(windows.ReadWindowLong(hwnd, GWL_STYLE)) == showCmd;
  if (!placed) windows.ShowWindow(hwnd, WithoutActivating(showCmd));
}

}  // namespace

namespace {

// One axis of FitRectToWorkArea: [*low, *high) into [areaLow, areaHigh).
void FitSpan(LONG* low, LONG* high, LONG areaLow, LONG areaHigh) {
  const std::int64_t size = static_cast<std::int64_t>(*high) - *low;
  const std::int64_t areaSize = static_cast<std::int64_t>(areaHigh) - areaLow;
  if (size >= areaSize) {
    *low = areaLow;
    *high = areaHigh;
  } else if (*low < areaLow) {
    *low = areaLow;
    *high = static_cast<LONG>(areaLow + size);
  } else if (*high > areaHigh) {
    *high = areaHigh;
    *low = static_cast<LONG>(areaHigh - size);
  }
}

}  // namespace

RECT FitRectToWorkArea(const RECT& rect, const RECT& workArea) {
  // An empty work area (a failed query passed through) gives no guidance.
  if (workArea.right <= workArea.left || workArea.bottom <= workArea.top) return rect;
  RECT fitted = rect;
  FitSpan(&fitted.left, &fitted.right, workArea.left, workArea.right);
  FitSpan(&fitted.top, &fitted.bottom, workArea.top, workArea.bottom);
  return fitted;
}

void GetWindowNormalRect(IWindowServices& windows, HWND hwnd, RECT* rect) {
  if (rect == nullptr) return;
  WINDOWPLACEMENT placement{};
  placement.length = sizeof(WINDOWPLACEMENT);
  if (!windows.GetWindowPlacement(hwnd, &placement)) placement.rcNormalPosition = RECT{0, 0, 0, 0};
  *rect = placement.rcNormalPosition;
}

int ShowStateOfStyle(LONG style) {
  if ((style & WS_MAXIMIZE) != 0) return SW_SHOWMAXIMIZED;
  if ((style & WS_MINIMIZE) != 0) return SW_SHOWMINIMIZED;
  return SW_SHOWNORMAL;
}

int ShowStateOfPlacement(const WINDOWPLACEMENT& placement) {
  switch (placement.showCmd) {
    case SW_SHOWMAXIMIZED:
      return SW_SHOWMAXIMIZED;
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
    case SW_SHOWMINNOACTIVE:
      return SW_SHOWMINIMIZED;
    default:
      return SW_SHOWNORMAL;
  }
}

namespace {

// A maximized window covers its monitor and a minimized one lies far off
// screen: its restore rectangle is never its window rectangle, unless the
// system handed the one out for the other.
// Wine hands out the window rectangle itself, in screen coordinates; on
// Windows the restore rectangle is in workspace coordinates, compared here in
// screen coordinates when `coords` tells how.
bool HoldsRestoreRect(IWindowServices& windows, HWND hwnd, const WINDOWPLACEMENT& placement,
                      const WorkspaceCoordinates* coords) {
  if (ShowStateOfPlacement(placement) == SW_SHOWNORMAL) return true;
  RECT windowRect{};
  if (!windows.GetWindowRect(hwnd, &windowRect)) return true;
  if (SameRect(windowRect, placement.rcNormalPosition)) return false;
  return coords == nullptr || !SameRect(windowRect, coords->ToScreen(windows, hwnd, placement.rcNormalPosition));
}

}  // namespace

bool ReadTrustedPlacement(IWindowServices& windows, HWND hwnd, WINDOWPLACEMENT* placement) {
  *placement = WINDOWPLACEMENT{};
  placement->length = sizeof(WINDOWPLACEMENT);
  return windows.GetWindowPlacement(hwnd, placement) && HoldsRestoreRect(windows, hwnd, *placement, nullptr);
}

bool ReadTrustedPlacement(IWindowServices& windows, HWND hwnd, const WorkspaceCoordinates& coords,
                          WINDOWPLACEMENT* placement) {
  *placement = WINDOWPLACEMENT{};
  placement->length = sizeof(WINDOWPLACEMENT);
  return windows.GetWindowPlacement(hwnd, placement) && HoldsRestoreRect(windows, hwnd, *placement, &coords);
}

namespace {

bool HasShowState(LONG style, int showCmd) {
  const bool minimized = (style & WS_MINIMIZE) != 0;
  const bool maximized = (style & WS_MAXIMIZE) != 0;
  switch (showCmd) {
    case SW_SHOWMINIMIZED:
      return minimized;
    case SW_SHOWMAXIMIZED:
      return maximized && !minimized;
    default:
      return !minimized && !maximized;
  }
}

}  // namespace

bool PlaceWithoutActivating(IWindowServices& windows, HWND hwnd, const RECT& rect, int showCmd,
                            const WorkspaceCoordinates& coords) {
  WINDOWPLACEMENT placement;
  if (!ReadTrustedPlacement(windows, hwnd, coords, &placement)) return false;
  placement.rcNormalPosition = coords.ToPlacement(windows, hwnd, rect);
  if (showCmd == SW_SHOWMAXIMIZED) {
    // No show command maximizes without activating. A minimized window whose
    // placement has WPF_RESTORETOMAXIMIZED is restored maximized over the
    // monitor of its restore rectangle ("WINDOWPLACEMENT structure"), and
    // SW_SHOWNOACTIVATE restores without activating ("ShowWindow
    // function"): so minimized without activating first, then restored.
    placement.flags |= WPF_RESTORETOMAXIMIZED;
    placement.showCmd = SW_SHOWMINNOACTIVE;
    if (!windows.SetWindowPlacement(hwnd, placement)) return false;
    windows.ShowWindow(hwnd, SW_SHOWNOACTIVATE);
  } else {
    if (showCmd == SW_SHOWMINIMIZED) {
      placement.showCmd = SW_SHOWMINNOACTIVE;
    } else {
      placement.showCmd = SW_SHOWNOACTIVATE;
      placement.flags &= ~WPF_RESTORETOMAXIMIZED;
    }
    if (!windows.SetWindowPlacement(hwnd, placement)) return false;
  }
  return HasShowState(windows.ReadWindowLong(hwnd, GWL_STYLE), showCmd);
}

WindowBeforeMove ReadWindowBeforeMove(IWindowServices& windows, HWND hwnd,
                                      const WorkspaceCoordinates& coords) {
  WindowBeforeMove before;
  // A normal window stands at its restore rectangle: its window rectangle,
  // already in screen coordinates, is all the move needs. Reading the style
  // and the rectangle costs less than the placement (on Windows both are
  // read in the caller's process; under Wine the placement of another
  // process's window is read through the same two requests and more).
  if (ShowStateOfStyle(windows.ReadWindowLong(hwnd, GWL_STYLE)) == SW_SHOWNORMAL) {
    if (!windows.GetWindowRect(hwnd, &before.normalRect)) before.normalRect = RECT{0, 0, 0, 0};
    return before;
  }
  WINDOWPLACEMENT placement{};
  placement.length = sizeof(WINDOWPLACEMENT);
  if (!windows.GetWindowPlacement(hwnd, &placement)) return before;
  before.showCmd = ShowStateOfPlacement(placement);
  if (HoldsRestoreRect(windows, hwnd, placement, &coords)) {
    before.normalRect = coords.ToScreen(windows, hwnd, placement.rcNormalPosition);
    return before;
  }
  // Shown normally, the window stands at its restore rectangle, and every
  // system reports that one truly. The foreground window stays in front.
  windows.ShowWindow(hwnd, SW_SHOWNOACTIVATE);
  before.shownNormally = true;
  GetWindowNormalRect(windows, hwnd, &before.normalRect);
  before.normalRect = coords.ToScreen(windows, hwnd, before.normalRect);
  return before;
}

void PutBackShowState(IWindowServices& windows, HWND hwnd, const WindowBeforeMove& before) {
  if (before.shownNormally) windows.ShowWindow(hwnd, WithoutActivating(before.showCmd));
}

void PlaceWindowKeepingState(IWindowServices& windows, HWND hwnd, const RECT& rect, int showCmd,
                             const WorkspaceCoordinates& coords, bool tryPlacement) {
  if (showCmd != SW_SHOWMAXIMIZED && showCmd != SW_SHOWMINIMIZED) {
    // Moved while maximized or minimized, a window would only get a new
    // restore rectangle: one the system refuses to place is first shown
    // normally. (Where the placement is tried, the state is the one just read.)
    if (!tryPlacement && ShowStateOfStyle(windows.ReadWindowLong(hwnd, GWL_STYLE)) != SW_SHOWNORMAL) {
      windows.ShowWindow(hwnd, SW_SHOWNOACTIVATE);
    }
    MoveWindowTo(windows, hwnd, rect);
    return;
  }
  if (tryPlacement && PlaceWithoutActivating(windows, hwnd, rect, showCmd, coords)) return;
  PlaceThroughNormalState(windows, hwnd, rect, showCmd, coords);
}

void ShowForegroundWindow(IWindowServices& windows, HWND hwnd, int showCmd) {
  const LONG style = windows.ReadWindowLong(hwnd, GWL_STYLE);
  if (showCmd == SW_SHOWMINIMIZED && (style & WS_MINIMIZEBOX) == 0) return;
  if (showCmd == SW_SHOWMAXIMIZED && (style & WS_MAXIMIZEBOX) == 0) return;

  WINDOWPLACEMENT placement;
  // Writing back a placement that could not be read would move the window to
  // 0,0, and one that reports the window rectangle as the restore rectangle
  // (Wine, for another process's window) would lose the restore rectangle:
  // then the window is only shown in its new state.
  if (ReadTrustedPlacement(windows, hwnd, &placement)) {
    placement.showCmd = static_cast<UINT>(showCmd);
    windows.SetWindowPlacement(hwnd, placement);
  }

  // Some systems (Wine, for the windows of other processes) refuse the
  // placement or take its positions but not its show state: then show it directly.
  if (!HasShowState(windows.ReadWindowLong(hwnd, GWL_STYLE), showCmd)) windows.ShowWindow(hwnd, showCmd);
}

}  // namespace vantry
