#include "monitors/window_layout_memory.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>

#include "monitors/placement.h"
#include "monitors/win_data_list.h"
#include "monitors/workspace_coordinates.h"
#include "platform/rect_compare.h"

namespace vantry {
namespace {

std::int64_t OverlapArea(const RECT& a, const RECT& b) {
  const std::int64_t width = static_cast<std::int64_t>(std::min(a.right, b.right)) - std::max(a.left, b.left);
  const std::int64_t height = static_cast<std::int64_t>(std::min(a.bottom, b.bottom)) - std::max(a.top, b.top);
  return width > 0 && height > 0 ? width * height : 0;
}

// The monitor that holds most of `rect` (the first on a tie), or null when
// none holds any of it.
const AttachedMonitor* MonitorHoldingMostOf(const MonitorArrangement& arrangement, const RECT& rect) {
  const AttachedMonitor* best = nullptr;
  std::int64_t bestArea = 0;
  for (const AttachedMonitor& monitor : arrangement) {
    const std::int64_t area = OverlapArea(monitor.rect, rect);
    if (area > bestArea) {
      best = &monitor;
      bestArea = area;
    }
  }
  return best;
}

const AttachedMonitor* MonitorOfDevice(const MonitorArrangement& arrangement, const std::string& deviceName) {
  for (const AttachedMonitor& monitor : arrangement) {
    if (monitor.deviceName == deviceName) return &monitor;
  }
  return nullptr;
}

RECT Offset(const RECT& rect, LONG dx, LONG dy) {
  return RECT{rect.left + dx, rect.top + dy, rect.right + dx, rect.bottom + dy};
}

std::vector<RECT> MonitorRects(const MonitorArrangement& arrangement) {
  std::vector<RECT> rects;
  rects.reserve(arrangement.size());
  for (const AttachedMonitor& monitor : arrangement) rects.push_back(monitor.rect);
  return rects;
}

// Where the window is now: its restore rectangle (screen coordinates) and
// show state; false when that cannot be known. A minimized window whose
// placement reports its window rectangle (Wine, for another process's
// window) hides its restore rectangle; a maximized one's window rectangle is
// its monitor, which is where it goes back.
bool ReadWhereWindowIs(IWindowServices& windows, HWND hwnd, const WorkspaceCoordinates& coords, RECT* normalRect,
                       int* showCmd) {
  WINDOWPLACEMENT placement{};
  const bool trusted = ReadTrustedPlacement(windows, hwnd, coords, &placement);
  *showCmd = ShowStateOfPlacement(placement);
  if (trusted) {
    *normalRect = coords.ToScreen(windows, hwnd, placement.rcNormalPosition);
    return true;
  }
  return *showCmd == SW_SHOWMAXIMIZED && windows.GetWindowRect(hwnd, normalRect);
}

}  // namespace

std::string ArrangementKey(const MonitorArrangement& arrangement) {
  std::vector<std::string> parts;
  parts.reserve(arrangement.size());
  for (const AttachedMonitor& monitor : arrangement) {
    parts.push_back(monitor.deviceName + '@' + std::to_string(monitor.rect.left) + ',' +
                    std::to_string(monitor.rect.top) + ',' + std::to_string(monitor.rect.right) + ',' +
                    std::to_string(monitor.rect.bottom));
  }
  std::sort(parts.begin(), parts.end());
  std::string key;
  for (const std::string& part : parts) key += part + ';';
  return key;
}

void RestoreWindowPlacement(IWindowServices& windows, HWND hwnd, const RECT& rect, const RECT& monitorRect,
                            int showCmd) {
  const WorkspaceCoordinates coords(windows, {monitorRect});
  if (PlaceWithoutActivating(windows, hwnd, rect, showCmd, coords)) return;
  // The system refused the placement (Wine, for another process's window):
  // the window is shown normally, moved and put into its state. A piled
  // window may have been maximized or minimized meanwhile; moving it in that
  // state would only change its restore rectangle.
  if (showCmd == SW_SHOWNORMAL && ShowStateOfStyle(windows.GetWindowLong(hwnd, GWL_STYLE)) != SW_SHOWNORMAL) {
    windows.ShowWindow(hwnd, SW_SHOWNORMAL);
  }
  PlaceWindowKeepingState(windows, hwnd, rect, showCmd, coords, false);
}

WindowLayoutMemory::WindowLayoutMemory(std::shared_ptr<IWindowServices> windows, IMonitorServices& monitors,
                                       IWindowJobs& jobs)
    : sharedWindows_(std::move(windows)), windows_(*sharedWindows_), monitors_(monitors), jobs_(jobs) {}

void WindowLayoutMemory::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  records_.clear();
  movedByUser_.clear();
  lastSeen_.clear();
  started_ = false;
}

MonitorArrangement WindowLayoutMemory::CurrentArrangement() { return EnumerateAttachedMonitors(monitors_); }

void WindowLayoutMemory::Remember() {
  if (!enabled_) return;
  MonitorArrangement now = CurrentArrangement();
  if (!started_) {
    current_ = now;
    started_ = true;
  }
  if (ArrangementKey(now) != ArrangementKey(current_)) return;
  RecordInto(now);
}

std::vector<std::pair<HWND, RECT>> WindowLayoutMemory::VisibleWindowRects() {
  std::vector<std::pair<HWND, RECT>> rects;
  windows_.EnumWindows([this, &rects](HWND hwnd) {
    RECT rect{};
    if (windows_.IsWindowVisible(hwnd) && windows_.GetWindowRect(hwnd, &rect)) rects.emplace_back(hwnd, rect);
    return true;
  });
  return rects;
}

