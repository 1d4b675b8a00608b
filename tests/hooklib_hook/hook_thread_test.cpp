// The hook on a thread of its own: installed and removed on that thread, keys
// handled there while the program's thread changes the state, the watchdog
// that installs a dropped hook again, and the state shared between the two
// threads (these tests also run under ThreadSanitizer).
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <cstring>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "hooklib/chord_msg.h"
#include "hooklib/hook_control.h"
#include "hooklib/hook_handler.h"
#include "hooklib/hook_thread.h"
#include "hooklib/hook_watchdog.h"
#include "hooklib/library_state.h"
#include "tests/hooklib_hook/library_fixture.h"

using vantry::CMD_ICONIC;
using vantry::CMD_MAXIMIZE;
using vantry::CMD_NORMAL;
using vantry::WM_CHORD_COMMAND;

namespace hooktest {
namespace {

using vantry::FakeHookHost;

constexpr DWORD kF1 = 112;
const HWND kNotify = WindowHandle(0x1234);

class HookThreadTest : public LibraryTest {
 protected:
  void SetUp() override {
    LibraryTest::SetUp();
    WriteBesideModule("keymap.dat", {"F1,0,1,0,0,CMD_ICONIC", "F2,0,1,0,0,CMD_NORMAL"});
    LoadMaps();
  }
  void TearDown() override {
    vantry::StopHook(state);
    LibraryTest::TearDown();
  }

  // A key-down delivered to the hook on its thread, as the system calls it.
  LRESULT PressOnHookThread(DWORD virtKey) {
    LRESULT result = -1;
    EXPECT_TRUE(host.RunOnHookThread([&] {
      result = vantry::HandleKeyEvent(host, state, vantry::KeyEvent{HC_ACTION, WM_KEYDOWN, virtKey, 0});
    }));
    return result;
  }

