#include "monitors/placement.h"

#include <cstdint>
#include <cstring>

namespace {

void MoveWindowTo(vantry::IWindowServices& windows, HWND hwnd, const RECT& rect) {
  const auto width = static_cast<std::int64_t>(rect.right) - rect.left;
  const auto height = static_cast<std::int64_t>(rect.bottom) - rect.top;
  windows.MoveWindow(hwnd, rect.left, rect.top, static_cast<int>(width), static_cast<int>(height), true);
}

// Shows the window normally, moves it to rect, then puts it back into
// `showCmd` with rect as its restore rectangle. Going through the normal
// state first makes the system take the new position for the window itself,
// not only for its restore rectangle.
void PlaceThroughNormalState(vantry::IWindowServices& windows, HWND hwnd, const RECT& rect, UINT showCmd) {
  windows.ShowWindow(hwnd, SW_SHOWNORMAL);
  MoveWindowTo(windows, hwnd, rect);
  WINDOWPLACEMENT placement{};
  placement.length = sizeof(WINDOWPLACEMENT);
  windows.GetWindowPlacement(hwnd, &placement);
  placement.length = sizeof(WINDOWPLACEMENT);
  placement.rcNormalPosition = rect;
  placement.showCmd = showCmd;
  windows.SetWindowPlacement(hwnd, placement);
}

}  // namespace

void GetWindowNormalRect(vantry::IWindowServices& windows, HWND hwnd, RECT* rect) {
  if (rect == nullptr) return;
  WINDOWPLACEMENT placement{};
  placement.length = sizeof(WINDOWPLACEMENT);
  windows.GetWindowPlacement(hwnd, &placement);
  *rect = placement.rcNormalPosition;
}

void PlaceWindowKeepingState(vantry::IWindowServices& windows, HWND hwnd, const RECT& rect, const RECT& monitorRect) {
  const LONG style = windows.GetWindowLong(hwnd, GWL_STYLE);
  if ((style & WS_MAXIMIZE) != 0) {
    PlaceThroughNormalState(windows, hwnd, rect, SW_SHOWMAXIMIZED);
    MoveWindowTo(windows, hwnd, monitorRect);
  } else if ((style & WS_MINIMIZE) != 0) {
    PlaceThroughNormalState(windows, hwnd, rect, SW_SHOWMINIMIZED);
  } else {
    MoveWindowTo(windows, hwnd, rect);
  }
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

void ShowForegroundWindow(vantry::IWindowServices& windows, HWND hwnd, int showCmd) {
  const LONG style = windows.GetWindowLong(hwnd, GWL_STYLE);
  if (showCmd == SW_SHOWMINIMIZED && (style & WS_MINIMIZEBOX) == 0) return;
  if (showCmd == SW_SHOWMAXIMIZED && (style & WS_MAXIMIZEBOX) == 0) return;

  WINDOWPLACEMENT placement;
  std::memset(&placement, 0, sizeof(placement));
  placement.length = sizeof(placement);
  // Writing back a placement that could not be read would move the window to 0,0.
  if (!windows.GetWindowPlacement(hwnd, &placement)) return;
  placement.showCmd = static_cast<UINT>(showCmd);
  windows.SetWindowPlacement(hwnd, placement);

  // Some window managers (Wine's for the windows of other processes) take the
  // positions of a placement but not its show state: then show it directly.
  if (!HasShowState(windows.GetWindowLong(hwnd, GWL_STYLE), showCmd)) windows.ShowWindow(hwnd, showCmd);
}
