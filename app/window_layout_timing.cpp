/*
 * Drives WindowLayoutMemory from window events, display changes and four timers. A window event
 * arms one record and shortens the window check; a display change arms the settle timer and blocks
 * records until it is taken. The window check doubles its interval while nothing moves, and the
 * monitor check polls for changes no message reports.
 */
#include "app/window_layout_timing.h"

#include <algorithm>

namespace vantry {

using Timer = ILayoutTimers::Timer;

WindowLayoutTiming::WindowLayoutTiming(WindowLayoutMemory& memory, ILayoutTimers& timers)
    : memory_(memory), timers_(timers) {}

void WindowLayoutTiming::SetEnabled(bool on) {
  memory_.SetEnabled(on);
  // Pending flags are cleared on either switch, so a record or change left from before cannot
  // block the new state.
  recordPending_ = false;
  displayChangePending_ = false;
  if (!on) {
    for (Timer timer : {Timer::kRecord, Timer::kDisplay, Timer::kWindowCheck, Timer::kMonitorCheck}) {
      timers_.Stop(timer);
    }
    return;
  }
  CheckSoon();
  timers_.Start(Timer::kMonitorCheck, kMonitorCheckMs);
  memory_.Remember();
}

void WindowLayoutTiming::CheckSoon() {
  checkIntervalMs_ = kFirstCheckMs;
  timers_.Start(Timer::kWindowCheck, checkIntervalMs_);
}

void WindowLayoutTiming::OnWindowEvent(HWND hwnd, bool byUser) {
  if (!memory_.Enabled()) return;
  if (byUser) memory_.OnMovedByUser(hwnd);
  // Not restarted when already at the first interval, so a steady stream of events cannot keep
  // postponing the check.
  if (checkIntervalMs_ != kFirstCheckMs) CheckSoon();
  // The timer runs from the first event of a burst, so a drag records at most once per
  // kRecordDelayMs.
  if (recordPending_) return;
  recordPending_ = true;
  timers_.Start(Timer::kRecord, kRecordDelayMs);
}

void WindowLayoutTiming::OnDisplayChangeTold() {
  if (!memory_.Enabled()) return;
  // Restarting the timer: the change is taken after its last message. Until
  // then the windows may be moving for the new arrangement (or back, for a
  // cable that flaps), and no record is taken.
  displayChangePending_ = true;
  memory_.OnDisplayChangeSeen();
  settleWaitedMs_ = 0;
  timers_.Start(Timer::kDisplay, kDisplaySettleMs);
  CheckSoon();
}

void WindowLayoutTiming::OnTimer(Timer timer) {
  if (!memory_.Enabled()) return;
  switch (timer) {
    case Timer::kMonitorCheck:
      if (!displayChangePending_ && memory_.MonitorsChanged()) OnDisplayChangeTold();
      return;
    case Timer::kWindowCheck:
      if (displayChangePending_ || recordPending_) return;
      if (memory_.MonitorsChanged()) {
        OnDisplayChangeTold();
      } else if (memory_.RememberIfWindowsMoved()) {
        CheckSoon();
      } else if (checkIntervalMs_ < kLongestCheckMs) {
        // The interval goes 1000, 2000, 4000, 8000, 16000 ms and then stays; the periodic timer
        // keeps firing at 16000.
        checkIntervalMs_ = std::min(checkIntervalMs_ * 2, kLongestCheckMs);
        timers_.Start(Timer::kWindowCheck, checkIntervalMs_);
      }
      return;
    case Timer::kRecord:
      timers_.Stop(Timer::kRecord);
      recordPending_ = false;
      RememberNow();
      return;
    case Timer::kDisplay:
      // The timer goes off again a settling later while windows still move.
      if (!memory_.WindowsKeptStill() && settleWaitedMs_ < kLongestSettleMs) {
        settleWaitedMs_ += kDisplaySettleMs;
        return;
      }
      timers_.Stop(Timer::kDisplay);
      displayChangePending_ = false;
      memory_.OnDisplayChanged();
      return;
  }
}

bool WindowLayoutTiming::RememberNow() { return !displayChangePending_ && memory_.Remember(); }

}  // namespace vantry
