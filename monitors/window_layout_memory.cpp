#include "monitors/window_layout_memory.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>

#include "monitors/placement.h"
#include "monitors/rect_geometry.h"
#include "monitors/win_data_list.h"
#include "monitors/workspace_coordinates.h"
#include "platform/rect_compare.h"

namespace vantry {
namespace {

// How far `rect` lies from `monitor` (0 when they touch or overlap), as the
// larger of the horizontal and vertical gaps.
std::int64_t Distance(const RECT& monitor, const RECT& rect) {
  const RectGap gap = GapBetween(monitor, rect);
  return std::max(gap.dx, gap.dy);
}

// The monitor a window belongs to: the one that holds most of `rect`; for a
// window on no monitor, the nearest one, so that it goes back out of reach
// just as it was. Ties go to the device whose name sorts first, so that the
// enumeration's order never decides. Null only without monitors.
const AttachedMonitor* MonitorOfWindow(const MonitorArrangement& arrangement, const RECT& rect) {
  const AttachedMonitor* best = nullptr;
  std::uint64_t bestArea = 0;
  std::int64_t bestDistance = 0;
  for (const AttachedMonitor& monitor : arrangement) {
    const std::uint64_t area = OverlapArea(monitor.rect, rect);
    const std::int64_t distance = Distance(monitor.rect, rect);
    const bool better = best == nullptr || area > bestArea ||
                        (area == bestArea && (distance < bestDistance ||
                                              (distance == bestDistance && monitor.deviceName < best->deviceName)));
    if (better) {
      best = &monitor;
      bestArea = area;
      bestDistance = distance;
    }
  }
  return best;
}

bool OnSomeMonitor(const MonitorArrangement& arrangement, const RECT& rect) {
  for (const AttachedMonitor& monitor : arrangement) {
    if (OverlapArea(monitor.rect, rect) > 0) return true;
  }
  return false;
}

bool SameWhere(const WindowWhere& a, const WindowWhere& b) {
  return a.showCmd == b.showCmd && SameRect(a.normalRect, b.normalRect);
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
  // the window is shown normally without activation, moved and put into its state.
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
  leftByChange_.clear();
  lastSeen_.clear();
  started_ = false;
  changing_ = false;
}

MonitorArrangement WindowLayoutMemory::CurrentArrangement() { return EnumerateAttachedMonitors(monitors_); }

bool WindowLayoutMemory::Remember() {
  if (!enabled_ || changing_) return false;
  MonitorArrangement now = CurrentArrangement();
  if (!started_) {
    current_ = now;
    started_ = true;
  }
  if (ArrangementKey(now) != ArrangementKey(current_) || now.empty()) return false;
  RecordInto(now);
  return true;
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

namespace {

bool SameWindowRects(const std::vector<std::pair<HWND, RECT>>& a, const std::vector<std::pair<HWND, RECT>>& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](const auto& x, const auto& y) {
           return x.first == y.first && SameRect(x.second, y.second);
         });
}

}  // namespace

bool WindowLayoutMemory::RememberIfWindowsMoved() {
  if (!enabled_ || changing_) return false;
  if (started_ && SameWindowRects(VisibleWindowRects(), lastSeen_)) return false;
  Remember();
  return true;
}

bool WindowLayoutMemory::WindowsKeptStill() {
  std::vector<std::pair<HWND, RECT>> now = VisibleWindowRects();
  // Only a window seen at both looks can have moved: windows that open or
  // close meanwhile (dialogs coming and going) are no part of a pile.
  std::map<HWND, RECT> before(seenWhileChanging_.begin(), seenWhileChanging_.end());
  const bool still = std::none_of(now.begin(), now.end(), [&before](const std::pair<HWND, RECT>& window) {
    const auto seen = before.find(window.first);
    return seen != before.end() && !SameRect(seen->second, window.second);
  });
  seenWhileChanging_ = std::move(now);
  return still;
}

bool WindowLayoutMemory::MonitorsChanged() {
  return enabled_ && started_ && ArrangementKey(CurrentArrangement()) != ArrangementKey(current_);
}

void WindowLayoutMemory::OnDisplayChangeSeen() {
  if (!enabled_ || changing_) return;
  changing_ = true;
  // Only what the user does from now on counts for this change.
  movedByUser_.clear();
  seenWhileChanging_ = VisibleWindowRects();
}

std::map<HWND, WindowWhere> WindowLayoutMemory::WhereWindowsAre(const MonitorArrangement& arrangement) {
  std::map<HWND, WindowWhere> where;
  const WorkspaceCoordinates coords(windows_, MonitorRects(arrangement));
  windows_.EnumWindows([&](HWND hwnd) {
    if (!windows_.IsWindowVisible(hwnd) || !IsMovableVisibleWindow(windows_, hwnd)) return true;
    WindowWhere window;
    if (ReadWhereWindowIs(windows_, hwnd, coords, &window.normalRect, &window.showCmd)) where.emplace(hwnd, window);
    return true;
  });
  return where;
}

void WindowLayoutMemory::OnDisplayChanged() {
  if (!enabled_) return;
  changing_ = false;
  MonitorArrangement now = CurrentArrangement();
  const std::string key = ArrangementKey(now);
  // Read once, before any window goes back: where this change left the windows.
  std::map<HWND, WindowWhere> where = WhereWindowsAre(now);
  const bool cameBackBeforeTaken = started_ && key == ArrangementKey(current_);
  const bool first = !started_;
  started_ = true;
  current_ = now;
  const auto record = records_.find(key);
  if (first || record == records_.end()) {
    // Never seen: the windows are where they belong on it.
    RecordInto(now);
  } else {
    // The record stays as it is until the windows have gone back and moved
    // again: recording now would catch them still piled.
    record->second.lastUsed = ++useCount_;
    RestoreFrom(now, record->second.windows, where, cameBackBeforeTaken);
  }
  leftByChange_ = std::move(where);
  movedByUser_.clear();
  seenWhileChanging_.clear();
}

void WindowLayoutMemory::OnMovedByUser(HWND hwnd) {
  if (enabled_ && changing_ && hwnd != nullptr) movedByUser_.insert(hwnd);
}

const std::vector<RememberedWindow>* WindowLayoutMemory::RecordOf(const MonitorArrangement& arrangement) const {
  const auto record = records_.find(ArrangementKey(arrangement));
  return record == records_.end() ? nullptr : &record->second.windows;
}

bool WindowLayoutMemory::IsSameWindow(const RememberedWindow& window) {
  const DWORD processId = windows_.GetWindowProcessId(window.hwnd);
  return processId != 0 && processId == window.processId &&
         windows_.GetWindowClassName(window.hwnd) == window.className;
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
    WindowWhere where;
    if (!ReadWhereWindowIs(windows_, hwnd, coords, &where.normalRect, &where.showCmd)) return true;
    const AttachedMonitor* monitor = MonitorOfWindow(arrangement, where.normalRect);
    RememberedWindow window;
    window.hwnd = hwnd;
    window.processId = windows_.GetWindowProcessId(hwnd);
    window.className = windows_.GetWindowClassName(hwnd);
    window.deviceName = monitor->deviceName;
    window.offsetRect = Offset(where.normalRect, -monitor->rect.left, -monitor->rect.top);
    window.showCmd = where.showCmd;
    record.push_back(std::move(window));
    // The pile can come after the change was taken (a system that moves the
    // windows late, or not at all, where the tests pile them): a window the
    // change left out of reach and that now stands on a monitor in the same
    // state was put there by the pile, not by the user.
    const auto left = leftByChange_.find(hwnd);
    if (left != leftByChange_.end() && left->second.showCmd == where.showCmd &&
        !OnSomeMonitor(arrangement, left->second.normalRect) && OnSomeMonitor(arrangement, where.normalRect)) {
      left->second = where;
    }
    return true;
  });
  Record& kept = records_[ArrangementKey(arrangement)];
  kept.windows = std::move(record);
  kept.lastUsed = ++useCount_;
  DropOldestRecords();
}

