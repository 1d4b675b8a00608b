/*
 * Checks the three window-moving commands against a FakeDesktop that logs every placement, show
 * and move call and keeps each window's restore rectangle, window rectangle, show state and
 * foreground status. Each test builds a monitor list with ListOf and attaches the same rectangles
 * to the desktop in the same order, so an index into the list names the matching desktop monitor.
 * It then adds windows, runs one command and checks either the exact call log or the resulting
 * window state. The cases cover how the source monitor is chosen and how offsets carry over and
 * are pulled into the target's work area. They also cover how maximized and minimized states
 * survive the move, which windows the move-all command skips, and windows whose placement reads
 * back as the window rectangle and cannot be set.
 */
#include "monitors/window_mover.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "tests/fakes/fake_desktop.h"

using vantry::CMonitorInfoArray;
using vantry::MONITOR_INFO;
using vantry::MoveAllWindowsToMonitor;
using vantry::MoveForegroundWindowToMonitor;
using vantry::MoveForegroundWindowToNeighbour;

namespace {

using vantry::FakeDesktop;
using vantry::MakeRect;
using vantry::WindowCall;
using vantry::WindowSetup;

// Three monitors side by side: 0 is 1024 x 768 at the origin, 1 is 800 x 600 to its right, and 2
// is 1280 x 1024 to its left, so coordinates on monitor 2 are negative.
const RECT kPrimary = MakeRect(0, 0, 1024, 768);
const RECT kRight = MakeRect(1024, 0, 1824, 600);
const RECT kLeft = MakeRect(-1280, 0, 0, 1024);

// Only rcMonitor is filled; the memset zeroes every other field, so any other field the mover
// reads from these records is zero.
MONITOR_INFO RecordAt(const RECT& rect) {
  MONITOR_INFO record;
  std::memset(&record, 0, sizeof record);
  record.rcMonitor = rect;
  return record;
}

// Keeps the order of rects, so a rectangle's position here is the monitor index the commands take.
CMonitorInfoArray ListOf(const std::vector<RECT>& rects) {
  CMonitorInfoArray list;
  for (const RECT& rect : rects) list.Add(RecordAt(rect));
  return list;
}

// Moves a rectangle by (dx, dy) and keeps its size; e.g. Shifted((974,100,1074,200), -1280, 0)
// gives (-306,100,-206,200).
RECT Shifted(const RECT& rect, LONG dx, LONG dy) {
  return MakeRect(rect.left + dx, rect.top + dy, rect.right + dx, rect.bottom + dy);
}

// Shared fixture: monitors_ and desktop_ get the same three rectangles in the same order, which
// the index-based expectations below depend on. Every TEST_F starts with a fresh desktop and an
// empty call log.
class WindowMoverTest : public ::testing::Test {
 protected:
  WindowMoverTest() : monitors_(ListOf({kPrimary, kRight, kLeft})) {
    desktop_.AddAttachedMonitors({kPrimary, kRight, kLeft});
  }

  // Adds one window with the given restore rectangle, show state and extended style and makes it
  // the foreground window, which is where the foreground commands take their window from.
  HWND AddForeground(const RECT& normal, int state = SW_SHOWNORMAL, LONG exStyle = 0) {
    WindowSetup setup;
    setup.title = "foreground";
    setup.normalRect = normal;
    setup.state = state;
    setup.exStyle = exStyle;
    const HWND hwnd = desktop_.AddWindow(setup);
    desktop_.SetForeground(hwnd);
    return hwnd;
  }

  // Builds the placement the mover is expected to pass. It starts from the window's current
  // placement in the desktop, so length, flags and the min/max positions match, and it overrides
  // just the show command and the restore rectangle.
  WINDOWPLACEMENT PlacementWith(HWND hwnd, UINT showCmd, const RECT& normal) const {
    WINDOWPLACEMENT placement = desktop_.PlacementOf(hwnd);
    placement.showCmd = showCmd;
    placement.rcNormalPosition = normal;
    return placement;
  }

