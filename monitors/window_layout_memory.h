// Bringing windows back when their monitors come back. When a monitor goes
// away (a display configuration without it, an undocked laptop, a pulled
// cable), the system piles its windows onto the monitors that remain, and
// leaves them piled when the monitor returns. The memory keeps, for each of
// the arrangements of monitors it has seen most recently, where each ordinary
// top-level window was on it; when an arrangement that it knows is attached
// again, the windows of its record that are still where the change left them
// go back to their monitor, rectangle and show state.
//
// The record of an arrangement must be the layout from just before it went
// away. The system reports a display change only after it has moved the
// windows, so the record is kept current while the arrangement lasts
// (Remember, called by the program's glue when windows move, coalesced, and
// right before Vantry changes the display itself) and never written while a
// change is under way or once the monitors differ from the arrangement it
// belongs to: only an arrangement the windows have settled in is recorded.
#pragma once

#include <cstdint>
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

// One window of a record: who it is (its handle, and the process and class
// that made it, since a handle is reused once its window has closed), the
// device of the monitor that held most of it, its restore rectangle relative
// to that monitor's top-left corner, and its show state.
struct RememberedWindow {
  HWND hwnd = nullptr;
  DWORD processId = 0;
  std::string className;
  std::string deviceName;
  RECT offsetRect{0, 0, 0, 0};
  int showCmd = SW_SHOWNORMAL;
};

// An arrangement of monitors: their devices and rectangles, by device name.
using MonitorArrangement = std::vector<AttachedMonitor>;

// Where a window stands: its restore rectangle and its show state.
struct WindowWhere {
  RECT normalRect{0, 0, 0, 0};
  int showCmd = SW_SHOWNORMAL;
};

class WindowLayoutMemory {
 public:
  // The arrangements whose records are kept: the most recently seen ones.
  static constexpr std::size_t kMaxArrangements = 16;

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
  // now. Nothing is recorded while a change of monitors is under way (from
  // OnDisplayChangeSeen to OnDisplayChanged), nor when the monitors are no
  // longer those of the last change taken: the windows may be piled for the
  // next arrangement, and OnDisplayChanged takes over. True when it recorded.
  bool Remember();

  // Records the layout as Remember does, but only when a top-level window
  // has moved, been sized, shown or hidden since the last record: the check
  // reads only the windows' rectangles, cheap enough to run every second on
  // a system that tells of no window event. True when it recorded.
  bool RememberIfWindowsMoved();

  // True when the monitors attached now are no longer those of the last
  // display change taken: a change that no WM_DISPLAYCHANGE told of.
  bool MonitorsChanged();

  // A change of monitors has begun (told, or found by MonitorsChanged): the
  // windows may be moving for it, and no record is written until the change
  // is taken with OnDisplayChanged.
  void OnDisplayChangeSeen();

  // While a change is under way: true when no visible top-level window has
  // moved or been sized (maximized, minimized, restored) since the change was
  // seen or since the last call; windows that opened or closed meanwhile do
  // not count. A pile that comes in steps (shown normally, moved, maximized
  // again) must not be taken halfway: a window caught between two steps
  // would count as one the user put somewhere else.
  bool WindowsKeptStill();

  // The change of monitors is taken, once the windows have settled. When
  // the monitors attached now form an arrangement with a record, each window
  // of that record goes back to where it was, but only while it is still
  // where the change left it: a window that the user or a program moved,
  // sized, maximized, minimized or restored since then stays as it is. A
  // change that came back to the arrangement it left before it was taken
  // (a cable that flapped) brings back every window that differs from the
  // record. A new arrangement is recorded as it is.
  void OnDisplayChanged();

  // The user moved or sized the window (dragged it, or sized it with the
  // keyboard) while a change is under way: it stays where the user put it
  // when the change is taken. Outside a change nothing needs to be noted:
  // the window no longer stands where the change left it.
  void OnMovedByUser(HWND hwnd);

  // The record of an arrangement (nullptr when there is none), and how many
  // arrangements have one.
  const std::vector<RememberedWindow>* RecordOf(const MonitorArrangement& arrangement) const;
  std::size_t RecordCount() const { return records_.size(); }

 private:
  struct Record {
    std::vector<RememberedWindow> windows;
    // When the arrangement was last recorded or came back: the oldest goes first.
    std::uint64_t lastUsed = 0;
  };

  MonitorArrangement CurrentArrangement();
  std::vector<std::pair<HWND, RECT>> VisibleWindowRects();
  std::map<HWND, WindowWhere> WhereWindowsAre(const MonitorArrangement& arrangement);
  bool IsSameWindow(const RememberedWindow& window);
  void RecordInto(const MonitorArrangement& arrangement);
  void DropOldestRecords();
  void RestoreFrom(const MonitorArrangement& arrangement, std::vector<RememberedWindow>& record,
                   const std::map<HWND, WindowWhere>& now, bool cameBackBeforeTaken);

  std::shared_ptr<IWindowServices> sharedWindows_;
  IWindowServices& windows_;
  IMonitorServices& monitors_;
  IWindowJobs& jobs_;
  bool enabled_ = true;
  bool started_ = false;
  bool changing_ = false;
  MonitorArrangement current_;
  std::map<std::string, Record> records_;
  std::uint64_t useCount_ = 0;
  // Windows the user moved while the change under way was not yet taken.
  std::set<HWND> movedByUser_;
  // Where the last change taken left each window (a window left out of
  // every monitor's reach counts as left where it was put on one later,
  // in the same show state: the pile may come after the change is told).
  std::map<HWND, WindowWhere> leftByChange_;
  // The windows' rectangles when the layout was last recorded.
  std::vector<std::pair<HWND, RECT>> lastSeen_;
  // The windows' rectangles at the last look while a change is under way.
  std::vector<std::pair<HWND, RECT>> seenWhileChanging_;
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