void WindowLayoutMemory::DropOldestRecords() {
  while (records_.size() > kMaxArrangements) {
    auto oldest = records_.begin();
    for (auto it = records_.begin(); it != records_.end(); ++it) {
      if (it->second.lastUsed < oldest->second.lastUsed) oldest = it;
    }
    records_.erase(oldest);
  }
}

void WindowLayoutMemory::RestoreFrom(const MonitorArrangement& arrangement, std::vector<RememberedWindow>& record,
                                     const std::map<HWND, WindowWhere>& now, bool cameBackBeforeTaken) {
  // Closed windows, and handles that another window has taken since, leave
  // the record here.
  record.erase(std::remove_if(record.begin(), record.end(),
                              [this](const RememberedWindow& window) { return !IsSameWindow(window); }),
               record.end());
  for (const RememberedWindow& window : record) {
    if (movedByUser_.count(window.hwnd) != 0) continue;
    const AttachedMonitor* monitor = MonitorOfDevice(arrangement, window.deviceName);
    if (monitor == nullptr) continue;
    // A hidden window (not among those read) is not shown again.
    const auto current = now.find(window.hwnd);
    if (current == now.end()) continue;
    const WindowWhere target{Offset(window.offsetRect, monitor->rect.left, monitor->rect.top), window.showCmd};
    if (SameWhere(current->second, target)) continue;  // never moved away
    if (!cameBackBeforeTaken) {
      // Moved, sized, minimized, maximized or restored since the change
      // left it: the user's (or a program's) choice stands.
      const auto left = leftByChange_.find(window.hwnd);
      if (left == leftByChange_.end() || !SameWhere(left->second, current->second)) continue;
    }
    const HWND hwnd = window.hwnd;
    const RECT monitorRect = monitor->rect;
    const DWORD processId = window.processId;
    const std::string className = window.className;
    jobs_.Run(hwnd, [windows = sharedWindows_, hwnd, target, monitorRect, processId, className] {
      // Checked again in the job, which may run later: a handle is reused
      // as soon as its window closes.
      if (windows->GetWindowProcessId(hwnd) != processId || windows->GetWindowClassName(hwnd) != className) return;
      RestoreWindowPlacement(*windows, hwnd, target.normalRect, monitorRect, target.showCmd);
    });
  }
}

}  // namespace vantry
