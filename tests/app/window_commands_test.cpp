// The window commands as the hook's thread hands them on: a window chord is
// taken and queued for its window without the program's thread, anything
// else is declined; and with real jobs on workers, a hung window holds
// neither the hook's thread nor another window (also run under
// ThreadSanitizer).
#include "app/window_commands.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "hooklib/chord_msg.h"
#include "monitors/monitor_enum.h"
#include "platform/rect_compare.h"
#include "tests/fakes/fake_desktop.h"

using vantry::CHORD_MSG_RUNPROGRAM;
using vantry::CHORD_MSG_TRAYNOTIFY;
using vantry::CMD_ALLMOVESCREENNUM1;
using vantry::CMD_MAXIMIZE;
using vantry::CMD_MINIMIZE_NORMAL;
using vantry::CMD_MOVENEXTSCREEN;
using vantry::CMD_MOVEPREVSCREEN;
using vantry::CMD_MOVESCREENNUM1;
using vantry::CMD_MOVESCREENNUM5;

using vantry::CMonitorInfoArray;
using vantry::EnumerateMonitors;

namespace vantry {
namespace {

using namespace std::chrono_literals;

const RECT kPrimary = MakeRect(0, 0, 1024, 768);
const RECT kRight = MakeRect(1024, 0, 1824, 600);
const RECT kOnPrimary = MakeRect(100, 50, 500, 350);
const RECT kOnRight = MakeRect(1124, 50, 1524, 350);

CMonitorInfoArray MonitorsOf(FakeDesktop& desktop) {
  CMonitorInfoArray monitors;
  RECT virtualScreen{};
  EnumerateMonitors(desktop, &virtualScreen, &monitors);
  return monitors;
}

std::shared_ptr<IWindowServices> Borrowed(IWindowServices& windows) {
  return std::shared_ptr<IWindowServices>(std::shared_ptr<void>(), &windows);
}

// What the hook's thread hands over: the message number the key map's text names.
BOOL OfferChord(WindowCommands& commands, int message) {
  return WindowCommands::RunChord("the key map's text", message, &commands);
}

TEST(WindowCommandsHandOff, TakesEveryWindowCommand_AndDeclinesTheRest) {
  struct Case {
    const char* name;
    int message;
    bool taken;
    RECT normalRect;  // the window's afterwards
    int state;
  };
  const Case cases[] = {
      {"next", CMD_MOVENEXTSCREEN, true, kOnRight, SW_SHOWNORMAL},
      {"previous", CMD_MOVEPREVSCREEN, true, kOnRight, SW_SHOWNORMAL},
      {"to monitor 1", CMD_MOVESCREENNUM1, true, kOnRight, SW_SHOWNORMAL},
      {"all to monitor 1", CMD_ALLMOVESCREENNUM1, true, kOnRight, SW_SHOWNORMAL},
      {"maximize", CMD_MAXIMIZE, true, kOnPrimary, SW_SHOWMAXIMIZED},
      {"minimize toggle", CMD_MINIMIZE_NORMAL, true, kOnPrimary, SW_SHOWMINIMIZED},
      // Taken, though it changes nothing: the program's thread could do no more.
      {"to a monitor beyond the list", CMD_MOVESCREENNUM5, true, kOnPrimary, SW_SHOWNORMAL},
      // Launches and anything not a command stay the program thread's.
      {"a program to launch", CHORD_MSG_RUNPROGRAM, false, kOnPrimary, SW_SHOWNORMAL},
      {"the tray's message", CHORD_MSG_TRAYNOTIFY, false, kOnPrimary, SW_SHOWNORMAL},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeDesktop desktop;
    desktop.AddAttachedMonitors({kPrimary, kRight});
    const HWND window = desktop.AddWindow("Notepad", kOnPrimary);
    desktop.SetForeground(window);
    InlineWindowJobs jobs;
    WindowCommands commands(Borrowed(desktop), jobs, std::make_shared<WindowRefusals>([] {}));
    commands.SetMonitors(MonitorsOf(desktop));

    EXPECT_EQ(OfferChord(commands, c.message), c.taken ? TRUE : FALSE);
    EXPECT_EQ(desktop.Window(window).normalRect, c.normalRect);
    EXPECT_EQ(desktop.Window(window).ShowState(), c.state);
  }
}

TEST(WindowCommandsHandOff, DeclinesWithoutCommands) {
  EXPECT_EQ(WindowCommands::RunChord("CMD_MOVENEXTSCREEN", CMD_MOVENEXTSCREEN, nullptr), FALSE);
}

// Window services over a fake desktop for several threads: one call at a
// time, and the calls on one window wait at a gate until the test opens it,
// as a window whose thread stopped taking messages keeps its caller (outside
// the lock, so that the other windows go on).
class HangingWindows final : public IWindowServices {
 public:
  // From now on the calls on `hwnd` wait at the gate.
  void HangOn(HWND hwnd) {
    std::lock_guard<std::mutex> lock(mutex_);
    hangs_ = hwnd;
  }

  void Open() {
    std::lock_guard<std::mutex> lock(mutex_);
    open_ = true;
    changed_.notify_all();
  }
  bool Reached() {
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_for(lock, 10s, [this] { return reached_; });
  }
  // Waits, bounded, until `condition` holds on the desktop.
  template <typename Condition>
  bool WaitUntil(Condition condition) {
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_for(lock, 10s, [&] { return condition(desktop); });
  }
  template <typename F>
  void Change(F change) {
    std::lock_guard<std::mutex> lock(mutex_);
    change(desktop);
  }

  FakeDesktop desktop;

