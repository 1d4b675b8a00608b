#include "monitors/window_layout_memory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "tests/fakes/fake_desktop.h"

namespace {

using vantry::FakeDesktop;
using vantry::FakeWindow;
using vantry::MakeRect;
using vantry::WindowLayoutMemory;
using vantry::WindowSetup;
using vantry::MonitorArrangement;

const RECT kPrimary = MakeRect(0, 0, 1024, 768);
const RECT kRight = MakeRect(1024, 0, 1824, 600);
const RECT kLeft = MakeRect(-1280, 0, 0, 1024);
const char kRightDevice[] = "\\\\.\\DISPLAY2";

// Runs each job at once, noting the window it was for.
class NotingWindowJobs final : public vantry::IWindowJobs {
 public:
  void Run(HWND hwnd, std::function<void()> job) override {
    windows.push_back(hwnd);
    job();
  }
  std::vector<HWND> windows;
};

// Three monitors, the right one driven by \\.\DISPLAY2; windows are put on
// them, the right monitor is pulled and its windows piled onto the primary
// as the system does, then it comes back.
class WindowLayoutMemoryTest : public ::testing::Test {
 protected:
  WindowLayoutMemoryTest() { desktop_.AddAttachedMonitors({kPrimary, kRight, kLeft}); }

  HWND Add(const std::string& title, const RECT& normal, int state = SW_SHOWNORMAL) {
    WindowSetup setup;
    setup.title = title;
    setup.normalRect = normal;
    setup.state = state;
    return desktop_.AddWindow(setup);
  }

  // What the system does to a window whose monitor went away: moves it onto
  // a remaining monitor, keeping its show state.
  void Pile(HWND hwnd, const RECT& onto) {
    const int state = desktop_.Window(hwnd).ShowState();
    desktop_.ShowWindow(hwnd, SW_SHOWNORMAL);
    desktop_.MoveWindow(hwnd, onto.left, onto.top, onto.right - onto.left, onto.bottom - onto.top, true);
    if (state != SW_SHOWNORMAL) desktop_.ShowWindow(hwnd, state);
  }

  // The right monitor pulled (its windows piled by `pile`), then attached again.
  void PullTheRightMonitor(const std::function<void()>& pile) {
    desktop_.RemoveMonitor(kRightDevice);
    pile();
    memory_.OnDisplayChanged();
  }
  void AttachTheRightMonitorAgain(const RECT& rect = kRight, const RECT* workArea = nullptr) {
    desktop_.AddMonitor(rect, kRightDevice);
    if (workArea != nullptr) desktop_.SetMonitorWorkArea(rect, *workArea);
    desktop_.ClearCalls();
    jobs_.windows.clear();
    memory_.OnDisplayChanged();
  }

