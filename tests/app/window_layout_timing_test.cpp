#include "app/window_layout_timing.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "tests/fakes/fake_desktop.h"

namespace {

using vantry::FakeDesktop;
using vantry::ILayoutTimers;
using vantry::MakeRect;
using vantry::WindowLayoutMemory;
using vantry::WindowLayoutTiming;
using vantry::WindowSetup;
using Timer = ILayoutTimers::Timer;

const RECT kPrimary = MakeRect(0, 0, 1024, 768);
const RECT kRight = MakeRect(1024, 0, 1824, 600);
const char kRightDevice[] = "\\\\.\\DISPLAY2";

// Timers on a clock of their own: Advance runs the time forward and lets
// each timer go off when it is due, in the order they are due, as SetTimer's
// WM_TIMER messages come.
class ClockTimers final : public ILayoutTimers {
 public:
  void Start(Timer timer, unsigned ms) override { running_[timer] = Running{now_ + ms, ms}; }
  void Stop(Timer timer) override { running_.erase(timer); }

  void Attach(WindowLayoutTiming* timing) { timing_ = timing; }
  void Advance(unsigned ms) {
    const unsigned long long end = now_ + ms;
    for (;;) {
      auto next = running_.end();
      for (auto it = running_.begin(); it != running_.end(); ++it) {
        if (it->second.due <= end && (next == running_.end() || it->second.due < next->second.due)) next = it;
      }
      if (next == running_.end()) break;
      now_ = next->second.due;
      next->second.due += next->second.period;
      timing_->OnTimer(next->first);
    }
    now_ = end;
  }
  bool IsRunning(Timer timer) const { return running_.count(timer) != 0; }

 private:
  struct Running {
    unsigned long long due;
    unsigned period;
  };
  std::map<Timer, Running> running_;
  unsigned long long now_ = 0;
  WindowLayoutTiming* timing_ = nullptr;
};

class AtOnceJobs final : public vantry::IWindowJobs {
 public:
  void Run(HWND, std::function<void()> job) override { job(); }
};

// Two monitors and three windows on the right one; the right monitor's cable
// is pulled and plugged in again, the windows piled onto the primary each
// time it goes, as the system piles them.
class WindowLayoutTimingTest : public ::testing::Test {
 protected:
  WindowLayoutTimingTest() {
    desktop_.AddAttachedMonitors({kPrimary, kRight});
    timers_.Attach(&timing_);
    const RECT homes[] = {MakeRect(1100, 100, 1500, 400), MakeRect(1300, 200, 1700, 500),
                          MakeRect(1050, 20, 1450, 320)};
    const int states[] = {SW_SHOWNORMAL, SW_SHOWMAXIMIZED, SW_SHOWMINIMIZED};
    for (int i = 0; i < 3; ++i) {
      WindowSetup setup;
      setup.title = "window " + std::to_string(i);
      setup.normalRect = homes[i];
      setup.state = states[i];
      windows_.push_back(desktop_.AddWindow(setup));
      homes_.push_back(homes[i]);
      states_.push_back(states[i]);
    }
  }

  void Pull(bool told) {
    desktop_.RemoveMonitor(kRightDevice);
    for (HWND hwnd : windows_) {
      const RECT r = desktop_.Window(hwnd).normalRect;
      if (r.left < kRight.left) continue;
      const int state = desktop_.Window(hwnd).ShowState();
      desktop_.ShowWindow(hwnd, SW_SHOWNORMAL);
      desktop_.MoveWindow(hwnd, r.left - kRight.left, r.top, r.right - r.left, r.bottom - r.top, true);
      if (state != SW_SHOWNORMAL) desktop_.ShowWindow(hwnd, state);
      timing_.OnWindowEvent(hwnd, false);
    }
    if (told) timing_.OnDisplayChangeTold();
  }
  void PlugIn(bool told) {
    desktop_.AddMonitor(kRight, kRightDevice);
    if (told) timing_.OnDisplayChangeTold();
  }

  void ExpectEveryWindowHome() {
    for (std::size_t i = 0; i < windows_.size(); ++i) {
      SCOPED_TRACE(desktop_.Window(windows_[i]).title);
      EXPECT_EQ(desktop_.Window(windows_[i]).normalRect, homes_[i]);
      EXPECT_EQ(desktop_.Window(windows_[i]).ShowState(), states_[i]);
    }
  }

