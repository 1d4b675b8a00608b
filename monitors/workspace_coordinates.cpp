#include "monitors/workspace_coordinates.h"

#include <cstdint>
#include <string>

#include "monitors/rect_geometry.h"

namespace vantry {
namespace {

// The square of the gap between two rectangles that do not overlap: the
// straight-line distance MonitorFromRect's nearest monitor goes by.
std::int64_t GapSquared(const RECT& a, const RECT& b) {
  const RectGap gap = GapBetween(a, b);
  return gap.dx * gap.dx + gap.dy * gap.dy;
}

RECT Shifted(const RECT& rect, LONG dx, LONG dy) {
  return RECT{rect.left + dx, rect.top + dy, rect.right + dx, rect.bottom + dy};
}

// Where the monitor's work area starts, from its top-left corner.
LONG BarsLeft(const AttachedMonitor& monitor) { return monitor.workArea.left - monitor.rect.left; }
LONG BarsTop(const AttachedMonitor& monitor) { return monitor.workArea.top - monitor.rect.top; }

RECT ToScreenOf(const AttachedMonitor& monitor, const RECT& workspace) {
  return Shifted(workspace, BarsLeft(monitor), BarsTop(monitor));
}

RECT ToWorkspaceOf(const AttachedMonitor& monitor, const RECT& screen) {
  return Shifted(screen, -BarsLeft(monitor), -BarsTop(monitor));
}

}  // namespace

WorkspaceCoordinates::WorkspaceCoordinates(IWindowServices& windows, const std::vector<RECT>& monitorRects) {
  for (const RECT& rect : monitorRects) {
    AttachedMonitor monitor{std::string(), rect, rect};
    ReadWorkArea(windows, &monitor);
    if (BarsLeft(monitor) != 0 || BarsTop(monitor) != 0) same_ = false;
    monitors_.push_back(monitor);
  }
}

bool WorkspaceCoordinates::UsesWorkspace(IWindowServices& windows, HWND hwnd) const {
  return !same_ && (windows.ReadWindowLong(hwnd, GWL_EXSTYLE) & WS_EX_TOOLWINDOW) == 0;
}

std::size_t WorkspaceCoordinates::MonitorHolding(const RECT& rect) const {
  std::size_t best = 0;
  std::uint64_t bestArea = 0;
  for (std::size_t i = 0; i < monitors_.size(); ++i) {
    const std::uint64_t area = OverlapArea(rect, monitors_[i].rect);
    if (area > bestArea) {
      best = i;
      bestArea = area;
    }
  }
  if (bestArea > 0) return best;
  for (std::size_t i = 1; i < monitors_.size(); ++i) {
    if (GapSquared(rect, monitors_[i].rect) < GapSquared(rect, monitors_[best].rect)) best = i;
  }
  return best;
}

// The one monitor whose own conversion lands on a rectangle it holds
// itself, trying first the monitor that holds `from`; that first guess when
// no monitor fits.
RECT WorkspaceCoordinates::ConvertedByHoldingMonitor(const RECT& from, Conversion convert) const {
  const std::size_t first = MonitorHolding(from);
  const RECT guess = convert(monitors_[first], from);
  if (MonitorHolding(guess) == first) return guess;
  for (std::size_t i = 0; i < monitors_.size(); ++i) {
    const RECT candidate = convert(monitors_[i], from);
    if (MonitorHolding(candidate) == i) return candidate;
  }
  return guess;
}

// The system reported S less the offset of the monitor holding S: the
// monitor whose offset, added back, lands on a rectangle it holds itself.
RECT WorkspaceCoordinates::WorkspaceToScreen(const RECT& workspace) const {
  return ConvertedByHoldingMonitor(workspace, ToScreenOf);
}

// The system adds the offset of the monitor holding the workspace rectangle:
// the monitor whose offset, taken away, leaves a rectangle it holds itself.
RECT WorkspaceCoordinates::ScreenToWorkspace(const RECT& screen) const {
  return ConvertedByHoldingMonitor(screen, ToWorkspaceOf);
}

RECT WorkspaceCoordinates::ToScreen(IWindowServices& windows, HWND hwnd, const RECT& placementRect) const {
  return UsesWorkspace(windows, hwnd) ? WorkspaceToScreen(placementRect) : placementRect;
}

RECT WorkspaceCoordinates::ToPlacement(IWindowServices& windows, HWND hwnd, const RECT& screenRect) const {
  return UsesWorkspace(windows, hwnd) ? ScreenToWorkspace(screenRect) : screenRect;
}

}  // namespace vantry
