// The command runner with real window jobs on worker threads: a window that
// hangs while Vantry ends. The jobs own what they touch, so the runner, the
// queue and the rest of the program can go while a job still waits for its
// window, and the job finishes on what it owns.
#include "app/command_runner.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>

#include "monitors/monitor_enum.h"
#include "platform/forwarding_window_services.h"
#include "tests/fakes/counting_window_services.h"
#include "tests/fakes/fake_desktop.h"
#include "tests/fakes/fake_keyhold_library.h"
#include "tests/fakes/fake_shell.h"

using vantry::CMonitorInfoArray;
using vantry::EnumerateMonitors;

namespace vantry {
namespace {

using namespace std::chrono_literals;

const RECT kPrimary = MakeRect(0, 0, 1024, 768);
const RECT kRight = MakeRect(1024, 0, 1824, 600);
const RECT kOnPrimary = MakeRect(100, 50, 500, 350);

// What became of the services once the last job let go of them.
struct Outcome {
  std::mutex mutex;
  std::condition_variable changed;
  bool reachedWindow = false;
  bool released = false;
  RECT finalRect{};
  bool WaitFor(bool Outcome::*flag) {
    std::unique_lock<std::mutex> lock(mutex);
    return changed.wait_for(lock, 10s, [&] { return this->*flag; });
  }
};

// Window services over a fake desktop whose one window hangs: reading its
// style (the move's first call on it) waits until the test lets it go (bounded, so a lost job fails
// the test instead of hanging it). Its destruction is reported.
class HangingWindows final : public ForwardingWindowServices {
 public:
  // The base only keeps a reference to the desktop, made before its first use.
  explicit HangingWindows(std::shared_ptr<Outcome> outcome)
      : ForwardingWindowServices(desktop), outcome_(std::move(outcome)) {
    desktop.AddAttachedMonitors({kPrimary, kRight});
    window = desktop.AddWindow("hangs", kOnPrimary);
    desktop.SetForeground(window);
  }
  ~HangingWindows() override {
    std::lock_guard<std::mutex> lock(outcome_->mutex);
    outcome_->released = true;
    outcome_->finalRect = desktop.Window(window).normalRect;
    outcome_->changed.notify_all();
  }
  void WakeUp() {
    std::lock_guard<std::mutex> lock(mutex_);
    awake_ = true;
    wake_.notify_all();
  }

  LONG ReadWindowLong(HWND hwnd, int index) override {
    {
      std::lock_guard<std::mutex> lock(outcome_->mutex);
      outcome_->reachedWindow = true;
      outcome_->changed.notify_all();
    }
    std::unique_lock<std::mutex> lock(mutex_);
    if (!wake_.wait_for(lock, 10s, [this] { return awake_; })) ADD_FAILURE() << "the window was never woken";
    return desktop.ReadWindowLong(hwnd, index);
  }

  FakeDesktop desktop;
  HWND window = nullptr;