  FakeDesktop desktop_;
  AtOnceJobs jobs_;
  WindowLayoutMemory memory_{std::shared_ptr<vantry::IWindowServices>(std::shared_ptr<void>(), &desktop_), desktop_,
                             jobs_};
  ClockTimers timers_;
  WindowLayoutTiming timing_{memory_, timers_};
  std::vector<HWND> windows_;
  std::vector<RECT> homes_;
  std::vector<int> states_;
};

// A cable that flaps: pulled and plugged in again `flaps` times, `everyMs`
// apart, told by WM_DISPLAYCHANGE or (Wine) found by the checks alone.
struct Flapping {
  const char* what;
  int flaps;
  unsigned everyMs;
  bool told;
};

void PrintTo(const Flapping& c, std::ostream* os) { *os << c.what; }

class FlappingCable : public WindowLayoutTimingTest, public ::testing::WithParamInterface<Flapping> {};

TEST_P(FlappingCable, EndsWithEveryWindowWhereItWasBeforeTheFirstFlap) {
  const Flapping& c = GetParam();
  timing_.SetEnabled(true);
  timers_.Advance(20000);
  for (int i = 0; i < c.flaps; ++i) {
    Pull(c.told);
    timers_.Advance(c.everyMs);
    PlugIn(c.told);
    timers_.Advance(c.everyMs);
  }
  timers_.Advance(40000);
  ExpectEveryWindowHome();
}

INSTANTIATE_TEST_SUITE_P(
    WindowLayoutTimingTest, FlappingCable,
    ::testing::Values(Flapping{"five flaps in two seconds, each change told", 5, 200, true},
                      Flapping{"three flaps, each change told just within the settling", 3, 450, true},
                      Flapping{"three flaps slower than the settling, told", 3, 700, true},
                      Flapping{"once, plugged in again before the change is taken", 1, 100, true},
                      Flapping{"three flaps in two seconds, found by the checks alone", 3, 330, false},
                      Flapping{"three slow flaps, found by the checks alone", 3, 1500, false}),
    [](const ::testing::TestParamInfo<Flapping>& info) { return "Case" + std::to_string(info.index); });

// The windows move for the change before the system tells of it: a record
// that their moves set off, due while the change is being taken, records
// nothing, and neither does the display switch's own call.
TEST_F(WindowLayoutTimingTest, NothingIsRecorded_WhileAChangeIsBeingTaken) {
  timing_.SetEnabled(true);
  timers_.Advance(20000);
  const auto before = *memory_.RecordOf(vantry::EnumerateAttachedMonitors(desktop_));
  Pull(true);
  timers_.Advance(200);
  PlugIn(true);
  EXPECT_FALSE(timing_.RememberNow()) << "the asker is told that nothing was recorded";
  timers_.Advance(WindowLayoutTiming::kRecordDelayMs);  // the record the pile set off
  EXPECT_TRUE(timers_.IsRunning(Timer::kDisplay));
  const auto* during = memory_.RecordOf(vantry::EnumerateAttachedMonitors(desktop_));
  ASSERT_NE(during, nullptr);
  ASSERT_EQ(during->size(), before.size());
  for (std::size_t i = 0; i < before.size(); ++i) EXPECT_EQ((*during)[i].offsetRect, before[i].offsetRect);
  timers_.Advance(1000);
  ExpectEveryWindowHome();
  EXPECT_TRUE(timing_.RememberNow()) << "the change is taken";
}

// A system that leaves the windows out of reach (Wine), and a pile that
// comes later, in steps: the maximized window shown normally, moved onto the
// primary and maximized again there. The change is taken only once the
// windows are still, not between two steps of the pile, so when the monitor
// comes back every window goes home, the maximized one maximized.
TEST_F(WindowLayoutTimingTest, APileInSteps_IsTakenWhole) {
  timing_.SetEnabled(true);
  timers_.Advance(20000);
  desktop_.RemoveMonitor(kRightDevice);
  timing_.OnDisplayChangeTold();
  timers_.Advance(WindowLayoutTiming::kDisplaySettleMs - 10);
  const HWND maximized = windows_[1];
  desktop_.ShowWindow(maximized, SW_SHOWNORMAL);
  desktop_.MoveWindow(maximized, 276, 200, 400, 300, true);
  timers_.Advance(20);  // the settling is over while the pile is halfway
  desktop_.ShowWindow(maximized, SW_SHOWMAXIMIZED);
  desktop_.MoveWindow(windows_[0], 76, 100, 400, 300, true);
  timers_.Advance(20000);
  ASSERT_EQ(desktop_.Window(maximized).ShowState(), SW_SHOWMAXIMIZED);
  PlugIn(true);
  timers_.Advance(5000);
  ExpectEveryWindowHome();
}

// Windows that never keep still (a program that animates its window) do not
// keep a change from being taken for long.
TEST_F(WindowLayoutTimingTest, WindowsThatNeverKeepStill_DelayTheChangeOnlySoLong) {
  timing_.SetEnabled(true);
  timers_.Advance(20000);
  Pull(true);
  timers_.Advance(200);
  PlugIn(true);
  for (unsigned ms = 0; ms <= WindowLayoutTiming::kLongestSettleMs; ms += 100) {
    desktop_.MoveWindow(windows_[0], 76 + static_cast<int>(ms % 200), 100, 400, 300, true);
    timers_.Advance(100);
  }
  EXPECT_FALSE(timers_.IsRunning(Timer::kDisplay));
  EXPECT_EQ(desktop_.Window(windows_[1]).normalRect, homes_[1]);
}

// Windows that open and close meanwhile (dialogs coming and going) move no
// window of the pile: they do not put the change off.
TEST_F(WindowLayoutTimingTest, WindowsOpeningAndClosing_DoNotPutTheChangeOff) {
  timing_.SetEnabled(true);
  timers_.Advance(20000);
  Pull(true);
  const HWND dialog = desktop_.AddWindow("dialog", MakeRect(100, 100, 400, 300));
  timers_.Advance(WindowLayoutTiming::kDisplaySettleMs + 200);
  desktop_.RemoveWindow(dialog);
  timers_.Advance(WindowLayoutTiming::kDisplaySettleMs);
  EXPECT_FALSE(timers_.IsRunning(Timer::kDisplay));
}

// Where nothing tells of moved windows, the check finds a moved window: a
// second after anything happened, and at the latest after the longest
// interval on a still desktop.
TEST_F(WindowLayoutTimingTest, TheCheck_RecordsAWindowMovedWithoutAnEvent) {
  timing_.SetEnabled(true);
  timers_.Advance(60000);  // a still desktop: the check is at its longest interval
  desktop_.MoveWindow(windows_[0], 1200, 100, 400, 300, true);
  timers_.Advance(WindowLayoutTiming::kLongestCheckMs);
  EXPECT_EQ((*memory_.RecordOf(vantry::EnumerateAttachedMonitors(desktop_)))[0].offsetRect,
            MakeRect(176, 100, 576, 400));
  timing_.OnWindowEvent(windows_[1], false);  // something happened: checks come soon again
  timers_.Advance(WindowLayoutTiming::kRecordDelayMs);
  desktop_.MoveWindow(windows_[0], 1250, 100, 400, 300, true);
  timers_.Advance(WindowLayoutTiming::kFirstCheckMs);
  EXPECT_EQ((*memory_.RecordOf(vantry::EnumerateAttachedMonitors(desktop_)))[0].offsetRect,
            MakeRect(226, 100, 626, 400));
}

TEST_F(WindowLayoutTimingTest, SwitchedOff_NoTimerRuns_AndNothingComesBack) {
  timing_.SetEnabled(true);
  timers_.Advance(5000);
  timing_.SetEnabled(false);
  for (Timer timer : {Timer::kRecord, Timer::kDisplay, Timer::kWindowCheck, Timer::kMonitorCheck}) {
    EXPECT_FALSE(timers_.IsRunning(timer));
  }
  Pull(true);
  timers_.Advance(1000);
  PlugIn(true);
  timers_.Advance(5000);
  EXPECT_EQ(desktop_.Window(windows_[0]).normalRect, MakeRect(76, 100, 476, 400));
  EXPECT_EQ(memory_.RecordCount(), 0u);
}

}  // namespace