 private:
  template <typename F>
  auto Call(HWND hwnd, F f) {
    std::unique_lock<std::mutex> lock(mutex_);
    if (hwnd != nullptr && hwnd == hangs_) {
      reached_ = true;
      changed_.notify_all();
      if (!changed_.wait_for(lock, 10s, [this] { return open_; })) ADD_FAILURE() << "the window was never woken";
    }
    auto result = f();
    changed_.notify_all();
    return result;
  }

 public:
  HWND GetForegroundWindow() override { return Call(nullptr, [&] { return desktop.GetForegroundWindow(); }); }
  LONG ReadWindowLong(HWND h, int index) override { return Call(h, [&] { return desktop.ReadWindowLong(h, index); }); }
  bool GetWindowPlacement(HWND h, WINDOWPLACEMENT* p) override {
    return Call(h, [&] { return desktop.GetWindowPlacement(h, p); });
  }
  bool SetWindowPlacement(HWND h, const WINDOWPLACEMENT& p) override {
    return Call(h, [&] { return desktop.SetWindowPlacement(h, p); });
  }
  bool ShowWindow(HWND h, int showCmd) override { return Call(h, [&] { return desktop.ShowWindow(h, showCmd); }); }
  bool MoveWindow(HWND h, int x, int y, int width, int height, bool repaint) override {
    return Call(h, [&] { return desktop.MoveWindow(h, x, y, width, height, repaint); });
  }
  bool IsWindowVisible(HWND h) override { return Call(h, [&] { return desktop.IsWindowVisible(h); }); }
  HWND GetOwner(HWND h) override { return Call(h, [&] { return desktop.GetOwner(h); }); }
  bool GetWindowRect(HWND h, RECT* rect) override { return Call(h, [&] { return desktop.GetWindowRect(h, rect); }); }
  std::string GetWindowTitle(HWND h, int size) override {
    return Call(h, [&] { return desktop.GetWindowTitle(h, size); });
  }
  std::string GetWindowClassName(HWND h) override { return Call(h, [&] { return desktop.GetWindowClassName(h); }); }
  DWORD GetWindowProcessId(HWND h) override { return Call(h, [&] { return desktop.GetWindowProcessId(h); }); }
  bool GetMonitorWorkArea(const RECT& monitor, RECT* area) override {
    return Call(nullptr, [&] { return desktop.GetMonitorWorkArea(monitor, area); });
  }
  void EnumWindows(const std::function<bool(HWND)>& callback) override {
    std::vector<HWND> all;
    Call(nullptr, [&] {
      desktop.EnumWindows([&all](HWND h) {
        all.push_back(h);
        return true;
      });
      return 0;
    });
    for (HWND h : all) {
      if (!callback(h)) break;
    }
  }
  bool IsHungAppWindow(HWND h) override { return Call(nullptr, [&] { return desktop.IsHungAppWindow(h); }); }
  DWORD LastError() override { return Call(nullptr, [&] { return desktop.LastError(); }); }
  void ClearLastError() override {
    Call(nullptr, [&] {
      desktop.ClearLastError();
      return 0;
    });
  }


 private:
  HWND hangs_ = nullptr;
  std::mutex mutex_;
  std::condition_variable changed_;
  bool reached_ = false;
  bool open_ = false;
};

// The hook's thread, played by a thread of the test: true when the hand-off
// returned within a few seconds, with what it returned in *taken.
bool OfferOnHookThread(WindowCommands& commands, int message, BOOL* taken) {
  std::packaged_task<BOOL()> offer([&commands, message] { return OfferChord(commands, message); });
  std::future<BOOL> returned = offer.get_future();
  std::thread hook(std::move(offer));
  if (returned.wait_for(5s) != std::future_status::ready) {
    hook.detach();  // the test has failed; the window's gate opens in time for it to end
    return false;
  }
  hook.join();
  *taken = returned.get();
  return true;
}

TEST(WindowCommandsHandOff, AHungWindow_HoldsNeitherTheHookThreadNorAnotherWindow) {
  HangingWindows windows;
  HWND hung = nullptr;
  HWND healthy = nullptr;
  windows.Change([&](FakeDesktop& desktop) {
    desktop.AddAttachedMonitors({kPrimary, kRight});
    hung = desktop.AddWindow("hung", kOnPrimary);
    healthy = desktop.AddWindow("healthy", kOnPrimary);
    desktop.SetForeground(hung);
  });
  windows.HangOn(hung);
  CMonitorInfoArray monitors;
  windows.Change([&](FakeDesktop& desktop) { monitors = MonitorsOf(desktop); });

  WindowJobQueue jobs;
  WindowCommands commands(Borrowed(windows), jobs, std::make_shared<WindowRefusals>([] {}));
  commands.SetMonitors(monitors);

  BOOL taken = FALSE;
  ASSERT_TRUE(OfferOnHookThread(commands, CMD_MOVENEXTSCREEN, &taken)) << "the hook's thread waited for the window";
  EXPECT_EQ(taken, TRUE);
  ASSERT_TRUE(windows.Reached()) << "the hung window's job never started";

  windows.Change([&](FakeDesktop& desktop) { desktop.SetForeground(healthy); });
  ASSERT_TRUE(OfferOnHookThread(commands, CMD_MOVENEXTSCREEN, &taken)) << "the hook's thread waited for the window";
  EXPECT_TRUE(windows.WaitUntil(
      [&](FakeDesktop& desktop) { return SameRect(desktop.Window(healthy).normalRect, kOnRight); }))
      << "the healthy window waited for the hung one";
  windows.Change([&](FakeDesktop& desktop) { EXPECT_EQ(desktop.Window(hung).normalRect, kOnPrimary); });

  windows.Open();
  EXPECT_TRUE(jobs.WaitUntilIdle(10s));
  windows.Change([&](FakeDesktop& desktop) { EXPECT_EQ(desktop.Window(hung).normalRect, kOnRight); });
}

}  // namespace
}  // namespace vantry