  int Start() { return vantry::StartHook(state, &host, kNotify, vantry::HookThreadOptions()); }
};

TEST_F(HookThreadTest, StartHook_InstallsBothHooksOnItsThread_AndStopHookRemovesThemBeforeReturning) {
  ASSERT_EQ(Start(), 1);
  EXPECT_EQ(state.hHook, host.hookToInstall);
  EXPECT_EQ(state.hMouseHook, host.mouseHookToInstall);
  EXPECT_EQ(state.hWndNotify, kNotify);
  EXPECT_EQ(host.RunningTimers(), 1);  // the watchdog's

  host.Hold(VK_CONTROL);
  EXPECT_EQ(PressOnHookThread(kF1), 1);
  const auto posted = host.Posted();
  ASSERT_EQ(posted.size(), 1u);
  EXPECT_EQ(posted[0].hwnd, kNotify);
  EXPECT_STREQ(reinterpret_cast<const char*>(posted[0].wParam), "CMD_ICONIC");

  EXPECT_NE(vantry::StopHook(state), 0);
  EXPECT_EQ(state.hHook, nullptr);
  EXPECT_EQ(state.hMouseHook, nullptr);
  EXPECT_EQ(host.RemoveCalls(), (std::vector<HHOOK>{host.mouseHookToInstall, host.hookToInstall}));
  EXPECT_EQ(host.RunningTimers(), 0);
  EXPECT_EQ(vantry::StopHook(state), 1);
}

TEST_F(HookThreadTest, StartHook_LeavesNoThreadAndNoWindow_WhenTheHookCannotBeInstalled) {
  host.hookToInstall = nullptr;
  EXPECT_EQ(Start(), 0);
  EXPECT_EQ(state.hookThread, nullptr);
  EXPECT_EQ(state.hWndNotify, nullptr);
  EXPECT_FALSE(vantry::CheckHookNow(state));
  EXPECT_EQ(vantry::StopHook(state), 1);
}

// The thread runs the library's code until StopHook: the library is pinned
// before it starts, and no thread starts when it cannot be.
TEST_F(HookThreadTest, StartHook_PinsTheLibraryBeforeItsThreadStarts_AndStartsNoneWhenItCannot) {
  host.pinResult = false;
  EXPECT_EQ(Start(), 0);
  EXPECT_EQ(state.hookThread, nullptr);
  EXPECT_EQ(host.installCount, 0);
  EXPECT_EQ(host.PinCount(), 1);

  host.pinResult = true;
  ASSERT_EQ(Start(), 1);
  EXPECT_EQ(host.PinCount(), 2);
  EXPECT_EQ(host.installCount, 1);
}

TEST_F(HookThreadTest, StartHook_TakesOnlyTheWindow_WhenAHookIsInAlready) {
  ASSERT_EQ(Start(), 1);
  const HWND other = WindowHandle(0x5678);
  EXPECT_EQ(vantry::StartHook(state, &host, other, vantry::HookThreadOptions()), 1);
  EXPECT_EQ(host.installCount, 1);
  EXPECT_EQ(state.hWndNotify, other);
}

TEST_F(HookThreadTest, StopHook_ReturnsTheFailedRemoval_AndTheThreadEndsAnyway) {
  ASSERT_EQ(Start(), 1);
  host.removeResult = FALSE;
  EXPECT_EQ(vantry::StopHook(state), 0);
  EXPECT_EQ(state.hookThread, nullptr);
  // The system removes the hooks of a thread that has ended.
  EXPECT_EQ(state.hHook, nullptr);
}

// Any process may post WM_QUIT to any thread (PostThreadMessage takes a bare
// thread id): the hooks, and the watchdog that keeps them, live on.
TEST_F(HookThreadTest, AWmQuitFromOutside_LeavesTheHooksAndTheWatchdogRunning_AndStopHookStillEndsThem) {
  ASSERT_EQ(Start(), 1);
  ASSERT_TRUE(host.PostToThread(host.CurrentThreadId(), WM_QUIT, 0));
  ASSERT_TRUE(host.WaitUntilIdle());

  host.Hold(VK_CONTROL);
  EXPECT_EQ(PressOnHookThread(kF1), 1) << "the chord is still handled";
  EXPECT_TRUE(host.FireTimers()) << "the watchdog's timer still runs";
  EXPECT_TRUE(host.RemoveCalls().empty());

  EXPECT_EQ(vantry::StopHook(state), 1);
  EXPECT_EQ(state.hookThread, nullptr);
  EXPECT_EQ(host.RemoveCalls().size(), 2u) << "both hooks removed by the program's own stop";
}

// A hook thread that does not take its WM_QUIT (stuck in a call) must not
// keep the program from ending: Stop gives up after its time.
TEST_F(HookThreadTest, StopHook_GivesUpAfterItsTime_WhenTheThreadDoesNotEnd_AndCanBeAskedAgain) {
  vantry::HookThreadOptions options;
  options.stopWaitMs = 100;
  ASSERT_EQ(vantry::StartHook(state, &host, kNotify, options), 1);
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  std::promise<void> entered;
  std::thread stuck([&] {
    host.RunOnHookThread([&entered, released] {
      entered.set_value();
      released.wait();
    });
  });
  entered.get_future().wait();

  auto stop = std::async(std::launch::async, [&] { return vantry::StopHook(state); });
  const bool returned = stop.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
  EXPECT_TRUE(returned) << "StopHook waited for a thread that does not answer";
  if (returned) {
    EXPECT_EQ(stop.get(), 0);
    EXPECT_NE(state.hookThread, nullptr) << "the thread still runs on it";
  }
  release.set_value();
  stuck.join();
  if (!returned) stop.get();
  EXPECT_EQ(vantry::StopHook(state), 1) << "asked again, the thread ends";
  EXPECT_EQ(state.hookThread, nullptr);
}

TEST(HooksMissedInputTest, ComparesTheLatestInputWithTheHooksLatestCall) {
  struct Case {
    DWORD lastInput, lastCall;
    bool missed;
  };
  const DWORD slack = vantry::kHookCallSlackMs;
  for (const Case& c : {Case{1000, 1000, false}, Case{900, 1000, false}, Case{1000 + slack, 1000, false},
                        Case{1001 + slack, 1000, true}, Case{60000, 1000, true},
                        // the tick count wrapped between the hooks' call and the input
                        Case{700, 0xFFFFFF00u, true}, Case{0xFFFFFF00u, 700, false}}) {
    SCOPED_TRACE(std::to_string(c.lastInput) + " " + std::to_string(c.lastCall));
    EXPECT_EQ(vantry::HooksMissedInput(c.lastInput, c.lastCall), c.missed);
  }
}

TEST_F(HookThreadTest, Watchdog_LeavesAHookAlone_ThatReceivesTheInput) {
  host.SetTickCount(5000);
  ASSERT_EQ(Start(), 1);
  host.SetTickCount(9000);
  host.SetLastInputTick(8990);
  EXPECT_EQ(PressOnHookThread('Q'), host.nextHookResult);  // the hook saw the input at 9000
  host.SetTickCount(12000);
  ASSERT_TRUE(host.FireTimers());
  ASSERT_TRUE(vantry::CheckHookNow(state));
  ASSERT_TRUE(host.WaitUntilIdle());

  EXPECT_EQ(host.installCount, 1);
  EXPECT_EQ(host.MouseInstallCount(), 1);
  EXPECT_TRUE(host.RemoveCalls().empty());
  EXPECT_TRUE(host.Traces().empty());
}

TEST_F(HookThreadTest, Watchdog_InstallsTheHooksAgain_WhenInputArrivedThatTheyDidNotSee) {
  host.SetTickCount(5000);
  ASSERT_EQ(Start(), 1);
  const HHOOK dropped = state.hHook;
  host.hookToInstall = FakeHookHost::HookHandle(0x2222);
  // Typing went on after the system dropped the hook: the hooks' latest call is older.
  host.SetLastInputTick(8000);
  host.SetTickCount(9000);
  ASSERT_TRUE(host.FireTimers());

  EXPECT_EQ(host.installCount, 2);
  EXPECT_EQ(state.hHook, host.hookToInstall);
  const auto removed = host.RemoveCalls();
  ASSERT_EQ(removed.size(), 2u);
  EXPECT_EQ(removed[0], dropped);
  const auto traces = host.Traces();
  ASSERT_EQ(traces.size(), 1u);
  EXPECT_NE(traces[0].find("installed it again"), std::string::npos);

  // The new hook works, and the next check leaves it alone.
  host.Hold(VK_CONTROL);
  EXPECT_EQ(PressOnHookThread(kF1), 1);
  host.SetTickCount(12000);
  ASSERT_TRUE(host.FireTimers());
  EXPECT_EQ(host.installCount, 2);
}

TEST_F(HookThreadTest, CheckHookNow_ChecksAtOnce_WithoutWaitingForTheTimer) {
  host.SetTickCount(5000);
  ASSERT_EQ(Start(), 1);
  host.SetLastInputTick(7000);
  host.SetTickCount(7100);
  ASSERT_TRUE(vantry::CheckHookNow(state));
  ASSERT_TRUE(host.WaitUntilIdle());
  EXPECT_EQ(host.installCount, 2);
}

TEST_F(HookThreadTest, Watchdog_KeepsTheOldHookAndSaysSo_WhenInstallingAgainFails) {
  host.SetTickCount(5000);
  ASSERT_EQ(Start(), 1);
  const HHOOK old = state.hHook;
  host.hookToInstall = nullptr;
  host.SetLastInputTick(8000);
  ASSERT_TRUE(host.FireTimers());
  EXPECT_EQ(state.hHook, old);
  EXPECT_TRUE(host.RemoveCalls().empty());
  ASSERT_EQ(host.Traces().size(), 1u);
  EXPECT_NE(host.Traces()[0].find("could not"), std::string::npos);
}

// The hooks' install time counts as their latest call: typing before they
// existed is no input they missed.
TEST_F(HookThreadTest, Watchdog_TakesInputFromBeforeTheInstall_ForNoSignOfADroppedHook) {
  host.SetLastInputTick(4000);  // the user typed before Vantry started
  host.SetTickCount(6000);      // the hooks go in two seconds later
  ASSERT_EQ(Start(), 1);
  host.SetTickCount(9000);      // and no key has reached them since
  ASSERT_TRUE(host.FireTimers());
  EXPECT_EQ(host.installCount, 1);
  EXPECT_TRUE(host.RemoveCalls().empty());
}

// Without a hook there is nothing to watch: the check installs nothing.
TEST_F(HookThreadTest, Watchdog_InstallsNothing_WithoutAnInstalledHook) {
  host.SetLastInputTick(8000);
  host.SetTickCount(9000);
  EXPECT_FALSE(vantry::CheckHooks(state, host));
  EXPECT_EQ(host.installCount, 0);
  EXPECT_EQ(host.MouseInstallCount(), 0);
  EXPECT_EQ(state.hHook, nullptr);
  EXPECT_EQ(state.hMouseHook, nullptr);
  EXPECT_TRUE(host.Traces().empty());
}

TEST_F(HookThreadTest, Watchdog_DoesNothing_WhenTheLatestInputIsUnknown) {
  host.SetTickCount(5000);
  ASSERT_EQ(Start(), 1);
  host.SetLastInputTick(8000, false);
  ASSERT_TRUE(host.FireTimers());
  EXPECT_EQ(host.installCount, 1);
}

TEST_F(HookThreadTest, TestDropOption_RemovesTheHookBehindTheWatchdogsBack_WhichThenInstallsItAgain) {
  host.SetTickCount(5000);
  vantry::HookThreadOptions options;
  options.dropHookAfterMs = 4000;
  ASSERT_EQ(vantry::StartHook(state, &host, kNotify, options), 1);
  EXPECT_EQ(host.RunningTimers(), 2);
  ASSERT_TRUE(host.FireTimers());  // the drop timer fires once; the watchdog finds no missed input
  EXPECT_EQ(host.RemoveCalls(), std::vector<HHOOK>{host.hookToInstall});
  EXPECT_EQ(host.RunningTimers(), 1);
  EXPECT_EQ(host.installCount, 1);

  host.SetLastInputTick(9000);
  host.SetTickCount(9100);
  ASSERT_TRUE(host.FireTimers());
  EXPECT_EQ(host.installCount, 2);
}

// The test build's tick drops the hook each time it is asked to, not once a
// process: each time the hook it drops is the one the watchdog put back last,
// and the tick's timer goes with the thread.
TEST_F(HookThreadTest, TestTick_DropsTheCurrentHookEachTimeItAsks_AndTheWatchdogTakesEachBack) {
  host.SetTickCount(5000);
  std::atomic<bool> dropNow{false};
  std::atomic<int> asked{0};
  vantry::HookThreadOptions options;
  options.testTickMs = 50;
  options.testTick = [&] {
    ++asked;
    return dropNow.exchange(false);
  };
  ASSERT_EQ(vantry::StartHook(state, &host, kNotify, options), 1);
  EXPECT_EQ(host.RunningTimers(), 2);
  ASSERT_TRUE(host.FireTimers());  // not asked: the hook stays
  EXPECT_TRUE(host.RemoveCalls().empty());
  EXPECT_EQ(asked.load(), 1);

  std::vector<HHOOK> dropped;
  for (int round = 1; round <= 3; ++round) {
    SCOPED_TRACE(round);
    const HHOOK current = state.hHook;
    const std::size_t removedBefore = host.RemoveCalls().size();
    dropNow = true;
    ASSERT_TRUE(host.FireTimers());
    ASSERT_EQ(host.RemoveCalls().size(), removedBefore + 1);
    dropped.push_back(host.RemoveCalls().back());
    EXPECT_EQ(dropped.back(), current);
    EXPECT_EQ(host.installCount, round);

    // The next installation gets a handle of its own.
    host.hookToInstall = FakeHookHost::HookHandle(0x4B48 + static_cast<std::uintptr_t>(round));
    const DWORD now = 5000 + 1000 * static_cast<DWORD>(round);
    host.SetLastInputTick(now);
    host.SetTickCount(now + 100);
    ASSERT_TRUE(host.FireTimers());
    EXPECT_EQ(host.installCount, round + 1);
    EXPECT_EQ(state.hHook, host.hookToInstall);
  }
  EXPECT_EQ(dropped, (std::vector<HHOOK>{FakeHookHost::HookHandle(0x4B48), FakeHookHost::HookHandle(0x4B49), FakeHookHost::HookHandle(0x4B4A)}));
  EXPECT_EQ(vantry::StopHook(state), TRUE);
  EXPECT_EQ(host.RunningTimers(), 0);
}

// The program's thread replaces the key map (the key assignment dialog's OK)
// and moves the suspend counter while the hook looks chords up and posts
// their texts: every posted text stays readable and is one of the texts the
// chord had, whatever the interleaving.
// The program reads each posted text before it changes the key map again
// (the key map keeps the texts of its latest changes only): so does the test,
// after every change, while the hook posts on its own thread.
TEST_F(HookThreadTest, KeyMapImportsAndCounter_RaceSafelyWithTheHook) {
  ASSERT_EQ(Start(), 1);
  host.Hold(VK_CONTROL);
  std::atomic<bool> done{false};
  std::thread typist([&] {
    while (!done.load()) PressOnHookThread(kF1);
  });
  const std::set<std::string> expected{"CMD_ICONIC", "CMD_MAXIMIZE"};
  std::size_t read = 0;
  const auto readPosted = [&] {
    const auto posted = host.Posted();
    for (; read < posted.size(); ++read) {
      ASSERT_EQ(posted[read].message, static_cast<UINT>(WM_CHORD_COMMAND));
      EXPECT_EQ(expected.count(reinterpret_cast<const char*>(posted[read].wParam)), 1u);
    }
  };
  const auto maps = state.maps.Load();
  for (int round = 0; round < 200 || host.Posted().size() < 50; ++round) {
    maps->keys.ImportLines({round % 2 ? "F1,0,1,0,0,CMD_MAXIMIZE" : "F1,0,1,0,0,CMD_ICONIC",
                                    "F3,0,0,0,0,CMD_NORMAL"});
    vantry::SuspendHook(state);
    vantry::ResumeHook(state);
    readPosted();
  }
  done = true;
  typist.join();
  readPosted();
  EXPECT_EQ(state.nHookSuspend, 0);
  EXPECT_GT(read, 0u);
}

// The program's thread loads and frees the maps (sa_initCmdTextMap,
// sa_termCmdTextMap) in any order while the hook looks chords up: the hook
// never reads a map being freed, and every text it posts is one the key map
// held.
TEST_F(HookThreadTest, LoadingAndFreeingTheMaps_RaceSafelyWithTheHook) {
  ASSERT_EQ(Start(), 1);
  host.Hold(VK_CONTROL);
  std::atomic<bool> done{false};
  std::atomic<int> presses{0};
  std::thread typist([&] {
    while (!done.load()) {
      PressOnHookThread(kF1);
      ++presses;
    }
  });
  for (int round = 0; round < 100 || presses.load() < 100; ++round) {
    if (round % 3 == 2) {
      vantry::FreeMaps(state);
    } else {
      LoadMaps();
    }
  }
  done = true;
  typist.join();
  for (const auto& message : host.Posted()) EXPECT_EQ(message.message, static_cast<UINT>(WM_CHORD_COMMAND));
  LoadMaps();
  EXPECT_EQ(PressOnHookThread(kF1), 1);  // the maps last loaded are the ones the hook reads
}

TEST_F(HookThreadTest, SuspendCounter_CountsEveryStep_FromSeveralThreads) {
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([this, t] {
      for (int i = 0; i < 1000; ++i) {
        if (t % 2) {
          vantry::SuspendHook(state);
        } else {
          vantry::ResumeHook(state);
        }
      }
    });
  }
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(state.nHookSuspend, 0);
}

}  // namespace
}  // namespace hooktest
