// When the window layout is recorded, checked and taken after a display
// change: the program's side of WindowLayoutMemory, apart from the system's
// hooks and timers. Window events set a record off once the windows have been
// still for a moment; a display change is taken once its messages have
// stopped and the windows have kept still for a moment (for so long at most),
// and nothing is recorded in between; checks,
// frequent for the monitors and backing off for the windows, catch what no
// event or message tells of (Wine tells neither of other processes' windows
// nor of a change made outside it).
#pragma once

#include "monitors/window_layout_memory.h"
#include "platform/win_types.h"

namespace vantry {

// The timers the timing runs on: SetTimer on a window of the program's
// thread, a clock of their own in the tests.
class ILayoutTimers {
 public:
  enum class Timer { kRecord, kDisplay, kWindowCheck, kMonitorCheck };
  virtual ~ILayoutTimers() = default;
  // (Re)starts `timer`: it goes off every `ms` from now until it is stopped.
  virtual void Start(Timer timer, unsigned ms) = 0;
  virtual void Stop(Timer timer) = 0;
};

class WindowLayoutTiming {
 public:
  // Windows that have been still this long are recorded: a drag costs a few
  // records a second at most, a still desktop none.
  static constexpr unsigned kRecordDelayMs = 300;
  // A display change comes as several messages (one per monitor changed),
  // and the windows settle after them: the change is taken once they have
  // been quiet this long.
  static constexpr unsigned kDisplaySettleMs = 500;
  // Windows that keep moving (a pile in steps, programs putting themselves
  // back on screen) put the change off by one settling each, for this long
  // at most: a window that never keeps still does not keep the others from
  // going home.
  static constexpr unsigned kLongestSettleMs = 5000;
  // The windows' rectangles are read a second after anything happened, then
  // half as often after each check that found nothing, down to the longest
  // interval, so that a still desktop costs next to nothing.
  static constexpr unsigned kFirstCheckMs = 1000;
  static constexpr unsigned kLongestCheckMs = 16000;
  // The monitors alone are cheap to read: often enough to see a cable that
  // flaps where no message tells of it.
  static constexpr unsigned kMonitorCheckMs = 250;

  WindowLayoutTiming(WindowLayoutMemory& memory, ILayoutTimers& timers);
  WindowLayoutTiming(const WindowLayoutTiming&) = delete;
  WindowLayoutTiming& operator=(const WindowLayoutTiming&) = delete;

  // The switch: on, the timers run and the layout is recorded now; off, they
  // stop and the memory forgets.
  void SetEnabled(bool on);
  bool Enabled() const { return memory_.Enabled(); }

  // A top-level window moved, was sized or shown; `byUser` when it is the
  // end of the user's drag or keyboard sizing.
  void OnWindowEvent(HWND hwnd, bool byUser);
  // WM_DISPLAYCHANGE.
  void OnDisplayChangeTold();
  void OnTimer(ILayoutTimers::Timer timer);
  // Records now, unless a display change is being taken (Vantry's own
  // display switch, right before it changes the display). True when it
  // recorded.
  bool RememberNow();

 private:
  void CheckSoon();

  WindowLayoutMemory& memory_;
  ILayoutTimers& timers_;
  bool recordPending_ = false;
  bool displayChangePending_ = false;
  unsigned checkIntervalMs_ = 0;
  // How long the change under way has been put off for moving windows.
  unsigned settleWaitedMs_ = 0;
};

}  // namespace vantry
