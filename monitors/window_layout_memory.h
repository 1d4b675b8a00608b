// Bringing windows back when their monitors come back. When a monitor goes
// away (a display configuration without it, an undocked laptop, a pulled
// cable), the system piles its windows onto the monitors that remain, and
// leaves them piled when the monitor returns. The memory keeps, for every
// arrangement of monitors it has seen, where each ordinary top-level window
// was on it; when an arrangement that it knows is attached again, the windows
// of its record go back to their monitor, rectangle and show state.
//
// The record of an arrangement must be the layout from just before it went
// away. The system reports a display change only after it has moved the
// windows, so the record is kept current while the arrangement lasts
// (Remember, called by the program's glue when windows move, coalesced, and
// right before Vantry changes the display itself) and never written once the
// monitors differ from the arrangement it belongs to.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "monitors/monitor_enum.h"
#include "monitors/window_jobs.h"
#include "platform/monitor_services.h"
#include "platform/win_types.h"
#include "platform/window_services.h"

namespace vantry {

// One window of a record: the device of the monitor that held most of it, its
// restore rectangle relative to that monitor's top-left corner, its show state.
struct RememberedWindow {
  HWND hwnd = nullptr;
  std::string deviceName;
  RECT offsetRect{0, 0, 0, 0};
  int showCmd = SW_SHOWNORMAL;
};

// An arrangement of monitors: their devices and rectangles, by device name.
using MonitorArrangement = std::vector<AttachedMonitor>;

class WindowLayoutMemory {
 public:
  // The calls that change windows run as window jobs, so that a hung window
  // delays only itself; the rest runs on the caller's thread. The jobs share
  // the window services: a job that waits on a hung window may outlive this.
  WindowLayoutMemory(std::shared_ptr<IWindowServices> windows, IMonitorServices& monitors, IWindowJobs& jobs);
  WindowLayoutMemory(const WindowLayoutMemory&) = delete;
  WindowLayoutMemory& operator=(const WindowLayoutMemory&) = delete;

  // On by default. Off, nothing is recorded or restored and the records are
  // dropped; on again, the memory starts afresh from the monitors attached now.
  void SetEnabled(bool enabled);
  bool Enabled() const { return enabled_; }

  // Records where the windows are now, as the layout of the monitors attached
  // now. Nothing is recorded when the monitors are no longer those of the
  // last display change seen: the windows may already be piled for the next
  // arrangement, and OnDisplayChanged takes over.
  void Remember();

  // Records the layout as Remember does, but only when a top-level window
  // has moved, been sized, shown or hidden since the last record: the check
  // reads only the windows' rectangles, cheap enough to run every second on
  // a system that tells of no window event. True when it recorded.
  bool RememberIfWindowsMoved();

  // True when the monitors attached now are no longer those of the last
  // display change seen: a change that no WM_DISPLAYCHANGE told of.
  bool MonitorsChanged();

  // The display changed. When the monitors attached now form an arrangement
  // with a record, each window of that record that still exists and that the
  // user has not moved since the change goes back to where it was. A new
  // arrangement is recorded as it is.
  void OnDisplayChanged();

  // The user moved or sized the window (dragged it, or sized it with the
  // keyboard): it stays where the user put it when its monitors come back.
  void OnMovedByUser(HWND hwnd);

  // The record of an arrangement (nullptr when there is none), and how many
  // arrangements have one.
  const std::vector<RememberedWindow>* RecordOf(const MonitorArrangement& arrangement) const;
  std::size_t RecordCount() const { return records_.size(); }

 private:
  MonitorArrangement CurrentArrangement();
  std::vector<std::pair<HWND, RECT>> VisibleWindowRects();
  void RecordInto(const MonitorArrangement& arrangement);
  void RestoreFrom(const MonitorArrangement& arrangement, const std::vector<RememberedWindow>& record);

  std::shared_ptr<IWindowServices> sharedWindows_;
  IWindowServices& windows_;
  IMonitorServices& monitors_;
  IWindowJobs& jobs_;
  bool enabled_ = true;
  bool started_ = false;
  MonitorArrangement current_;
  std::map<std::string, std::vector<RememberedWindow>> records_;
  std::set<HWND> movedByUser_;
  // The windows' rectangles when the layout was last recorded.
  std::vector<std::pair<HWND, RECT>> lastSeen_;
};

// The arrangement's key: its monitors' devices and rectangles, sorted by
// device name, so that the enumeration's order does not matter.
std::string ArrangementKey(const MonitorArrangement& arrangement);

// Puts a window back to `rect` (screen coordinates, on the monitor
// `monitorRect`) in `showCmd` (SW_SHOWNORMAL, SW_SHOWMAXIMIZED or
// SW_SHOWMINIMIZED), activating nothing and keeping the placement's flags (a
// window minimized from maximized still restores maximized); a maximized one
// is maximized by the system over that monitor. Where the system refuses the
// placement, the window is shown, moved and put into its state as a move
// does.
void RestoreWindowPlacement(IWindowServices& windows, HWND hwnd, const RECT& rect, const RECT& monitorRect,
                            int showCmd);

}  // namespace vantry