bool WindowLayoutMemory::RememberIfWindowsMoved() {
  if (!enabled_) return false;
  const std::vector<std::pair<HWND, RECT>> now = VisibleWindowRects();
  const bool same = started_ && now.size() == lastSeen_.size() &&
                    std::equal(now.begin(), now.end(), lastSeen_.begin(), [](const auto& a, const auto& b) {
                      return a.first == b.first && SameRect(a.second, b.second);
                    });
  if (same) return false;
  Remember();
  return true;
}

bool WindowLayoutMemory::MonitorsChanged() {
  return enabled_ && started_ && ArrangementKey(CurrentArrangement()) != ArrangementKey(current_);
}

void WindowLayoutMemory::OnDisplayChanged() {
  if (!enabled_) return;
  MonitorArrangement now = CurrentArrangement();
  const std::string key = ArrangementKey(now);
  if (started_ && key == ArrangementKey(current_)) {
    RecordInto(now);
    return;
  }
  const bool first = !started_;
  started_ = true;
  current_ = now;
  const auto record = records_.find(key);
  if (first || record == records_.end()) {
    // Never seen: the windows are where they belong on it.
    movedByUser_.clear();
    RecordInto(now);
    return;
  }
  // The record stays as it is until the windows have gone back and moved
  // again: recording now would catch them still piled.
  RestoreFrom(now, record->second);
  movedByUser_.clear();
}

void WindowLayoutMemory::OnMovedByUser(HWND hwnd) {
  if (enabled_ && hwnd != nullptr) movedByUser_.insert(hwnd);
}

const std::vector<RememberedWindow>* WindowLayoutMemory::RecordOf(const MonitorArrangement& arrangement) const {
  const auto record = records_.find(ArrangementKey(arrangement));
  return record == records_.end() ? nullptr : &record->second;
}

void WindowLayoutMemory::RecordInto(const MonitorArrangement& arrangement) {
  if (arrangement.empty()) return;
  // One walk over the windows, reading each value once: the windows of the
  // all-windows move (as CWinDataList takes them, without their titles) into
  // the record, every visible one's rectangle into what the check compares.
  lastSeen_.clear();
  std::vector<RememberedWindow> record;
  const WorkspaceCoordinates coords(windows_, MonitorRects(arrangement));
  windows_.EnumWindows([&](HWND hwnd) {
    RECT windowRect{};
    if (!windows_.IsWindowVisible(hwnd) || !windows_.GetWindowRect(hwnd, &windowRect)) return true;
    lastSeen_.emplace_back(hwnd, windowRect);
    if (!IsMovableVisibleWindow(windows_, hwnd)) return true;
    WINDOWPLACEMENT placement{};
    placement.length = sizeof(WINDOWPLACEMENT);
    if (!windows_.GetWindowPlacement(hwnd, &placement)) return true;
    const int showCmd = ShowStateOfPlacement(placement);
    // A maximized or minimized window whose placement reports its window
    // rectangle (Wine, another process's window): see ReadWhereWindowIs.
    const bool windowRectReported = showCmd != SW_SHOWNORMAL && SameRect(windowRect, placement.rcNormalPosition);
    if (windowRectReported && showCmd != SW_SHOWMAXIMIZED) return true;
    const RECT normalRect =
        windowRectReported ? windowRect : coords.ToScreen(windows_, hwnd, placement.rcNormalPosition);
    const AttachedMonitor* monitor = MonitorHoldingMostOf(arrangement, normalRect);
    if (monitor == nullptr) return true;  // out of every monitor's reach: nowhere to bring it back to
    RememberedWindow window;
    window.hwnd = hwnd;
    window.deviceName = monitor->deviceName;
    window.offsetRect = Offset(normalRect, -monitor->rect.left, -monitor->rect.top);
    window.showCmd = showCmd;
    record.push_back(std::move(window));
    return true;
  });
  records_[ArrangementKey(arrangement)] = std::move(record);
}

void WindowLayoutMemory::RestoreFrom(const MonitorArrangement& arrangement,
                                     const std::vector<RememberedWindow>& record) {
  const WorkspaceCoordinates coords(windows_, MonitorRects(arrangement));
  for (const RememberedWindow& window : record) {
    if (movedByUser_.count(window.hwnd) != 0) continue;
    const AttachedMonitor* monitor = MonitorOfDevice(arrangement, window.deviceName);
    if (monitor == nullptr) continue;
    // A closed window fails every query; a hidden one is not shown again.
    if (!windows_.IsWindowVisible(window.hwnd)) continue;
    RECT normalNow{};
    int showNow = SW_SHOWNORMAL;
    const bool known = ReadWhereWindowIs(windows_, window.hwnd, coords, &normalNow, &showNow);
    const RECT target = Offset(window.offsetRect, monitor->rect.left, monitor->rect.top);
    if (known && showNow == window.showCmd && SameRect(normalNow, target)) continue;  // never moved away
    const HWND hwnd = window.hwnd;
    const RECT monitorRect = monitor->rect;
    const int showCmd = window.showCmd;
    jobs_.Run(hwnd, [windows = sharedWindows_, hwnd, target, monitorRect, showCmd] {
      RestoreWindowPlacement(*windows, hwnd, target, monitorRect, showCmd);
    });
  }
}

}  // namespace vantry