  // Tests compare desktop_.Calls() against exact sequences, so any extra call by the mover fails
  // them.
  FakeDesktop desktop_;
  // The list passed to the commands: index 0 is kPrimary, 1 is kRight, 2 is kLeft.
  CMonitorInfoArray monitors_;
};

// ---- MoveForegroundWindowToMonitor ----

TEST_F(WindowMoverTest, ToMonitor_KeepsOffsetAndSize_WhenTheWindowFitsTheTarget) {
  // An 800 x 600 window 100 right of and 50 below monitor 0's corner.
  const RECT window = MakeRect(100, 50, 900, 650);
  // The targets are larger, to the left, above, and far from every other monitor. The first is 900
  // x 650, exactly the window's right and bottom at offset (100, 50), so a fit right up to the
  // edge still counts as a fit.
  const std::vector<RECT> targets = {MakeRect(1024, 0, 1924, 650), kLeft, MakeRect(0, -1200, 1600, 0),
                                     MakeRect(5000, 3000, 6000, 3800)};
  for (const RECT& target : targets) {
    // A fresh desktop per target keeps each call log to the single move.
    FakeDesktop desktop;
    desktop.AddAttachedMonitors({kPrimary, target});
    const HWND hwnd = desktop.AddWindow("w", window);
    desktop.SetForeground(hwnd);
    // Only the target's top-left corner changes the result; e.g. for (5000, 3000) the window lands
    // at (5100, 3050)-(5900, 3650).
    EXPECT_EQ(MoveForegroundWindowToMonitor(desktop, ListOf({kPrimary, target}), 1), 0);
    const RECT expected = MakeRect(target.left + 100, target.top + 50, target.left + 900, target.top + 650);
    // Exactly one MoveTo: a normal window is moved without any placement or show call.
    EXPECT_EQ(desktop.Calls(), (std::vector<WindowCall>{WindowCall::MoveTo(hwnd, expected)}));
    EXPECT_EQ(desktop.Window(hwnd).windowRect, expected);
  }
}

TEST_F(WindowMoverTest, ToMonitor_MovesFromTheMonitorHoldingMostOfTheWindow) {
  // 24 columns on monitor 0, 76 on monitor 1: it belongs to 1 and keeps its
  // offset from 1, which puts 24 columns left of monitor 2: pulled in. (From
  // monitor 0 it would have landed at -280.)
  const HWND hwnd = AddForeground(MakeRect(1000, 100, 1100, 200));
  MoveForegroundWindowToMonitor(desktop_, monitors_, 2);
  // Offset -24 from monitor 1 gives -1304, 24 left of -1280, so it is pulled to -1280 and keeps
  // its width of 100.
  EXPECT_EQ(desktop_.Window(hwnd).normalRect, MakeRect(-1280, 100, -1180, 200));
}

TEST_F(WindowMoverTest, ToMonitor_TreatsATieAsTheLowerMonitor) {
  const HWND hwnd = AddForeground(MakeRect(974, 100, 1074, 200));  // 50 columns on 0, 50 on 1
  MoveForegroundWindowToMonitor(desktop_, monitors_, 2);
  // A tie picks monitor 0, so the offset 974 carries over: -1280 + 974 = -306. From monitor 1 it
  // would have been -1280 - 50 = -1330 and then pulled in.
  EXPECT_EQ(desktop_.Window(hwnd).normalRect, Shifted(MakeRect(974, 100, 1074, 200), -1280, 0));
}

TEST_F(WindowMoverTest, ToMonitor_TreatsAWindowOutsideEveryMonitorAsOnMonitor0) {
  // Above every monitor. Carried over from monitor 0 it lands 100 left of and
  // 200 above monitor 1, and is pulled into its top-left corner (from
  // monitor 2 it would have landed at its top-right corner).
  const HWND hwnd = AddForeground(MakeRect(-100, -200, -50, -150));
  MoveForegroundWindowToMonitor(desktop_, monitors_, 1);
  // The 50 x 50 size is kept; only the position is clamped to (1024, 0).
  EXPECT_EQ(desktop_.Window(hwnd).normalRect, MakeRect(1024, 0, 1074, 50));
}

// The system maximizes the window over the target from its new restore
// rectangle; no call activates it or sizes it to the monitor.
TEST_F(WindowMoverTest, ToMonitor_KeepsAMaximizedWindowMaximizedOverTheTarget) {
  // The restore rectangle is 100 right of and 50 below monitor 2's corner; maximized, the window
  // rectangle covers all of monitor 2.
  const RECT normal = MakeRect(-1180, 50, -780, 350);
  const HWND hwnd = AddForeground(normal, SW_SHOWMAXIMIZED);
  ASSERT_EQ(desktop_.Window(hwnd).windowRect, kLeft);
  const RECT translated = MakeRect(1124, 50, 1524, 350);
  // Expected placement: minimized without activation, with WPF_RESTORETOMAXIMIZED so that the
  // following SW_SHOWNOACTIVATE restores the window straight to maximized over monitor 1, and with
  // the restore rectangle carried to (1124, 50).
  WINDOWPLACEMENT placement = PlacementWith(hwnd, SW_SHOWMINNOACTIVE, translated);
  placement.flags = WPF_RESTORETOMAXIMIZED;

  MoveForegroundWindowToMonitor(desktop_, monitors_, 1);

  EXPECT_EQ(desktop_.Calls(), (std::vector<WindowCall>{
                                  WindowCall::Place(hwnd, placement),
                                  WindowCall::Show(hwnd, SW_SHOWNOACTIVATE),
                              }));
  EXPECT_TRUE(desktop_.Window(hwnd).IsMaximized());
  EXPECT_EQ(desktop_.Window(hwnd).normalRect, translated);
  EXPECT_EQ(desktop_.Window(hwnd).windowRect, kRight);
  // No activating call is expected, and the window is still the foreground one afterwards.
  EXPECT_EQ(desktop_.Foreground(), hwnd);
}

TEST_F(WindowMoverTest, ToMonitor_KeepsAMinimizedWindowMinimizedWithTheTranslatedRestoreRect) {
  // Minimized on monitor 0 with restore offset (100, 50); on monitor 2 that offset gives -1280 +
  // 100 = -1180.
  const HWND hwnd = AddForeground(MakeRect(100, 50, 900, 650), SW_SHOWMINIMIZED);
  const RECT translated = MakeRect(-1180, 50, -380, 650);
  const WINDOWPLACEMENT placement = PlacementWith(hwnd, SW_SHOWMINNOACTIVE, translated);

  MoveForegroundWindowToMonitor(desktop_, monitors_, 2);

  // Only the placement call: the window stays minimized, so no show call follows.
  EXPECT_EQ(desktop_.Calls(), (std::vector<WindowCall>{WindowCall::Place(hwnd, placement)}));
  EXPECT_TRUE(desktop_.Window(hwnd).IsMinimized());
  EXPECT_EQ(desktop_.Window(hwnd).normalRect, translated);
}

// Target equal to the source: the command takes no shortcut. It issues the same two calls and the
// window ends maximized over kPrimary.
TEST_F(WindowMoverTest, ToMonitor_PlacesAMaximizedWindowAgain_WhenAlreadyOnTheTarget) {
  const RECT normal = MakeRect(100, 50, 900, 650);
  const HWND hwnd = AddForeground(normal, SW_SHOWMAXIMIZED);
  WINDOWPLACEMENT placement = PlacementWith(hwnd, SW_SHOWMINNOACTIVE, normal);
  placement.flags = WPF_RESTORETOMAXIMIZED;
  MoveForegroundWindowToMonitor(desktop_, monitors_, 0);
  EXPECT_EQ(desktop_.Calls(), (std::vector<WindowCall>{
                                  WindowCall::Place(hwnd, placement),
                                  WindowCall::Show(hwnd, SW_SHOWNOACTIVATE),
                              }));
  EXPECT_TRUE(desktop_.Window(hwnd).IsMaximized());
  EXPECT_EQ(desktop_.Window(hwnd).windowRect, kPrimary);
}

// With a taskbar at the top or the left of a monitor, the placement speaks
// workspace coordinates: a window moved to another monitor and back stands
// exactly where it stood, in every state, however often it goes. (Wine cannot
// show this: its placement is in screen coordinates and its work areas ignore
// a taskbar set with SPI_SETWORKAREA.)
struct BarCase {
  const char* name;
  RECT monitor;
  // That monitor's work area, shrunk by a bar at its top or left.
  RECT workArea;
};

// gtest prints a parameter with this overload, so failures name the case instead of dumping its
// bytes.
void PrintTo(const BarCase& c, std::ostream* os) { *os << c.name; }

class BarTest : public WindowMoverTest, public ::testing::WithParamInterface<BarCase> {};

TEST_P(BarTest, ToMonitorAndBack_StandsExactlyWhereItStood) {
  const BarCase& c = GetParam();
  desktop_.SetMonitorWorkArea(c.monitor, c.workArea);
  // Each show state gets its own window, removed at the end of the pass so the next AddForeground
  // starts alone in the foreground.
  for (int state : {SW_SHOWNORMAL, SW_SHOWMAXIMIZED, SW_SHOWMINIMIZED}) {
    const RECT normal = MakeRect(100, 80, 500, 380);
    const HWND hwnd = AddForeground(normal, state);
    // Two round trips: a shift by the bar's height or width that builds up with each move would
    // show in the second round.
    for (int round = 0; round < 2; ++round) {
      MoveForegroundWindowToMonitor(desktop_, monitors_, 1);
      // 400 x 300 at (100, 80) on monitor 0 becomes (1124, 80) on monitor 1, the same offset
      // whichever monitor carries the bar.
      EXPECT_EQ(desktop_.Window(hwnd).normalRect, MakeRect(1124, 80, 1524, 380)) << state << " round " << round;
      MoveForegroundWindowToMonitor(desktop_, monitors_, 0);
      EXPECT_EQ(desktop_.Window(hwnd).normalRect, normal) << state << " round " << round;
      EXPECT_EQ(desktop_.Window(hwnd).ShowState(), state);
    }
    // Only a normal window's window rectangle equals its restore rectangle; the other states are
    // checked through ShowState.
    if (state == SW_SHOWNORMAL) {
      EXPECT_EQ(desktop_.Window(hwnd).windowRect, normal);
    }
    desktop_.RemoveWindow(hwnd);
  }
}

// The lambda names each instance after its case, so case names must stay unique and valid as test
// names.
INSTANTIATE_TEST_SUITE_P(Bars, BarTest,
                         ::testing::Values(BarCase{"TopOfTheSource", kPrimary, MakeRect(0, 40, 1024, 768)},
                                           BarCase{"LeftOfTheSource", kPrimary, MakeRect(60, 0, 1024, 768)},
                                           BarCase{"TopOfTheTarget", kRight, MakeRect(1024, 40, 1824, 600)},
                                           BarCase{"LeftOfTheTarget", kRight, MakeRect(1084, 0, 1824, 600)}),
                         [](const ::testing::TestParamInfo<BarCase>& info) { return std::string(info.param.name); });

TEST_F(WindowMoverTest, ToMonitor_MovesAToolWindowInTheForeground) {
  // The move-all command skips tool windows, but in the foreground this one is moved like any
  // other: 10 + 1024 = 1034.
  const HWND hwnd = AddForeground(MakeRect(10, 10, 110, 110), SW_SHOWNORMAL, WS_EX_TOOLWINDOW);
  MoveForegroundWindowToMonitor(desktop_, monitors_, 1);
  EXPECT_EQ(desktop_.Calls(), (std::vector<WindowCall>{WindowCall::MoveTo(hwnd, MakeRect(1034, 10, 1134, 110))}));
}

TEST_F(WindowMoverTest, ToMonitor_DoesNothing_ForAnInvalidTargetOrNoForegroundWindow) {
  AddForeground(MakeRect(10, 10, 110, 110));
  // Negative, equal to the monitor count (3), past it, and the smallest int; none of these is an
  // index into the list.
  for (int target : {-1, 3, 4, 100, -2147483647 - 1}) {
    EXPECT_EQ(MoveForegroundWindowToMonitor(desktop_, monitors_, target), 0) << target;
  }
  // An empty list has no monitor 0 either.
  EXPECT_EQ(MoveForegroundWindowToMonitor(desktop_, CMonitorInfoArray(), 0), 0);
  desktop_.SetForeground(nullptr);
  EXPECT_EQ(MoveForegroundWindowToMonitor(desktop_, monitors_, 1), 0);
  // Across all seven attempts, no call reached the desktop.
  EXPECT_TRUE(desktop_.Calls().empty());
}

// ---- MoveForegroundWindowToNeighbour ----

TEST_F(WindowMoverTest, Neighbour_NextOfTheLastIsMonitor0_AndPreviousOfTheFirstIsTheLast) {
  const HWND hwnd = AddForeground(MakeRect(-1180, 50, -580, 450));  // on monitor 2, the last
  // false moves to the next monitor in list order, wrapping from the last to 0; the offset (100,
  // 50) is kept.
  MoveForegroundWindowToNeighbour(desktop_, monitors_, false);
  EXPECT_EQ(desktop_.Window(hwnd).normalRect, MakeRect(100, 50, 700, 450));

  MoveForegroundWindowToNeighbour(desktop_, monitors_, true);  // from monitor 0 back to the last
  EXPECT_EQ(desktop_.Window(hwnd).normalRect, MakeRect(-1180, 50, -580, 450));

  MoveForegroundWindowToNeighbour(desktop_, monitors_, false);
  // 2 -> 0, then 0 -> 1; the 600 x 400 window fits in 800 x 600, so it keeps (100, 50) from 1024.
  MoveForegroundWindowToNeighbour(desktop_, monitors_, false);  // 0 -> 1
  EXPECT_EQ(desktop_.Window(hwnd).normalRect, MakeRect(1124, 50, 1724, 450));
  MoveForegroundWindowToNeighbour(desktop_, monitors_, true);  // 1 -> 0
  EXPECT_EQ(desktop_.Window(hwnd).normalRect, MakeRect(100, 50, 700, 450));
}

TEST_F(WindowMoverTest, Neighbour_KeepsAMaximizedWindowMaximized) {
  const HWND hwnd = AddForeground(MakeRect(100, 50, 900, 650), SW_SHOWMAXIMIZED);
  // true steps back from monitor 0 to the last, 2, and the restore rectangle carries to -1280 +
  // 100 = -1180.
  MoveForegroundWindowToNeighbour(desktop_, monitors_, true);
  EXPECT_TRUE(desktop_.Window(hwnd).IsMaximized());
  EXPECT_EQ(desktop_.Window(hwnd).windowRect, kLeft);
  EXPECT_EQ(desktop_.Window(hwnd).normalRect, MakeRect(-1180, 50, -380, 650));
}

TEST_F(WindowMoverTest, Neighbour_PlacesTheWindowAgain_WithOneMonitor) {
  const HWND hwnd = AddForeground(MakeRect(100, 50, 900, 650));
  const CMonitorInfoArray one = ListOf({kPrimary});
  // With one monitor both neighbours are the monitor itself; each call still issues a MoveTo to
  // the same rectangle.
  MoveForegroundWindowToNeighbour(desktop_, one, false);
  MoveForegroundWindowToNeighbour(desktop_, one, true);
  EXPECT_EQ(desktop_.Calls(), (std::vector<WindowCall>{WindowCall::MoveTo(hwnd, MakeRect(100, 50, 900, 650)),
                                                       WindowCall::MoveTo(hwnd, MakeRect(100, 50, 900, 650))}));
}

TEST_F(WindowMoverTest, Neighbour_DoesNothing_WithNoMonitorsOrNoForegroundWindow) {
  AddForeground(MakeRect(100, 50, 900, 650));
  // An empty list in both directions, then a full list with no foreground window.
  MoveForegroundWindowToNeighbour(desktop_, CMonitorInfoArray(), false);
  MoveForegroundWindowToNeighbour(desktop_, CMonitorInfoArray(), true);
  desktop_.SetForeground(nullptr);
  MoveForegroundWindowToNeighbour(desktop_, monitors_, false);
  EXPECT_TRUE(desktop_.Calls().empty());
}

// ---- Windows whose placement cannot be trusted (Wine, another process) ----

// The same moves for a window whose placement the system reads and writes in
// full (Windows) and for one whose placement it reports as its window
// rectangle and refuses to set (Wine, for another process's window): both end
// in the same state with the same restore rectangle.
struct UntrustedCase {
  const char* name;
  int state;
  // When true, the placement reads back as the window rectangle and setting it is refused, as the
  // comment above describes.
  bool otherProcessUnderWine;
};

class UntrustedPlacementTest : public WindowMoverTest, public ::testing::WithParamInterface<UntrustedCase> {};

// The mover must reach the same end whichever path the desktop allows, so this test checks the end
// state only, not the call log.
TEST_P(UntrustedPlacementTest, ToMonitor_KeepsTheStateAndTheTranslatedRestoreRect) {
  const UntrustedCase& c = GetParam();
  WindowSetup setup;
  setup.title = c.name;
  setup.normalRect = MakeRect(-1180, 50, -780, 350);
  setup.state = c.state;
  setup.placementOfOtherProcessUnderWine = c.otherProcessUnderWine;
  const HWND hwnd = desktop_.AddWindow(setup);
  desktop_.SetForeground(hwnd);

  MoveForegroundWindowToMonitor(desktop_, monitors_, 1);

  const RECT translated = MakeRect(1124, 50, 1524, 350);
  EXPECT_EQ(desktop_.Window(hwnd).ShowState(), c.state);
  EXPECT_EQ(desktop_.Window(hwnd).normalRect, translated);
  if (c.state == SW_SHOWMAXIMIZED) {
    // A maximized window covers the target monitor, kRight, after the move.
    EXPECT_EQ(desktop_.Window(hwnd).windowRect, kRight);
  }
  // The window moved by the hotkey is still the one in front.
  EXPECT_EQ(desktop_.Foreground(), hwnd);
}

INSTANTIATE_TEST_SUITE_P(BothSystems, UntrustedPlacementTest,
                         ::testing::Values(UntrustedCase{"MaximizedOnWindows", SW_SHOWMAXIMIZED, false},
                                           UntrustedCase{"MinimizedOnWindows", SW_SHOWMINIMIZED, false},
                                           UntrustedCase{"MaximizedOfAnotherProcessUnderWine", SW_SHOWMAXIMIZED, true},
                                           UntrustedCase{"MinimizedOfAnotherProcessUnderWine", SW_SHOWMINIMIZED, true}),
                         [](const ::testing::TestParamInfo<UntrustedCase>& info) { return std::string(info.param.name); });

// Maximized by ShowWindow over the target monitor, the window is not moved
// again: Wine's X11 driver without a window manager would restore it.
TEST_F(WindowMoverTest, ToMonitor_ShowsAnUntrustedMaximizedWindowNormallyFirst_AndMaximizesItWithShowWindow) {
  WindowSetup setup;
  setup.normalRect = MakeRect(100, 50, 500, 350);
  setup.state = SW_SHOWMAXIMIZED;
  setup.placementOfOtherProcessUnderWine = true;
  const HWND hwnd = desktop_.AddWindow(setup);
  desktop_.SetForeground(hwnd);
  // Zero-initialised, then filled with exactly the fields the mover is expected to send; the whole
  // struct is compared in the call log.
  WINDOWPLACEMENT refused{};
  refused.length = 44;
  refused.showCmd = SW_SHOWMAXIMIZED;
  // The (-1, -1) min and max positions are part of the expected value.
  refused.ptMinPosition = POINT{-1, -1};
  refused.ptMaxPosition = POINT{-1, -1};
  const RECT translated = MakeRect(1124, 50, 1524, 350);
  refused.rcNormalPosition = translated;

  MoveForegroundWindowToMonitor(desktop_, monitors_, 1);

  // Order matters: a non-activating show first lets the real restore rectangle be read, the move
  // happens while the window is normal, and the final SW_SHOWMAXIMIZED maximizes it over monitor 1
  // without another move.
  EXPECT_EQ(desktop_.Calls(), (std::vector<WindowCall>{
                                  WindowCall::Show(hwnd, SW_SHOWNOACTIVATE),  // to read the restore rectangle
                                  WindowCall::Show(hwnd, SW_SHOWNORMAL),  // the maximize activates it anyway
                                  WindowCall::MoveTo(hwnd, translated),
                                  WindowCall::Place(hwnd, refused),
                                  WindowCall::Show(hwnd, SW_SHOWMAXIMIZED),
                              }));
}

// ---- MoveAllWindowsToMonitor ----

class MoveAllTest : public WindowMoverTest {
 protected:
  // Windows for the move-all command. They are visible by default, with minimize and maximize
  // boxes always ORed into the style; owner, show state and a failing window-rectangle query are
  // the properties the filter is tested on.
  HWND Add(const std::string& title, const RECT& normal, LONG style = WS_VISIBLE, LONG exStyle = 0,
           HWND owner = nullptr, int state = SW_SHOWNORMAL, bool rectFails = false) {
    WindowSetup setup;
    setup.title = title;
    setup.normalRect = normal;
    setup.style = style | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
    setup.exStyle = exStyle;
    setup.owner = owner;
    setup.state = state;
    setup.windowRectFails = rectFails;
    return desktop_.AddWindow(setup);
  }
};

TEST_F(MoveAllTest, MovesOrdinaryWindowsNotOnTheTarget_AndLeavesTheRestAlone) {
  const RECT onPrimary = MakeRect(100, 50, 500, 350);
  const RECT onLeft = MakeRect(-1000, 20, -500, 300);
  const RECT onRight = MakeRect(1100, 100, 1300, 300);
  const HWND plain = Add("plain", onPrimary);
  // Tool windows are skipped by this command.
  Add("tool", onPrimary, WS_VISIBLE, WS_EX_TOOLWINDOW);
  // Style 0 lacks WS_VISIBLE: hidden, so skipped.
  const HWND hidden = Add("hidden", onPrimary, 0);
  // Owned by a visible window: skipped, unlike the next one.
  Add("owned by visible", onPrimary, WS_VISIBLE, 0, plain);
  // Owned by a hidden window: moved from monitor 2 at offset (280, 20) to (1304, 20).
  const HWND ownedByHidden = Add("owned by hidden", onLeft, WS_VISIBLE, 0, hidden);
  // Its window rectangle query fails, so it is skipped.
  Add("no rect", onPrimary, WS_VISIBLE, 0, nullptr, SW_SHOWNORMAL, true);
  // Already on monitor 1: no call.
  Add("already there", onRight);
  const HWND maximized = Add("maximized", onLeft, WS_VISIBLE, 0, nullptr, SW_SHOWMAXIMIZED);
  const HWND minimized = Add("minimized", onPrimary, WS_VISIBLE, 0, nullptr, SW_SHOWMINIMIZED);
  // The foreground window plays no part in this command.
  desktop_.SetForeground(plain);

  const RECT fromLeft = MakeRect(1304, 20, 1804, 300);
  const RECT fromPrimary = MakeRect(1124, 50, 1524, 350);
  WINDOWPLACEMENT maxPlacement = PlacementWith(maximized, SW_SHOWMINNOACTIVE, fromLeft);
  maxPlacement.flags = WPF_RESTORETOMAXIMIZED;
  const WINDOWPLACEMENT minPlacement = PlacementWith(minimized, SW_SHOWMINNOACTIVE, fromPrimary);

  EXPECT_EQ(MoveAllWindowsToMonitor(desktop_, monitors_, 1), 0);

  // Calls come in the order the windows were added here, and only for the four that qualify; the
  // minimized one gets a placement and no show.
  EXPECT_EQ(desktop_.Calls(), (std::vector<WindowCall>{
                                  WindowCall::MoveTo(plain, fromPrimary),
                                  WindowCall::MoveTo(ownedByHidden, fromLeft),
                                  WindowCall::Place(maximized, maxPlacement),
                                  WindowCall::Show(maximized, SW_SHOWNOACTIVATE),
                                  WindowCall::Place(minimized, minPlacement),
                              }));
  EXPECT_TRUE(desktop_.Window(maximized).IsMaximized());
  EXPECT_EQ(desktop_.Window(maximized).windowRect, kRight);
  EXPECT_TRUE(desktop_.Window(minimized).IsMinimized());
  EXPECT_EQ(desktop_.Window(minimized).normalRect, fromPrimary);
  // The user's window stays in front.
  EXPECT_EQ(desktop_.Foreground(), plain);
  // No window was activated by any of the calls.
  EXPECT_TRUE(desktop_.Activations().empty());
}

TEST_F(MoveAllTest, PutsBackTheStateOfAnUntrustedWindowAlreadyOnTheTarget) {
  WindowSetup setup;
  setup.normalRect = MakeRect(1100, 100, 1300, 300);
  setup.state = SW_SHOWMINIMIZED;
  setup.placementOfOtherProcessUnderWine = true;
  // Minimized and already on monitor 1, with an untrusted placement; it must end minimized with
  // its rectangle untouched.
  const HWND there = desktop_.AddWindow(setup);
  setup.normalRect = MakeRect(100, 50, 500, 350);
  setup.state = SW_SHOWMAXIMIZED;
  // The same setup reused: maximized on monitor 0, to be carried to (1124, 50).
  const HWND moved = desktop_.AddWindow(setup);

  MoveAllWindowsToMonitor(desktop_, monitors_, 1);

  EXPECT_TRUE(desktop_.Window(there).IsMinimized());
  EXPECT_EQ(desktop_.Window(there).normalRect, MakeRect(1100, 100, 1300, 300));
  EXPECT_TRUE(desktop_.Window(moved).IsMaximized());
  EXPECT_EQ(desktop_.Window(moved).normalRect, MakeRect(1124, 50, 1524, 350));
  EXPECT_EQ(desktop_.Window(moved).windowRect, kRight);
}

TEST_F(MoveAllTest, DoesNothing_ForAnInvalidTargetOrAnEmptyMonitorList) {
  Add("plain", MakeRect(100, 50, 900, 650));
  // Invalid indices: negative, the count itself, past it, and the largest int.
  for (int target : {-1, 3, 8, 2147483647}) EXPECT_EQ(MoveAllWindowsToMonitor(desktop_, monitors_, target), 0);
  EXPECT_EQ(MoveAllWindowsToMonitor(desktop_, CMonitorInfoArray(), 0), 0);
  EXPECT_TRUE(desktop_.Calls().empty());
}

// A window out of every monitor's reach (its monitor was detached) counts as
// on the nearest monitor, but the user cannot reach it there: it is brought
// into the target's work area. One on the target already is left alone.
TEST_F(MoveAllTest, BringsAWindowOutsideEveryMonitorIntoTheTarget_AndLeavesTheOnesOnItAlone) {
  // A 40-pixel top bar on monitor 0 makes the work area, not the monitor, the bound.
  const RECT workArea = MakeRect(0, 40, 1024, 768);
  desktop_.SetMonitorWorkArea(kPrimary, workArea);
  const HWND on = Add("on it", MakeRect(100, 50, 900, 650));
  // Past monitor 1's right edge (1824). Whatever offset it carries, at 500 wide it overhangs the
  // work area's right edge of 1024 and is shifted to 524-1024; its top of 100 is already below the
  // bar.
  const HWND beyond = Add("beyond the right edge", MakeRect(2468, 100, 2968, 500));
  // Far below and right of every monitor: clamped into the work area's bottom-right corner, 1024 -
  // 100 = 924 and 768 - 100 = 668, and still maximized over the work area.
  const HWND far = Add("far below", MakeRect(5000, 5000, 5100, 5100), WS_VISIBLE, 0, nullptr, SW_SHOWMAXIMIZED);

  EXPECT_EQ(MoveAllWindowsToMonitor(desktop_, monitors_, 0), 0);

  EXPECT_EQ(desktop_.Window(on).normalRect, MakeRect(100, 50, 900, 650));
  EXPECT_EQ(desktop_.Window(beyond).normalRect, MakeRect(524, 100, 1024, 500));
  EXPECT_EQ(desktop_.Window(far).normalRect, MakeRect(924, 668, 1024, 768));
  EXPECT_TRUE(desktop_.Window(far).IsMaximized());
  EXPECT_EQ(desktop_.Window(far).windowRect, workArea);
  // The window already on the target gets no call at all.
  for (const WindowCall& call : desktop_.Calls()) EXPECT_NE(call.hwnd, on);
}

// ---- A moved window stays reachable ----

// A window carried over from a 1280 x 1024 source monitor to a smaller target
// whose work area may leave room for a taskbar.
struct ReachableCase {
  const char* name;
  RECT target;
  RECT workArea;
  RECT window;    // on the source monitor (0, 0)-(1280, 1024)
  RECT expected;  // its restore rectangle on the target
};

void PrintTo(const ReachableCase& c, std::ostream* os) { *os << c.name; }

// A 1280 x 1024 source; kSmall, placed at x = 1280, makes the target 800 x 600.
const RECT kBigSource = MakeRect(0, 0, 1280, 1024);

// No shared fixture: each case builds its own two-monitor desktop for every show state.
class ReachableTest : public ::testing::TestWithParam<ReachableCase> {};

TEST_P(ReachableTest, ToMonitor_LandsInsideTheTargetsWorkArea) {
  const ReachableCase& c = GetParam();
  for (int state : {SW_SHOWNORMAL, SW_SHOWMAXIMIZED, SW_SHOWMINIMIZED}) {
    FakeDesktop desktop;
    desktop.AddAttachedMonitors({kBigSource, c.target});
    // The target's work area either equals the monitor or leaves room for a bar; maximized windows
    // must cover exactly this area.
    desktop.SetMonitorWorkArea(c.target, c.workArea);
    WindowSetup setup;
    setup.normalRect = c.window;
    setup.state = state;
    const HWND hwnd = desktop.AddWindow(setup);
    desktop.SetForeground(hwnd);

    MoveForegroundWindowToMonitor(desktop, ListOf({kBigSource, c.target}), 1);

    // The restore rectangle follows the same rules in every show state.
    EXPECT_EQ(desktop.Window(hwnd).normalRect, c.expected) << "show state " << state;
    EXPECT_EQ(desktop.Window(hwnd).ShowState(), state);
    if (state == SW_SHOWMAXIMIZED) {
      EXPECT_EQ(desktop.Window(hwnd).windowRect, c.workArea);
    }
    if (state == SW_SHOWNORMAL) {
      EXPECT_EQ(desktop.Window(hwnd).windowRect, c.expected);
    }
  }
}

const RECT kSmall = MakeRect(1280, 0, 2080, 600);

// Traces: OverhangsRight goes to 600 + 1280 = 1880, whose right edge 2180 is past 2080, so it
// shifts left 100 to 1780. TaskbarAtTheTop's top of 10 lies above the bar at 40 and is pushed
// down, keeping a height of 300. NegativeCoordinates_OverhangingShiftedBack goes to (-100, -100),
// overhangs 0 by 200 and 100, and is shifted to (-300, -200).
INSTANTIATE_TEST_SUITE_P(
    Cases, ReachableTest,
    ::testing::Values(
        ReachableCase{"Fits_KeepsItsOffset", kSmall, kSmall, MakeRect(100, 50, 500, 350), MakeRect(1380, 50, 1780, 350)},
        ReachableCase{"FitsExactly_KeepsItsOffset", kSmall, kSmall, MakeRect(0, 0, 800, 600), kSmall},
        ReachableCase{"OverhangsRight_ShiftedLeft", kSmall, kSmall, MakeRect(600, 50, 900, 350),
                      MakeRect(1780, 50, 2080, 350)},
        ReachableCase{"OverhangsBottom_ShiftedUp", kSmall, kSmall, MakeRect(100, 400, 400, 700),
                      MakeRect(1380, 300, 1680, 600)},
        ReachableCase{"OverhangsBoth_ShiftedIntoTheCorner", kSmall, kSmall, MakeRect(700, 500, 1000, 800),
                      MakeRect(1780, 300, 2080, 600)},
        // 1000 x 700 at (600, 400), onto 800 x 600: the whole work area.
        ReachableCase{"LargerThanTheWorkArea_GetsItsSize", kSmall, kSmall, MakeRect(600, 400, 1600, 1100), kSmall},
        ReachableCase{"WiderOnly_GetsItsWidthAndKeepsItsTop", kSmall, kSmall, MakeRect(100, 50, 1100, 350),
                      MakeRect(1280, 50, 2080, 350)},
        ReachableCase{"TaskbarAtTheTop_PushedBelowIt", kSmall, MakeRect(1280, 40, 2080, 600),
                      MakeRect(100, 10, 400, 310), MakeRect(1380, 40, 1680, 340)},
        ReachableCase{"TaskbarAtTheLeft_PushedRightOfIt", kSmall, MakeRect(1340, 0, 2080, 600),
                      MakeRect(20, 50, 320, 350), MakeRect(1340, 50, 1640, 350)},
        ReachableCase{"TallerThanAWorkAreaUnderATopTaskbar_GetsItsHeight", kSmall, MakeRect(1280, 40, 2080, 600),
                      MakeRect(100, 0, 400, 1000), MakeRect(1380, 40, 1680, 600)},
        ReachableCase{"NegativeCoordinates_OverhangingShiftedBack", MakeRect(-800, -600, 0, 0),
                      MakeRect(-800, -600, 0, 0), MakeRect(700, 500, 1000, 700), MakeRect(-300, -200, 0, 0)},
        ReachableCase{"NegativeCoordinates_FittingKeepsItsOffset", MakeRect(-800, -600, 0, 0),
                      MakeRect(-800, -600, 0, -40), MakeRect(10, 20, 310, 220), MakeRect(-790, -580, -490, -380)}),
    [](const ::testing::TestParamInfo<ReachableCase>& info) { return std::string(info.param.name); });

TEST_F(WindowMoverTest, Neighbour_PullsAnOverhangingWindowIntoTheNextMonitor) {
  desktop_.SetMonitorWorkArea(kRight, MakeRect(1024, 0, 1824, 570));
  const HWND hwnd = AddForeground(MakeRect(600, 400, 1000, 700));  // 400 x 300 at (600, 400) of monitor 0
  MoveForegroundWindowToNeighbour(desktop_, monitors_, false);
  // kRight's work area ends at 570. The 400 x 300 window from (600, 400) lands at (1624, 400); its
  // right edge 2024 is pulled to 1824 and its bottom 700 to 570, giving (1424, 270).
  EXPECT_EQ(desktop_.Window(hwnd).normalRect, MakeRect(1424, 270, 1824, 570));
}

TEST_F(WindowMoverTest, MoveAll_PullsEachOverhangingWindowIntoTheTarget_AndLeavesFittingOnesAsTheyAre) {
  // Added without AddForeground, so these are not the foreground window; move-all moves them
  // anyway.
  const HWND overhanging = desktop_.AddWindow("overhanging", MakeRect(600, 400, 1000, 700));
  const HWND fitting = desktop_.AddWindow("fitting", MakeRect(10, 20, 410, 320));
  const HWND maximized = AddForeground(MakeRect(-1280, 0, 0, 1024), SW_SHOWMAXIMIZED);
  MoveAllWindowsToMonitor(desktop_, monitors_, 1);
  // Without a bar on kRight the bottom limit is 600: (1624, 400) becomes (1424, 300).
  EXPECT_EQ(desktop_.Window(overhanging).normalRect, MakeRect(1424, 300, 1824, 600));
  EXPECT_EQ(desktop_.Window(fitting).normalRect, MakeRect(1034, 20, 1434, 320));
  // The maximized window's restore rectangle was all of monitor 2, 1280 x 1024, larger than kRight
  // both ways, so it becomes kRight itself.
  EXPECT_EQ(desktop_.Window(maximized).normalRect, kRight);
  EXPECT_TRUE(desktop_.Window(maximized).IsMaximized());
  EXPECT_EQ(desktop_.Window(maximized).windowRect, kRight);
}

}  // namespace
