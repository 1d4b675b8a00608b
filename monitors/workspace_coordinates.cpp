#include "monitors/workspace_coordinates.h"

#include <algorithm>
#include <cstdint>

namespace vantry {
namespace {

std::int64_t OverlapArea(const RECT& a, const RECT& b) {
  const std::int64_t width = std::int64_t{std::min(a.right, b.right)} - std::max(a.left, b.left);
  const std::int64_t height = std::int64_t{std::min(a.bottom, b.bottom)} - std::max(a.top, b.top);
  return width > 0 && height > 0 ? width * height : 0;
}

// The square of the gap between two rectangles that do not overlap.
std::int64_t GapSquared(const RECT& a, const RECT& b) {
  const std::int64_t dx = std::max<std::int64_t>({0, std::int64_t{b.left} - a.right, std::int64_t{a.left} - b.right});
  const std::int64_t dy = std::max<std::int64_t>({0, std::int64_t{b.top} - a.bottom, std::int64_t{a.top} - b.bottom});
  return dx * dx + dy * dy;
}

RECT Shifted(const RECT& rect, LONG dx, LONG dy) {
  return RECT{rect.left + dx, rect.top + dy, rect.right + dx, rect.bottom + dy};
}

}  // namespace

WorkspaceCoordinates::WorkspaceCoordinates(IWindowServices& windows, const std::vector<RECT>& monitorRects) {
  for (const RECT& rect : monitorRects) {
    RECT workArea{};
    Monitor monitor{rect, 0, 0};
    if (windows.GetMonitorWorkArea(rect, &workArea)) {
      monitor.dx = workArea.left - rect.left;
      monitor.dy = workArea.top - rect.top;
    }
    if (monitor.dx != 0 || monitor.dy != 0) same_ = false;
    monitors_.push_back(monitor);
  }
}

bool WorkspaceCoordinates::UsesWorkspace(IWindowServices& windows, HWND hwnd) const {
  return !same_ && (windows.ReadWindowLong(hwnd, GWL_EXSTYLE) & WS_EX_TOOLWINDOW) == 0;
}

std::size_t WorkspaceCoordinates::MonitorHolding(const RECT& rect) const {
  std::size_t best = 0;
  std::int64_t bestArea = 0;
  for (std::size_t i = 0; i < monitors_.size(); ++i) {
    const std::int64_t area = OverlapArea(rect, monitors_[i].rect);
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

// The system reported S less the offset of the monitor holding S: the
// monitor whose offset, added back, lands on a rectangle it holds itself.
RECT WorkspaceCoordinates::WorkspaceToScreen(const RECT& workspace) const {
  const std::size_t first = MonitorHolding(workspace);
  const Monitor& guess = monitors_[first];
  const RECT screen = Shifted(workspace, guess.dx, guess.dy);
  if (MonitorHolding(screen) == first) return screen;
  for (std::size_t i = 0; i < monitors_.size(); ++i) {
    const RECT candidate = Shifted(workspace, monitors_[i].dx, monitors_[i].dy);
    if (MonitorHolding(candidate) == i) return candidate;
  }
  return screen;
}

// The system adds the offset of the monitor holding the workspace rectangle:
// the monitor whose offset, taken away, leaves a rectangle it holds itself.
RECT WorkspaceCoordinates::ScreenToWorkspace(const RECT& screen) const {
  const std::size_t first = MonitorHolding(screen);
  const Monitor& guess = monitors_[first];
  const RECT workspace = Shifted(screen, -guess.dx, -guess.dy);
  if (MonitorHolding(workspace) == first) return workspace;
  for (std::size_t i = 0; i < monitors_.size(); ++i) {
    const RECT candidate = Shifted(screen, -monitors_[i].dx, -monitors_[i].dy);
    if (MonitorHolding(candidate) == i) return candidate;
  }
  return workspace;
}

RECT WorkspaceCoordinates::ToScreen(IWindowServices& windows, HWND hwnd, const RECT& placementRect) const {
  return UsesWorkspace(windows, hwnd) ? WorkspaceToScreen(placementRect) : placementRect;
}

RECT WorkspaceCoordinates::ToPlacement(IWindowServices& windows, HWND hwnd, const RECT& screenRect) const {
  return UsesWorkspace(windows, hwnd) ? ScreenToWorkspace(screenRect) : screenRect;
}

}  // namespace vantry