 private:
  std::shared_ptr<Outcome> outcome_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool awake_ = false;
};

class NoNotices final : public INotices {
 public:
  void Tell(Notice) override { ++told; }
  void TellNow(Notice) override { ++told; }
  int told = 0;
};

struct Program {
  // Built and ended in the order the program does: the queue outlives the runner.
  FakeShell shell;
  FakeKeyholdLibrary library;
  NoNotices notices;
  WindowJobQueue jobs;
  std::unique_ptr<CommandRunner> runner;
};

TEST(CommandRunner, EndingWhileAWindowHangs_LeavesTheJobItsServicesAndMonitors_AndNoWayBack) {
  auto outcome = std::make_shared<Outcome>();
  auto windows = std::make_shared<HangingWindows>(outcome);
  HangingWindows* hanging = windows.get();
  hanging->desktop.Window(hanging->window).refusesChanges = true;
  CMonitorInfoArray monitors;
  RECT virtualScreen{};
  EnumerateMonitors(hanging->desktop, &virtualScreen, &monitors);

  auto wakes = std::make_shared<int>(0);
  {
    auto program = std::make_unique<Program>();
    program->runner = std::make_unique<CommandRunner>(windows, program->jobs, program->shell, program->library,
                                                      program->notices, [wakes] { ++*wakes; });
    windows.reset();  // from here on only the runner and its jobs hold the services
    program->runner->SetMonitors(monitors);
    program->runner->Run(Command{CommandType::kMoveToMonitor, 1});
    ASSERT_TRUE(outcome->WaitFor(&Outcome::reachedWindow)) << "the job never reached the window";

    // Vantry ends: the dialog, the runner and the queue go while the job waits.
    program.reset();
  }
  {
    std::lock_guard<std::mutex> lock(outcome->mutex);
    EXPECT_FALSE(outcome->released) << "the services went while a job was using them";
  }

  hanging->WakeUp();
  ASSERT_TRUE(outcome->WaitFor(&Outcome::released)) << "the job never let go of its services";
  // The job ran to its end on the monitor list it was given; the window
  // refused, and that reached nobody, as nobody is left to tell it.
  EXPECT_EQ(*wakes, 0);
}

TEST(CommandRunner, ARefusalWakesTheProgram_WhichTellsEachWindowOnce) {
  FakeDesktop desktop;
  desktop.AddAttachedMonitors({kPrimary, kRight});
  const HWND window = desktop.AddWindow("Admin", kOnPrimary);
  desktop.Window(window).refusesChanges = true;
  desktop.SetForeground(window);
  CMonitorInfoArray monitors;
  RECT virtualScreen{};
  EnumerateMonitors(desktop, &virtualScreen, &monitors);

  FakeShell shell;
  FakeKeyholdLibrary library;
  NoNotices notices;
  InlineWindowJobs jobs;
  int wakes = 0;
  CommandRunner runner(std::shared_ptr<IWindowServices>(std::shared_ptr<void>(), &desktop), jobs, shell, library,
                       notices, [&wakes] { ++wakes; });
  runner.SetMonitors(monitors);
  runner.Run(Command{CommandType::kMoveToNeighbour, +1});
  runner.Run(Command{CommandType::kShow, SW_SHOWMAXIMIZED});
  EXPECT_EQ(wakes, 2);
  runner.TellRefusals();
  runner.TellRefusals();
  EXPECT_EQ(notices.told, 1);
}

// The windows told of are remembered only while they are open: a closed
// one is forgotten (many refusing windows that came and went leave nothing
// behind), and a window that later gets its handle is told of in its turn.
TEST(CommandRunner, RefusalsTold_AreForgottenWhenTheirWindowsClose) {
  FakeDesktop desktop;
  desktop.AddAttachedMonitors({kPrimary, kRight});
  FakeShell shell;
  FakeKeyholdLibrary library;
  NoNotices notices;
  InlineWindowJobs jobs;
  CommandRunner runner(std::shared_ptr<IWindowServices>(std::shared_ptr<void>(), &desktop), jobs, shell, library,
                       notices, [] {});
  CMonitorInfoArray monitors;
  RECT virtualScreen{};
  EnumerateMonitors(desktop, &virtualScreen, &monitors);
  runner.SetMonitors(monitors);
  auto refuseOnce = [&](HWND window) {
    desktop.Window(window).refusesChanges = true;
    desktop.SetForeground(window);
    runner.Run(Command{CommandType::kMoveToNeighbour, +1});
    runner.TellRefusals();
  };
  for (int i = 0; i < 50; ++i) {
    const HWND window = desktop.AddWindow("Admin " + std::to_string(i), kOnPrimary);
    refuseOnce(window);
    desktop.RemoveWindow(window);
  }
  EXPECT_EQ(notices.told, 50);
  const HWND open = desktop.AddWindow("Admin open", kOnPrimary);
  refuseOnce(open);
  EXPECT_EQ(runner.ToldRefusalsKept(), 1u);

  // The same handle, now another program's window.
  desktop.Window(open).processId = vantry::kFakeProcessId + 1;
  refuseOnce(open);
  EXPECT_EQ(notices.told, 52);
  refuseOnce(open);
  EXPECT_EQ(notices.told, 52);
}

// What a hotkey's move of a normal window asks of the system: the foreground
// window, its style and rectangle, and the move; not its placement, and
// nothing about monitors, whose work areas were read with the monitor list.
// Under Wine each call is a request to the server, and the hotkey's time is
// mostly theirs.
TEST(CommandRunner, AMoveOfANormalWindow_ReadsTheForegroundItsStyleAndRect_NoPlacement_ThenMoves_FittedToTheKnownWorkArea) {
  FakeDesktop desktop;
  desktop.AddAttachedMonitors({kPrimary, kRight});
  desktop.SetMonitorWorkArea(kRight, MakeRect(1024, 0, 1824, 560));  // a taskbar along the bottom
  const HWND window = desktop.AddWindow("Notepad", MakeRect(100, 300, 500, 600));
  desktop.SetForeground(window);
  CMonitorInfoArray monitors;
  RECT virtualScreen{};
  EnumerateMonitors(desktop, &virtualScreen, &monitors);

  CountingWindowServices counted(desktop);
  FakeShell shell;
  FakeKeyholdLibrary library;
  NoNotices notices;
  InlineWindowJobs jobs;
  CommandRunner runner(std::shared_ptr<IWindowServices>(std::shared_ptr<void>(), &counted), jobs, shell, library,
                       notices, [] {});
  runner.SetMonitors(monitors);
  counted.Forget();

  runner.Run(Command{CommandType::kMoveToNeighbour, +1});
  EXPECT_EQ(counted.calls(),
            (std::map<std::string, int>{
                {"GetForegroundWindow", 1}, {"GetWindowLong", 1}, {"GetWindowRect", 1}, {"MoveWindow", 1}}));
  EXPECT_EQ(desktop.Window(window).normalRect, MakeRect(1124, 260, 1524, 560));
}

}  // namespace
}  // namespace vantry