  FakeDesktop desktop_;
  NotingWindowJobs jobs_;
  // Shared without ownership: the fixture owns the fake desktop.
  WindowLayoutMemory memory_{std::shared_ptr<vantry::IWindowServices>(std::shared_ptr<void>(), &desktop_), desktop_, jobs_};
};

TEST_F(WindowLayoutMemoryTest, WindowsGoBackToTheirMonitorRectangleAndState_WhenTheMonitorReturns) {
  const RECT normalRect = MakeRect(1100, 100, 1500, 400);
  const RECT maximizedRestore = MakeRect(1200, 50, 1700, 450);
  const RECT minimizedRestore = MakeRect(1030, 10, 1330, 210);
  const HWND normal = Add("normal", normalRect);
  const HWND maximized = Add("maximized", maximizedRestore, SW_SHOWMAXIMIZED);
  const HWND minimized = Add("minimized", minimizedRestore, SW_SHOWMINIMIZED);
  const HWND stays = Add("on the primary", MakeRect(10, 10, 310, 210));
  memory_.Remember();

  PullTheRightMonitor([&] {
    Pile(normal, MakeRect(76, 100, 476, 400));
    Pile(maximized, MakeRect(176, 50, 676, 450));
    Pile(minimized, MakeRect(6, 10, 306, 210));
  });
  ASSERT_EQ(desktop_.Window(maximized).windowRect, kPrimary);
  AttachTheRightMonitorAgain();

  EXPECT_EQ(desktop_.Window(normal).normalRect, normalRect);
  EXPECT_EQ(desktop_.Window(normal).windowRect, normalRect);
  EXPECT_TRUE(desktop_.Window(maximized).IsMaximized());
  EXPECT_EQ(desktop_.Window(maximized).normalRect, maximizedRestore);
  EXPECT_EQ(desktop_.Window(maximized).windowRect, kRight);
  EXPECT_TRUE(desktop_.Window(minimized).IsMinimized());
  EXPECT_EQ(desktop_.Window(minimized).normalRect, minimizedRestore);
  // Only the windows that moved away are touched, each as a job of its own.
  EXPECT_EQ(jobs_.windows, (std::vector<HWND>{normal, maximized, minimized}));
  EXPECT_EQ(desktop_.Window(stays).normalRect, MakeRect(10, 10, 310, 210));
}

TEST_F(WindowLayoutMemoryTest, APiledWindowMaximizedMeanwhile_ComesBackNormal) {
  const RECT normalRect = MakeRect(1100, 100, 1500, 400);
  const HWND hwnd = Add("normal", normalRect);
  memory_.Remember();
  PullTheRightMonitor([&] {
    Pile(hwnd, MakeRect(76, 100, 476, 400));
    desktop_.ShowWindow(hwnd, SW_SHOWMAXIMIZED);
  });
  AttachTheRightMonitorAgain();
  EXPECT_FALSE(desktop_.Window(hwnd).IsMaximized());
  EXPECT_EQ(desktop_.Window(hwnd).windowRect, normalRect);
}

// The system moves the windows before it reports the change; a record taken
// in between (windows moving set it off) must not replace the layout from
// before the change with the piled one.
TEST_F(WindowLayoutMemoryTest, ARecordAskedForAfterTheMonitorsChanged_KeepsTheLayoutFromBefore) {
  const RECT normalRect = MakeRect(1100, 100, 1500, 400);
  const HWND hwnd = Add("normal", normalRect);
  memory_.Remember();
  desktop_.RemoveMonitor(kRightDevice);
  Pile(hwnd, MakeRect(76, 100, 476, 400));
  memory_.Remember();  // before the display change is reported
  memory_.OnDisplayChanged();
  memory_.Remember();  // after it: the new arrangement's own record
  AttachTheRightMonitorAgain();
  EXPECT_EQ(desktop_.Window(hwnd).normalRect, normalRect);
}

// Where no event tells of moved windows or changed monitors (Wine), the
// program checks now and then: the check records only when a window moved,
// and notices the change of monitors before it could record the piled layout.
TEST_F(WindowLayoutMemoryTest, TheCheck_RecordsOnlyWhenAWindowMoved) {
  const HWND hwnd = Add("normal", MakeRect(1100, 100, 1500, 400));
  memory_.RememberIfWindowsMoved();  // the first check records
  const MonitorArrangement all = EnumerateAttachedMonitors(desktop_);
  ASSERT_NE(memory_.RecordOf(all), nullptr);
  // The restore rectangle alone changed: no window rectangle moved, nothing is read again.
  desktop_.Window(hwnd).normalRect = MakeRect(1110, 100, 1510, 400);
  memory_.RememberIfWindowsMoved();
  EXPECT_EQ((*memory_.RecordOf(all))[0].offsetRect, MakeRect(76, 100, 476, 400));
  desktop_.MoveWindow(hwnd, 1200, 100, 400, 300, true);
  memory_.RememberIfWindowsMoved();
  EXPECT_EQ((*memory_.RecordOf(all))[0].offsetRect, MakeRect(176, 100, 576, 400));
}

TEST_F(WindowLayoutMemoryTest, TheCheck_NoticesChangedMonitors_AndKeepsTheLayoutFromBefore) {
  const RECT normalRect = MakeRect(1100, 100, 1500, 400);
  const HWND hwnd = Add("normal", normalRect);
  memory_.RememberIfWindowsMoved();
  EXPECT_FALSE(memory_.MonitorsChanged());
  desktop_.RemoveMonitor(kRightDevice);
  Pile(hwnd, MakeRect(76, 100, 476, 400));
  EXPECT_TRUE(memory_.MonitorsChanged());
  memory_.RememberIfWindowsMoved();  // a check that comes before the change is taken
  memory_.OnDisplayChanged();
  EXPECT_FALSE(memory_.MonitorsChanged());
  memory_.RememberIfWindowsMoved();
  AttachTheRightMonitorAgain();
  EXPECT_EQ(desktop_.Window(hwnd).normalRect, normalRect);
}

TEST_F(WindowLayoutMemoryTest, AWindowClosedMeanwhile_IsSkipped_AndTheOthersComeBack) {
  const HWND closed = Add("closed", MakeRect(1100, 100, 1500, 400));
  const HWND back = Add("back", MakeRect(1300, 200, 1600, 400));
  memory_.Remember();
  PullTheRightMonitor([&] {
    Pile(closed, MakeRect(76, 100, 476, 400));
    Pile(back, MakeRect(276, 200, 576, 400));
  });
  desktop_.RemoveWindow(closed);
  AttachTheRightMonitorAgain();
  EXPECT_EQ(jobs_.windows, (std::vector<HWND>{back}));
  EXPECT_EQ(desktop_.Window(back).normalRect, MakeRect(1300, 200, 1600, 400));
}

TEST_F(WindowLayoutMemoryTest, AWindowTheUserMovedAfterTheChange_StaysWhereTheUserPutIt) {
  const HWND moved = Add("moved", MakeRect(1100, 100, 1500, 400));
  const HWND back = Add("back", MakeRect(1300, 200, 1600, 400));
  memory_.Remember();
  PullTheRightMonitor([&] {
    Pile(moved, MakeRect(76, 100, 476, 400));
    Pile(back, MakeRect(276, 200, 576, 400));
  });
  desktop_.MoveWindow(moved, 500, 300, 400, 300, true);
  memory_.OnMovedByUser(moved);
  memory_.Remember();
  AttachTheRightMonitorAgain();
  EXPECT_EQ(desktop_.Window(moved).normalRect, MakeRect(500, 300, 900, 600));
  EXPECT_EQ(desktop_.Window(back).normalRect, MakeRect(1300, 200, 1600, 400));
}

// A move the user made before the monitor went away does not count: the
// window was where the record has it.
TEST_F(WindowLayoutMemoryTest, AMoveByTheUserBeforeTheChange_DoesNotKeepTheWindowPiled) {
  const HWND hwnd = Add("moved earlier", MakeRect(1000, 100, 1400, 400));
  memory_.Remember();
  desktop_.MoveWindow(hwnd, 1100, 100, 400, 300, true);
  memory_.OnMovedByUser(hwnd);
  memory_.Remember();
  PullTheRightMonitor([&] { Pile(hwnd, MakeRect(76, 100, 476, 400)); });
  AttachTheRightMonitorAgain();
  EXPECT_EQ(desktop_.Window(hwnd).normalRect, MakeRect(1100, 100, 1500, 400));
}

TEST_F(WindowLayoutMemoryTest, AWindowOpenedMeanwhile_StaysWhereItIs) {
  const HWND old = Add("old", MakeRect(1100, 100, 1500, 400));
  memory_.Remember();
  PullTheRightMonitor([&] { Pile(old, MakeRect(76, 100, 476, 400)); });
  const HWND opened = Add("opened meanwhile", MakeRect(200, 200, 600, 500));
  memory_.Remember();
  AttachTheRightMonitorAgain();
  EXPECT_EQ(jobs_.windows, (std::vector<HWND>{old}));
  EXPECT_EQ(desktop_.Window(opened).normalRect, MakeRect(200, 200, 600, 500));
}

TEST_F(WindowLayoutMemoryTest, AHiddenWindow_IsNotShownAgain) {
  const HWND hwnd = Add("hidden later", MakeRect(1100, 100, 1500, 400));
  memory_.Remember();
  PullTheRightMonitor([&] { Pile(hwnd, MakeRect(76, 100, 476, 400)); });
  desktop_.ShowWindow(hwnd, SW_HIDE);
  AttachTheRightMonitorAgain();
  EXPECT_TRUE(desktop_.Calls().empty());
  EXPECT_FALSE(desktop_.Window(hwnd).IsVisible());
}

TEST_F(WindowLayoutMemoryTest, AnArrangementNeverSeenBefore_ChangesNothing) {
  const HWND hwnd = Add("normal", MakeRect(1100, 100, 1500, 400));
  memory_.Remember();
  PullTheRightMonitor([&] { Pile(hwnd, MakeRect(76, 100, 476, 400)); });
  // Back, but at another size: another arrangement.
  AttachTheRightMonitorAgain(MakeRect(1024, 0, 1664, 480));
  EXPECT_TRUE(desktop_.Calls().empty());
  EXPECT_TRUE(jobs_.windows.empty());
  EXPECT_EQ(desktop_.Window(hwnd).normalRect, MakeRect(76, 100, 476, 400));
}

TEST_F(WindowLayoutMemoryTest, SwitchedOff_NothingIsRecordedOrRestored) {
  const HWND hwnd = Add("normal", MakeRect(1100, 100, 1500, 400));
  memory_.SetEnabled(false);
  memory_.Remember();
  PullTheRightMonitor([&] { Pile(hwnd, MakeRect(76, 100, 476, 400)); });
  AttachTheRightMonitorAgain();
  EXPECT_TRUE(desktop_.Calls().empty());
  EXPECT_EQ(memory_.RecordCount(), 0u);
}

TEST_F(WindowLayoutMemoryTest, SwitchedOffAndOnAgain_ForgetsTheRecordsFromBefore) {
  const HWND hwnd = Add("normal", MakeRect(1100, 100, 1500, 400));
  memory_.Remember();
  memory_.SetEnabled(false);
  memory_.SetEnabled(true);
  EXPECT_TRUE(memory_.Enabled());
  PullTheRightMonitor([&] { Pile(hwnd, MakeRect(76, 100, 476, 400)); });
  AttachTheRightMonitorAgain();
  EXPECT_TRUE(desktop_.Calls().empty());
}

// The monitors come back in another enumeration order (the right one now
// last): the same arrangement all the same.
TEST_F(WindowLayoutMemoryTest, TheRecordKnowsEachMonitorByItsDevice_WhateverTheEnumerationOrder) {
  const HWND hwnd = Add("normal", MakeRect(1100, 100, 1500, 400));
  memory_.Remember();
  const std::vector<RECT> before = desktop_.MonitorRects();
  PullTheRightMonitor([&] { Pile(hwnd, MakeRect(76, 100, 476, 400)); });
  AttachTheRightMonitorAgain();
  ASSERT_NE(desktop_.MonitorRects(), before);
  EXPECT_EQ(desktop_.Window(hwnd).normalRect, MakeRect(1100, 100, 1500, 400));
  ASSERT_NE(memory_.RecordOf(EnumerateAttachedMonitors(desktop_)), nullptr);
  EXPECT_EQ(memory_.RecordOf(EnumerateAttachedMonitors(desktop_))->size(), 1u);
}

// Each window of the record carries the device and the offset from that
// device's monitor, and its show state.
TEST_F(WindowLayoutMemoryTest, Remember_RecordsDeviceOffsetAndState_OfTheWindowsTheAllWindowsMoveTakes) {
  const HWND onLeft = Add("left", MakeRect(-1200, 30, -800, 330), SW_SHOWMAXIMIZED);
  WindowSetup tool;
  tool.normalRect = MakeRect(1100, 100, 1500, 400);
  tool.exStyle = WS_EX_TOOLWINDOW;
  desktop_.AddWindow(tool);
  WindowSetup tray;
  tray.normalRect = MakeRect(0, 738, 1024, 768);
  tray.className = "Shell_TrayWnd";
  desktop_.AddWindow(tray);
  memory_.Remember();
  const auto* record = memory_.RecordOf(EnumerateAttachedMonitors(desktop_));
  ASSERT_NE(record, nullptr);
  ASSERT_EQ(record->size(), 1u);
  EXPECT_EQ((*record)[0].hwnd, onLeft);
  EXPECT_EQ((*record)[0].deviceName, "\\\\.\\DISPLAY3");
  EXPECT_EQ((*record)[0].offsetRect, MakeRect(80, 30, 480, 330));
  EXPECT_EQ((*record)[0].showCmd, SW_SHOWMAXIMIZED);
}

// Wine reports another process's maximized window's rectangle as its restore
// rectangle: it goes back maximized over its monitor; a minimized one, whose
// restore rectangle is unknown, is left out.
TEST_F(WindowLayoutMemoryTest, WindowsWhosePlacementIsNotTrusted_MaximizedComeBack_MinimizedAreLeftOut) {
  WindowSetup setup;
  setup.normalRect = MakeRect(1100, 100, 1500, 400);
  setup.state = SW_SHOWMAXIMIZED;
  setup.placementOfOtherProcessUnderWine = true;
  const HWND maximized = desktop_.AddWindow(setup);
  setup.state = SW_SHOWMINIMIZED;
  desktop_.AddWindow(setup);
  memory_.Remember();
  const auto* record = memory_.RecordOf(EnumerateAttachedMonitors(desktop_));
  ASSERT_NE(record, nullptr);
  ASSERT_EQ(record->size(), 1u);
  PullTheRightMonitor([&] {
    desktop_.ShowWindow(maximized, SW_SHOWNORMAL);
    desktop_.MoveWindow(maximized, 76, 100, 400, 300, true);
    desktop_.ShowWindow(maximized, SW_SHOWMAXIMIZED);
  });
  AttachTheRightMonitorAgain();
  EXPECT_TRUE(desktop_.Window(maximized).IsMaximized());
  EXPECT_EQ(desktop_.Window(maximized).windowRect, kRight);
}

// A taskbar at the top or the left: the placement speaks workspace
// coordinates, the record and the return screen coordinates. Wine cannot show
// this (its placement is in screen coordinates whatever the work area, and
// its work areas ignore a taskbar set with SPI_SETWORKAREA): the fake follows
// the documentation.
struct BarCase {
  const char* name;
  RECT monitor;   // the monitor that carries the bar
  RECT workArea;  // its work area
};

class WindowLayoutMemoryBarTest : public WindowLayoutMemoryTest, public ::testing::WithParamInterface<BarCase> {};

TEST_P(WindowLayoutMemoryBarTest, WindowsComeBackExactlyWhereTheyStood) {
  const BarCase& c = GetParam();
  desktop_.SetMonitorWorkArea(c.monitor, c.workArea);
  const RECT normalRect = MakeRect(1100, 100, 1500, 400);
  const RECT maximizedRestore = MakeRect(1200, 80, 1700, 450);
  const RECT minimizedRestore = MakeRect(1130, 60, 1430, 260);
  const HWND normal = Add("normal", normalRect);
  const HWND maximized = Add("maximized", maximizedRestore, SW_SHOWMAXIMIZED);
  const HWND minimized = Add("minimized", minimizedRestore, SW_SHOWMINIMIZED);
  const HWND stays = Add("on the primary", MakeRect(100, 100, 400, 300));
  memory_.Remember();

  PullTheRightMonitor([&] {
    Pile(normal, MakeRect(76, 100, 476, 400));
    Pile(maximized, MakeRect(176, 80, 676, 450));
    Pile(minimized, MakeRect(106, 60, 406, 260));
  });
  const bool barOnTheRight = c.monitor == kRight;
  AttachTheRightMonitorAgain(kRight, barOnTheRight ? &c.workArea : nullptr);

  EXPECT_EQ(desktop_.Window(normal).normalRect, normalRect);
  EXPECT_EQ(desktop_.Window(normal).windowRect, normalRect);
  EXPECT_TRUE(desktop_.Window(maximized).IsMaximized());
  EXPECT_EQ(desktop_.Window(maximized).normalRect, maximizedRestore);
  EXPECT_EQ(desktop_.Window(maximized).windowRect, barOnTheRight ? c.workArea : kRight);
  EXPECT_TRUE(desktop_.Window(minimized).IsMinimized());
  EXPECT_EQ(desktop_.Window(minimized).normalRect, minimizedRestore);
  EXPECT_EQ(desktop_.Window(stays).normalRect, MakeRect(100, 100, 400, 300));
  // Nothing that stood where it belongs was touched.
  EXPECT_EQ(jobs_.windows, (std::vector<HWND>{normal, maximized, minimized}));
}

INSTANTIATE_TEST_SUITE_P(
    Bars, WindowLayoutMemoryBarTest,
    ::testing::Values(BarCase{"TopOfTheReturningMonitor", kRight, MakeRect(1024, 40, 1824, 600)},
                      BarCase{"LeftOfTheReturningMonitor", kRight, MakeRect(1084, 0, 1824, 600)},
                      BarCase{"TopOfThePrimary", kPrimary, MakeRect(0, 40, 1024, 768)},
                      BarCase{"LeftOfThePrimary", kPrimary, MakeRect(60, 0, 1024, 768)}),
    [](const ::testing::TestParamInfo<BarCase>& info) { return std::string(info.param.name); });

// The user works in one window while the monitor comes back: the return
// activates nothing, leaves the z-order alone, and a window minimized from
// maximized is still to be restored maximized.
TEST_F(WindowLayoutMemoryTest, AReturnActivatesNothing_AndKeepsRestoreToMaximized) {
  const HWND working = Add("the user's", MakeRect(100, 100, 500, 400));
  const HWND normal = Add("normal", MakeRect(1100, 100, 1500, 400));
  const HWND maximized = Add("maximized", MakeRect(1200, 50, 1700, 450), SW_SHOWMAXIMIZED);
  const HWND minimized = Add("minimized from maximized", MakeRect(1030, 10, 1330, 210), SW_SHOWMAXIMIZED);
  desktop_.ShowWindow(minimized, SW_SHOWMINNOACTIVE);
  ASSERT_NE(desktop_.PlacementOf(minimized).flags & WPF_RESTORETOMAXIMIZED, 0u);
  memory_.Remember();
  PullTheRightMonitor([&] {
    Pile(normal, MakeRect(76, 100, 476, 400));
    Pile(maximized, MakeRect(176, 50, 676, 450));
    Pile(minimized, MakeRect(6, 10, 306, 210));
  });
  desktop_.SetForeground(working);
  const std::vector<HWND> zOrder = desktop_.ZOrder();
  const std::size_t activationsBefore = desktop_.Activations().size();

  AttachTheRightMonitorAgain();

  EXPECT_EQ(desktop_.Foreground(), working);
  EXPECT_EQ(desktop_.ZOrder(), zOrder);
  EXPECT_EQ(desktop_.Activations().size(), activationsBefore);
  EXPECT_EQ(desktop_.Window(normal).ShowState(), SW_SHOWNORMAL);
  EXPECT_EQ(desktop_.Window(normal).windowRect, MakeRect(1100, 100, 1500, 400));
  EXPECT_TRUE(desktop_.Window(maximized).IsMaximized());
  EXPECT_EQ(desktop_.Window(maximized).windowRect, kRight);
  EXPECT_EQ(desktop_.Window(maximized).normalRect, MakeRect(1200, 50, 1700, 450));
  EXPECT_TRUE(desktop_.Window(minimized).IsMinimized());
  EXPECT_EQ(desktop_.Window(minimized).normalRect, MakeRect(1030, 10, 1330, 210));
  EXPECT_NE(desktop_.PlacementOf(minimized).flags & WPF_RESTORETOMAXIMIZED, 0u);
  // Restored by the user later, it is maximized on its own monitor.
  desktop_.ShowWindow(minimized, SW_RESTORE);
  EXPECT_TRUE(desktop_.Window(minimized).IsMaximized());
  EXPECT_EQ(desktop_.Window(minimized).windowRect, kRight);
}

// What the user (or a program, or Vantry's own hotkey) does to a window after
// the change of monitors left it somewhere: it stays as the user left it when
// the monitor returns. One window stood on the right monitor (and was piled),
// one on the primary (never moved by the change: the other direction).
struct AfterTheChange {
  const char* what;
  bool onTheRightMonitor;
  std::function<void(FakeDesktop&, HWND)> change;
};

void PrintTo(const AfterTheChange& c, std::ostream* os) { *os << c.what; }

class UsersChangeAfterTheChange : public WindowLayoutMemoryTest,
                                  public ::testing::WithParamInterface<AfterTheChange> {};

TEST_P(UsersChangeAfterTheChange, Stands_WhenTheMonitorReturns) {
  const AfterTheChange& c = GetParam();
  const RECT home = c.onTheRightMonitor ? MakeRect(1100, 100, 1500, 400) : MakeRect(100, 100, 500, 400);
  const HWND hwnd = Add(c.what, home);
  memory_.Remember();
  PullTheRightMonitor([&] {
    if (c.onTheRightMonitor) Pile(hwnd, MakeRect(76, 100, 476, 400));
  });
  c.change(desktop_, hwnd);
  memory_.Remember();
  const FakeWindow before = desktop_.Window(hwnd);
  AttachTheRightMonitorAgain();
  EXPECT_TRUE(jobs_.windows.empty());
  EXPECT_TRUE(desktop_.Calls().empty());
  EXPECT_EQ(desktop_.Window(hwnd).style, before.style);
  EXPECT_EQ(desktop_.Window(hwnd).normalRect, before.normalRect);
}

INSTANTIATE_TEST_SUITE_P(
    WindowLayoutMemoryTest, UsersChangeAfterTheChange,
    ::testing::Values(
        AfterTheChange{"piled, then minimized", true,
                       [](FakeDesktop& d, HWND h) { d.ShowWindow(h, SW_SHOWMINIMIZED); }},
        AfterTheChange{"piled, then maximized", true,
                       [](FakeDesktop& d, HWND h) { d.ShowWindow(h, SW_SHOWMAXIMIZED); }},
        AfterTheChange{"piled, then moved with the keyboard", true,
                       [](FakeDesktop& d, HWND h) { d.MoveWindow(h, 86, 100, 400, 300, true); }},
        AfterTheChange{"piled, then snapped to the left half", true,
                       [](FakeDesktop& d, HWND h) { d.MoveWindow(h, 0, 0, 512, 768, true); }},
        AfterTheChange{"piled, then sent to the left monitor by a hotkey", true,
                       [](FakeDesktop& d, HWND h) { d.MoveWindow(h, -1204, 100, 400, 300, true); }},
        AfterTheChange{"on the primary, minimized meanwhile", false,
                       [](FakeDesktop& d, HWND h) { d.ShowWindow(h, SW_SHOWMINIMIZED); }},
        AfterTheChange{"on the primary, maximized meanwhile", false,
                       [](FakeDesktop& d, HWND h) { d.ShowWindow(h, SW_SHOWMAXIMIZED); }}),
    [](const ::testing::TestParamInfo<AfterTheChange>& info) { return "Case" + std::to_string(info.index); });

// The other direction: the monitor comes (docked), a window is minimized
// there, the monitor goes again (undocked): the window stays minimized.
TEST_F(WindowLayoutMemoryTest, AWindowMinimizedWhileDocked_StaysMinimized_AfterUndocking) {
  const HWND hwnd = Add("on the primary", MakeRect(100, 100, 500, 400));
  desktop_.RemoveMonitor(kRightDevice);
  memory_.Remember();  // undocked
  desktop_.AddMonitor(kRight, kRightDevice);
  memory_.OnDisplayChanged();  // docked: a new arrangement
  desktop_.ShowWindow(hwnd, SW_SHOWMINIMIZED);
  memory_.Remember();
  desktop_.RemoveMonitor(kRightDevice);
  desktop_.ClearCalls();
  memory_.OnDisplayChanged();  // undocked again
  EXPECT_TRUE(desktop_.Calls().empty());
  EXPECT_TRUE(desktop_.Window(hwnd).IsMinimized());
}

// Where the system piles the windows only after it told of the change (and
// under Wine, where the tests pile them): a window left out of reach and put
// on a monitor in the same state was put there by the pile, and comes back;
// one minimized on its way was the user's, and stays.
TEST_F(WindowLayoutMemoryTest, APileThatComesAfterTheChangeWasTaken_IsThePiles_NotTheUsers) {
  const HWND piled = Add("piled late", MakeRect(1100, 100, 1500, 400));
  const HWND minimized = Add("piled late and minimized", MakeRect(1300, 200, 1600, 400));
  memory_.Remember();
  PullTheRightMonitor([] {});
  Pile(piled, MakeRect(76, 100, 476, 400));
  Pile(minimized, MakeRect(276, 200, 576, 400));
  desktop_.ShowWindow(minimized, SW_SHOWMINIMIZED);
  memory_.RememberIfWindowsMoved();
  AttachTheRightMonitorAgain();
  EXPECT_EQ(jobs_.windows, (std::vector<HWND>{piled}));
  EXPECT_EQ(desktop_.Window(piled).normalRect, MakeRect(1100, 100, 1500, 400));
  EXPECT_TRUE(desktop_.Window(minimized).IsMinimized());
}

// A monitor pulled and plugged in again before the change was taken (the
// program waits for the windows to settle): the piled layout is never
// recorded as the arrangement's own, and the windows come back.
TEST_F(WindowLayoutMemoryTest, AMonitorBackBeforeTheChangeIsTaken_BringsThePiledWindowsBack) {
  const RECT home = MakeRect(1100, 100, 1500, 400);
  const HWND hwnd = Add("normal", home);
  const HWND maximized = Add("maximized", MakeRect(1200, 50, 1700, 450), SW_SHOWMAXIMIZED);
  memory_.Remember();
  desktop_.RemoveMonitor(kRightDevice);
  Pile(hwnd, MakeRect(76, 100, 476, 400));
  Pile(maximized, MakeRect(176, 50, 676, 450));
  memory_.OnDisplayChangeSeen();
  memory_.Remember();
  desktop_.AddMonitor(kRight, kRightDevice);
  memory_.Remember();  // the same monitors as before: still nothing recorded
  EXPECT_FALSE(memory_.RememberIfWindowsMoved());
  memory_.OnDisplayChanged();
  EXPECT_EQ(desktop_.Window(hwnd).normalRect, home);
  EXPECT_TRUE(desktop_.Window(maximized).IsMaximized());
  EXPECT_EQ(desktop_.Window(maximized).windowRect, kRight);
  memory_.Remember();
  const auto* record = memory_.RecordOf(EnumerateAttachedMonitors(desktop_));
  ASSERT_NE(record, nullptr);
  const auto recorded = std::find_if(record->begin(), record->end(),
                                     [hwnd](const vantry::RememberedWindow& window) { return window.hwnd == hwnd; });
  ASSERT_NE(recorded, record->end());
  EXPECT_EQ(recorded->offsetRect, MakeRect(76, 100, 476, 400));
}

// Dragged while the flapping monitor was away, before the change was taken:
// the user's place stands; a drag before the change began does not count.
TEST_F(WindowLayoutMemoryTest, AFlap_KeepsOnlyTheWindowsTheUserMovedDuringIt) {
  const HWND dragged = Add("dragged during the flap", MakeRect(1100, 100, 1500, 400));
  const HWND earlier = Add("dragged before", MakeRect(1300, 200, 1600, 400));
  memory_.OnMovedByUser(earlier);
  memory_.Remember();
  desktop_.RemoveMonitor(kRightDevice);
  memory_.OnDisplayChangeSeen();
  Pile(dragged, MakeRect(76, 100, 476, 400));
  Pile(earlier, MakeRect(276, 200, 576, 400));
  desktop_.MoveWindow(dragged, 300, 300, 400, 300, true);
  memory_.OnMovedByUser(dragged);
  desktop_.AddMonitor(kRight, kRightDevice);
  memory_.OnDisplayChanged();
  EXPECT_EQ(desktop_.Window(dragged).normalRect, MakeRect(300, 300, 700, 600));
  EXPECT_EQ(desktop_.Window(earlier).normalRect, MakeRect(1300, 200, 1600, 400));
}

// A handle names one window only while it is open: another program's window
// given the same handle, or one of another class, is never moved, and leaves
// the record.
TEST_F(WindowLayoutMemoryTest, AHandleTakenByAnotherWindow_IsNotMoved_AndLeavesTheRecord) {
  struct Reuse {
    const char* what;
    std::function<void(FakeWindow&)> reuse;
  };
  const Reuse cases[] = {
      {"another process", [](FakeWindow& w) { w.processId = vantry::kFakeProcessId + 1; }},
      {"another class", [](FakeWindow& w) { w.className = "SomeoneElsesClass"; }},
  };
  for (const Reuse& c : cases) {
    SCOPED_TRACE(c.what);
    FakeDesktop desktop;
    desktop.AddAttachedMonitors({kPrimary, kRight, kLeft});
    NotingWindowJobs jobs;
    WindowLayoutMemory memory(std::shared_ptr<vantry::IWindowServices>(std::shared_ptr<void>(), &desktop), desktop,
                              jobs);
    WindowSetup setup;
    setup.normalRect = MakeRect(1100, 100, 1500, 400);
    const HWND reused = desktop.AddWindow(setup);
    setup.normalRect = MakeRect(1300, 200, 1600, 400);
    const HWND same = desktop.AddWindow(setup);
    memory.Remember();
    desktop.RemoveMonitor(kRightDevice);
    for (HWND hwnd : {reused, same}) {
      const RECT r = desktop.Window(hwnd).normalRect;
      desktop.MoveWindow(hwnd, r.left - 1024, r.top, r.right - r.left, r.bottom - r.top, true);
    }
    memory.OnDisplayChanged();
    c.reuse(desktop.Window(reused));
    desktop.AddMonitor(kRight, kRightDevice);
    memory.OnDisplayChanged();
    EXPECT_EQ(jobs.windows, (std::vector<HWND>{same}));
    EXPECT_EQ(desktop.Window(reused).normalRect, MakeRect(76, 100, 476, 400));
    const auto* record = memory.RecordOf(EnumerateAttachedMonitors(desktop));
    ASSERT_NE(record, nullptr);
    ASSERT_EQ(record->size(), 1u);
    EXPECT_EQ((*record)[0].hwnd, same);
  }
}

// The job checks again: the window may close and its handle be reused
// between the decision and the job.
TEST_F(WindowLayoutMemoryTest, AHandleReusedBeforeItsJobRuns_IsNotMoved) {
  class LateJobs final : public vantry::IWindowJobs {
   public:
    void Run(HWND, std::function<void()> job) override { jobs.push_back(std::move(job)); }
    std::vector<std::function<void()>> jobs;
  } late;
  WindowLayoutMemory memory(std::shared_ptr<vantry::IWindowServices>(std::shared_ptr<void>(), &desktop_), desktop_,
                            late);
  const HWND hwnd = Add("closes", MakeRect(1100, 100, 1500, 400));
  memory.Remember();
  desktop_.RemoveMonitor(kRightDevice);
  Pile(hwnd, MakeRect(76, 100, 476, 400));
  memory.OnDisplayChanged();
  desktop_.AddMonitor(kRight, kRightDevice);
  memory.OnDisplayChanged();
  ASSERT_EQ(late.jobs.size(), 1u);
  desktop_.Window(hwnd).processId = vantry::kFakeProcessId + 7;
  desktop_.ClearCalls();
  late.jobs[0]();
  EXPECT_TRUE(desktop_.Calls().empty());
}

// Records are kept for the most recent arrangements only, and a closed
// window leaves the record when the record is read.
TEST_F(WindowLayoutMemoryTest, Records_AreKeptForTheMostRecentArrangements_AndLoseClosedWindows) {
  const HWND hwnd = Add("normal", MakeRect(100, 100, 500, 400));
  const HWND closes = Add("closes", MakeRect(1100, 100, 1500, 400));
  memory_.Remember();
  const MonitorArrangement first = EnumerateAttachedMonitors(desktop_);
  const std::size_t seen = WindowLayoutMemory::kMaxArrangements + 4;
  for (std::size_t i = 1; i <= seen; ++i) {
    desktop_.RemoveMonitor(kRightDevice);
    desktop_.AddMonitor(MakeRect(1024, 0, 1024 + 640 + static_cast<LONG>(i), 480), kRightDevice);
    memory_.OnDisplayChanged();
    EXPECT_LE(memory_.RecordCount(), WindowLayoutMemory::kMaxArrangements);
  }
  EXPECT_EQ(memory_.RecordCount(), WindowLayoutMemory::kMaxArrangements);
  EXPECT_EQ(memory_.RecordOf(first), nullptr);
  EXPECT_NE(memory_.RecordOf(EnumerateAttachedMonitors(desktop_)), nullptr);

  // An arrangement that comes back counts as recent again.
  const MonitorArrangement returning = EnumerateAttachedMonitors(desktop_);
  desktop_.RemoveMonitor(kRightDevice);
  desktop_.AddMonitor(MakeRect(1024, 0, 1824, 600), kRightDevice);
  memory_.OnDisplayChanged();
  desktop_.RemoveWindow(closes);
  desktop_.RemoveMonitor(kRightDevice);
  desktop_.AddMonitor(returning.back().rect, kRightDevice);
  memory_.OnDisplayChanged();
  for (LONG i = 0; i < static_cast<LONG>(WindowLayoutMemory::kMaxArrangements) - 1; ++i) {
    desktop_.RemoveMonitor(kRightDevice);
    desktop_.AddMonitor(MakeRect(1024, 0, 1024 + 900 + i, 480), kRightDevice);
    memory_.OnDisplayChanged();
  }
  const auto* record = memory_.RecordOf(returning);
  ASSERT_NE(record, nullptr);
  ASSERT_EQ(record->size(), 1u);
  EXPECT_EQ((*record)[0].hwnd, hwnd);
}

// A window that lies half on one monitor and half on another belongs to one
// of them whatever the order in which the system lists the monitors; one off
// every monitor is recorded by the nearest, and goes back out of reach.
TEST_F(WindowLayoutMemoryTest, AWindowOnTwoMonitorsEqually_BelongsToTheSameOne_WhateverTheEnumerationOrder) {
  const HWND hwnd = Add("across", MakeRect(824, 100, 1224, 400));
  memory_.Remember();
  const auto* record = memory_.RecordOf(EnumerateAttachedMonitors(desktop_));
  ASSERT_NE(record, nullptr);
  ASSERT_EQ(record->size(), 1u);
  const std::string device = (*record)[0].deviceName;
  EXPECT_EQ(device, "\\\\.\\DISPLAY1");

  FakeDesktop reordered;
  reordered.AddMonitor(kRight, kRightDevice);
  reordered.AddMonitor(kPrimary, "\\\\.\\DISPLAY1");
  reordered.AddMonitor(kLeft, "\\\\.\\DISPLAY3");
  reordered.AddWindow("across", MakeRect(824, 100, 1224, 400));
  NotingWindowJobs jobs;
  WindowLayoutMemory memory(std::shared_ptr<vantry::IWindowServices>(std::shared_ptr<void>(), &reordered), reordered,
                            jobs);
  memory.Remember();
  const auto* other = memory.RecordOf(EnumerateAttachedMonitors(reordered));
  ASSERT_NE(other, nullptr);
  ASSERT_EQ(other->size(), 1u);
  EXPECT_EQ((*other)[0].deviceName, device);
  (void)hwnd;
}

TEST_F(WindowLayoutMemoryTest, AWindowOffEveryMonitor_IsRecordedByTheNearest_AndGoesBackThere) {
  const RECT outOfReach = MakeRect(1900, 100, 2200, 300);
  const HWND hwnd = Add("out of reach", outOfReach);
  memory_.Remember();
  const auto* record = memory_.RecordOf(EnumerateAttachedMonitors(desktop_));
  ASSERT_NE(record, nullptr);
  ASSERT_EQ(record->size(), 1u);
  EXPECT_EQ((*record)[0].deviceName, kRightDevice);
  PullTheRightMonitor([&] { Pile(hwnd, MakeRect(876, 100, 1176, 300)); });
  AttachTheRightMonitorAgain();
  EXPECT_EQ(desktop_.Window(hwnd).normalRect, outOfReach);
}

// A maximized or minimized window the change never moved gets no job; one
// the change left at its place but in another state goes back into its state.
TEST_F(WindowLayoutMemoryTest, TheShowState_AloneDecides_WhenTheRectangleIsRight) {
  const HWND maximized = Add("maximized, stays", MakeRect(100, 100, 500, 400), SW_SHOWMAXIMIZED);
  const HWND minimized = Add("minimized, stays", MakeRect(-1200, 100, -800, 400), SW_SHOWMINIMIZED);
  const RECT restore = MakeRect(1100, 100, 1500, 400);
  const HWND unmaximized = Add("un-maximized by the change", restore, SW_SHOWMAXIMIZED);
  memory_.Remember();
  PullTheRightMonitor([&] { desktop_.ShowWindow(unmaximized, SW_SHOWNORMAL); });
  ASSERT_EQ(desktop_.Window(unmaximized).normalRect, restore);
  AttachTheRightMonitorAgain();
  EXPECT_EQ(jobs_.windows, (std::vector<HWND>{unmaximized}));
  EXPECT_TRUE(desktop_.Window(unmaximized).IsMaximized());
  EXPECT_EQ(desktop_.Window(unmaximized).windowRect, kRight);
  EXPECT_TRUE(desktop_.Window(maximized).IsMaximized());
  EXPECT_TRUE(desktop_.Window(minimized).IsMinimized());
}

// A window the user moved while its monitor was away stays; once it is back
// on that monitor by the user's hand, a later absence brings it back as any
// other: what the user did once does not mark the window for good.
TEST_F(WindowLayoutMemoryTest, AWindowTheUserMovedWhileAway_StaysOnce_AndComesBackAfterALaterAbsence) {
  const HWND hwnd = Add("moved", MakeRect(1100, 100, 1500, 400));
  memory_.Remember();
  PullTheRightMonitor([&] { Pile(hwnd, MakeRect(76, 100, 476, 400)); });
  desktop_.MoveWindow(hwnd, 500, 300, 400, 300, true);
  memory_.OnMovedByUser(hwnd);
  memory_.Remember();
  AttachTheRightMonitorAgain();
  EXPECT_EQ(desktop_.Window(hwnd).normalRect, MakeRect(500, 300, 900, 600));

  desktop_.MoveWindow(hwnd, 1300, 200, 400, 300, true);  // the user takes it back to the right monitor
  memory_.OnMovedByUser(hwnd);
  memory_.Remember();
  PullTheRightMonitor([&] { Pile(hwnd, MakeRect(276, 200, 676, 500)); });
  AttachTheRightMonitorAgain();
  EXPECT_EQ(jobs_.windows, (std::vector<HWND>{hwnd}));
  EXPECT_EQ(desktop_.Window(hwnd).normalRect, MakeRect(1300, 200, 1700, 500));
}

}  // namespace
