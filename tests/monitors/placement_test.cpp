/*
 * Tests the window-placement helpers against a FakeDesktop with two attached monitors side by
 * side. Each test adds a window, through AddWindowInState or a WindowSetup, calls one helper, then
 * checks the fake's window state and rectangles together with the calls and activations the fake
 * recorded. Windows set up with placementOfOtherProcessUnderWine stand for the case the test
 * comments describe, where a maximized or minimized window's placement cannot be trusted.
 * ReadWindowBeforeMove and PutBackShowState are used as a pair, the second undoing a show the
 * first made, and PlaceWindowKeepingState is told the show state the window should end in.
 */
#include "monitors/placement.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include <vector>

#include "tests/fakes/counting_window_services.h"
#include "tests/fakes/fake_desktop.h"

using vantry::GetWindowNormalRect;
using vantry::PlaceWindowKeepingState;
using vantry::PutBackShowState;
using vantry::ReadTrustedPlacement;
using vantry::ReadWindowBeforeMove;
using vantry::ShowStateOfPlacement;
using vantry::ShowStateOfStyle;
using vantry::WindowBeforeMove;

namespace {

using vantry::CountingWindowServices;
using vantry::FakeDesktop;
using vantry::MakeRect;
using vantry::WindowCall;
using vantry::WindowSetup;
using vantry::WorkspaceCoordinates;

// The right monitor starts where the primary ends, at x 1024, and is 800 by 600, so it is shorter
// than the 1024 by 768 primary.
const RECT kPrimary = MakeRect(0, 0, 1024, 768);
const RECT kRight = MakeRect(1024, 0, 1824, 600);
// Both are 800 by 600; kOnRight is kOnPrimary shifted 1024 to the right (1124 - 100), so a move
// between them changes only the position.
const RECT kOnPrimary = MakeRect(100, 50, 900, 650);
const RECT kOnRight = MakeRect(1124, 50, 1924, 650);

class PlacementTest : public ::testing::Test {
 protected:
  // Every fixture test starts with both monitors attached, primary first.
  PlacementTest() { desktop_.AddAttachedMonitors({kPrimary, kRight}); }

  // The window's restore rectangle is always kOnPrimary, whatever state it is put in, so tests can
  // compare normalRect against that constant.
  HWND AddWindowInState(int state) {
    WindowSetup setup;
    setup.title = "window";
    setup.normalRect = kOnPrimary;
    setup.state = state;
    const HWND hwnd = desktop_.AddWindow(setup);
    // Members of the placement that must be written back as they were read.
    desktop_.Window(hwnd).placementFlags = 2;
    desktop_.Window(hwnd).minPosition = POINT{-32000, -32000};
    desktop_.Window(hwnd).maxPosition = POINT{-4, -4};
    return hwnd;
  }

  // The flags and the minimized and maximized positions match those AddWindowInState sets, so a
  // helper that writes a placement back must leave them as it read them; only showCmd and the
  // restore rectangle vary. Length 44 is the size of WINDOWPLACEMENT: three UINTs, two POINTs and
  // a RECT.
  WINDOWPLACEMENT ExpectedPlacement(UINT showCmd, const RECT& normal) const {
    WINDOWPLACEMENT placement{};
    placement.length = 44;
    placement.flags = 2;
    placement.showCmd = showCmd;
    placement.ptMinPosition = POINT{-32000, -32000};
    placement.ptMaxPosition = POINT{-4, -4};
    placement.rcNormalPosition = normal;
    return placement;
  }

  // The coordinates of the desktop's monitors as they stand now.
  WorkspaceCoordinates Coords() { return WorkspaceCoordinates(desktop_, desktop_.MonitorRects()); }

  FakeDesktop desktop_;
};

// A maximized window's window rectangle is the whole primary monitor (checked first), so a result
// of kOnPrimary cannot have come from the window rectangle.
TEST_F(PlacementTest, GetWindowNormalRect_GivesTheRestoreRectangle_AlsoWhenMaximized) {
  const HWND hwnd = AddWindowInState(SW_SHOWMAXIMIZED);
  ASSERT_EQ(desktop_.Window(hwnd).windowRect, kPrimary);
  RECT rect{};
  GetWindowNormalRect(desktop_, hwnd, &rect);
  EXPECT_EQ(rect, kOnPrimary);
}

// The rectangle starts at (1, 2, 3, 4), so the zero result shows the output is overwritten on
// failure, not left as it was.
TEST_F(PlacementTest, GetWindowNormalRect_GivesTheZeroRect_WhenTheWindowIsGone) {
  const HWND hwnd = AddWindowInState(SW_SHOWNORMAL);
  desktop_.RemoveWindow(hwnd);
  RECT rect = MakeRect(1, 2, 3, 4);
  GetWindowNormalRect(desktop_, hwnd, &rect);
  EXPECT_EQ(rect, MakeRect(0, 0, 0, 0));
}

// Each state gets a fresh window; the restore rectangle must come back intact whether or not the
// window currently stands at it.
TEST_F(PlacementTest, ReadTrustedPlacement_TrustsAWindowsPlacement_InEveryState) {
  for (int state : {SW_SHOWNORMAL, SW_SHOWMAXIMIZED, SW_SHOWMINIMIZED}) {
    const HWND hwnd = AddWindowInState(state);
    WINDOWPLACEMENT placement{};
    EXPECT_TRUE(ReadTrustedPlacement(desktop_, hwnd, &placement)) << state;
    EXPECT_EQ(placement.rcNormalPosition, kOnPrimary) << state;
  }
}

// With the Wine flag, only the maximized and minimized windows' placements are rejected; a window
// shown normally is still trusted.
TEST_F(PlacementTest, ReadTrustedPlacement_DistrustsAWindowRectReportedAsRestoreRect) {
  WindowSetup setup;
  setup.normalRect = kOnPrimary;
  setup.placementOfOtherProcessUnderWine = true;
  for (int state : {SW_SHOWMAXIMIZED, SW_SHOWMINIMIZED}) {
    setup.state = state;
    WINDOWPLACEMENT placement{};
    EXPECT_FALSE(ReadTrustedPlacement(desktop_, desktop_.AddWindow(setup), &placement)) << state;
  }
  // A normal window stands at its restore rectangle: nothing to distrust.
  setup.state = SW_SHOWNORMAL;
  WINDOWPLACEMENT placement{};
  EXPECT_TRUE(ReadTrustedPlacement(desktop_, desktop_.AddWindow(setup), &placement));
  EXPECT_EQ(placement.rcNormalPosition, kOnPrimary);
}

// The untrusted minimized window is shown without activation to read its restore rectangle, which
// sets shownNormally; PutBackShowState then minimizes it again without activation. The two show
// calls are the only calls the fake records, in that order.
TEST_F(PlacementTest, ReadWindowBeforeMove_ShowsAnUntrustedWindowNormally_ToReadItsRestoreRect) {
  WindowSetup setup;
  setup.normalRect = kOnPrimary;
  setup.state = SW_SHOWMINIMIZED;
  setup.placementOfOtherProcessUnderWine = true;
  const HWND hwnd = desktop_.AddWindow(setup);

  const WindowBeforeMove before = ReadWindowBeforeMove(desktop_, hwnd, Coords());

  EXPECT_EQ(before.showCmd, SW_SHOWMINIMIZED);
  EXPECT_EQ(before.normalRect, kOnPrimary);
  EXPECT_TRUE(before.shownNormally);
  PutBackShowState(desktop_, hwnd, before);
  EXPECT_EQ(desktop_.Calls(), (std::vector<WindowCall>{WindowCall::Show(hwnd, SW_SHOWNOACTIVATE),
                                                       WindowCall::Show(hwnd, SW_SHOWMINNOACTIVE)}));
  EXPECT_TRUE(desktop_.Window(hwnd).IsMinimized());
  EXPECT_TRUE(desktop_.Activations().empty());
}

// A trusted window needs no show to be read, so shownNormally stays false and PutBackShowState has
// nothing to undo.
TEST_F(PlacementTest, ReadWindowBeforeMove_LeavesATrustedWindowAsItIs) {
  const HWND hwnd = AddWindowInState(SW_SHOWMAXIMIZED);
  const WindowBeforeMove before = ReadWindowBeforeMove(desktop_, hwnd, Coords());
  EXPECT_EQ(before.showCmd, SW_SHOWMAXIMIZED);
  EXPECT_EQ(before.normalRect, kOnPrimary);
  EXPECT_FALSE(before.shownNormally);
  PutBackShowState(desktop_, hwnd, before);
  EXPECT_TRUE(desktop_.Calls().empty());
}

// Every minimized variant maps to SW_SHOWMINIMIZED; anything else that is not maximized, including
// SW_HIDE, SW_RESTORE and the out-of-range 0xFFFFFFFF, counts as normal.
TEST(ShowStateOfPlacement, MapsEveryReportedStateToNormalMaximizedOrMinimized) {
  const struct {
    UINT showCmd;
    int expected;
  } cases[] = {
      {SW_SHOWNORMAL, SW_SHOWNORMAL},      {SW_SHOWMAXIMIZED, SW_SHOWMAXIMIZED},
      {SW_SHOWMINIMIZED, SW_SHOWMINIMIZED}, {SW_MINIMIZE, SW_SHOWMINIMIZED},
      {SW_SHOWMINNOACTIVE, SW_SHOWMINIMIZED}, {SW_HIDE, SW_SHOWNORMAL},
      {9 /* SW_RESTORE */, SW_SHOWNORMAL},  {0xFFFFFFFFu, SW_SHOWNORMAL},
  };
  for (const auto& c : cases) {
    WINDOWPLACEMENT placement{};
    placement.showCmd = c.showCmd;
    EXPECT_EQ(ShowStateOfPlacement(placement), c.expected) << c.showCmd;
  }
}

// On a hotkey's path every call to another process's window counts: a normal
// window's style and rectangle tell all there is to know, without its
// placement; a maximized or minimized one needs its placement, and its window
// rectangle besides, to tell whether to trust it.
TEST_F(PlacementTest, ReadWindowBeforeMove_ReadsAsLittleAsTheStateNeeds) {
  using Calls = std::map<std::string, int>;
  // The expected counts per read name; the map is compared whole, so any extra kind of read, or a
  // second call of one, fails the case. Maximized and minimized differ from normal only by one
  // GetWindowPlacement.
  const struct {
    int state;
    Calls calls;
  } cases[] = {{SW_SHOWNORMAL, Calls{{"GetWindowLong", 1}, {"GetWindowRect", 1}}},
               {SW_SHOWMAXIMIZED, Calls{{"GetWindowLong", 1}, {"GetWindowPlacement", 1}, {"GetWindowRect", 1}}},
               {SW_SHOWMINIMIZED, Calls{{"GetWindowLong", 1}, {"GetWindowPlacement", 1}, {"GetWindowRect", 1}}}};
  for (const auto& c : cases) {
    const HWND hwnd = AddWindowInState(c.state);
    // A new counter per case, so counts from earlier windows do not add up.
    CountingWindowServices counted(desktop_);
    // Coords reads through desktop_, not through the counter, so its monitor queries stay out of
    // the counts.
    const WorkspaceCoordinates coords = Coords();
    const WindowBeforeMove before = ReadWindowBeforeMove(counted, hwnd, coords);
    EXPECT_EQ(before.showCmd, c.state);
    EXPECT_EQ(before.normalRect, kOnPrimary) << c.state;
    EXPECT_EQ(counted.calls(), c.calls) << c.state;
  }
}

// The window is removed while maximized, yet the result is a normal window at the zero rectangle,
// and nothing is written to the desktop.
TEST_F(PlacementTest, ReadWindowBeforeMove_OfAWindowThatIsGone_IsANormalWindowAtTheZeroRect) {
  const HWND hwnd = AddWindowInState(SW_SHOWMAXIMIZED);
  desktop_.RemoveWindow(hwnd);
  const WindowBeforeMove before = ReadWindowBeforeMove(desktop_, hwnd, Coords());
  EXPECT_EQ(before.showCmd, SW_SHOWNORMAL);
  EXPECT_EQ(before.normalRect, MakeRect(0, 0, 0, 0));
  EXPECT_FALSE(before.shownNormally);
  EXPECT_TRUE(desktop_.Calls().empty());
}

// The single move gives kOnRight as position and size: 1924 - 1124 = 800 wide and 650 - 50 = 600
// high.
TEST_F(PlacementTest, NormalWindow_IsMovedOnce) {
  const HWND hwnd = AddWindowInState(SW_SHOWNORMAL);
  PlaceWindowKeepingState(desktop_, hwnd, kOnRight, SW_SHOWNORMAL, Coords());
  EXPECT_EQ(desktop_.Calls(), (std::vector<WindowCall>{WindowCall::Move(hwnd, 1124, 50, 800, 600, true)}));
  EXPECT_EQ(desktop_.Window(hwnd).windowRect, kOnRight);
  EXPECT_EQ(desktop_.Window(hwnd).ShowState(), SW_SHOWNORMAL);
}

// No show command maximizes without activating: minimized without activating
// with WPF_RESTORETOMAXIMIZED, then restored without activating, the window
// is maximized by the system over the target's work area, never sized to the
// monitor; the foreground window stays in front.
TEST_F(PlacementTest, MaximizedWindow_EndsMaximizedOverTheTargetsWorkArea_ActivatingNothing) {
  // The right work area is 30 pixels shorter than the right monitor (570 against 600), so a window
  // sized to the monitor would fail the window-rectangle check below.
  const RECT rightWork = MakeRect(1024, 0, 1824, 570);
  desktop_.SetMonitorWorkArea(kRight, rightWork);
  // The front window is made foreground after the target is added, so any activation of the target
  // would show up in Foreground and Activations.
  const HWND front = desktop_.AddWindow("front", MakeRect(10, 10, 100, 100));
  const HWND hwnd = AddWindowInState(SW_SHOWMAXIMIZED);
  desktop_.SetForeground(front);
  // The placement is written minimized without activation and with kOnRight as restore rectangle;
  // flags 2 is WPF_RESTORETOMAXIMIZED, kept from AddWindowInState, which is what makes the later
  // show end maximized.
  WINDOWPLACEMENT minimizedFirst = ExpectedPlacement(SW_SHOWMINNOACTIVE, kOnRight);

  PlaceWindowKeepingState(desktop_, hwnd, kOnRight, SW_SHOWMAXIMIZED, Coords());

  EXPECT_EQ(desktop_.Calls(), (std::vector<WindowCall>{
                                  WindowCall::Place(hwnd, minimizedFirst),
                                  WindowCall::Show(hwnd, SW_SHOWNOACTIVATE),
                              }));
  EXPECT_TRUE(desktop_.Window(hwnd).IsMaximized());
  EXPECT_EQ(desktop_.Window(hwnd).normalRect, kOnRight);
  EXPECT_EQ(desktop_.Window(hwnd).windowRect, rightWork);
  EXPECT_EQ(desktop_.Foreground(), front);
  EXPECT_TRUE(desktop_.Activations().empty());
}

// One placement, no activation, the flags kept: a window minimized from
// maximized is still restored maximized, now over the target.
TEST_F(PlacementTest, MinimizedWindow_EndsMinimizedWithTheNewRestoreRectangle_KeepingRestoreToMaximized) {
  // A minimized window takes exactly one placement write and no show call.
  const HWND hwnd = AddWindowInState(SW_SHOWMINIMIZED);
  PlaceWindowKeepingState(desktop_, hwnd, kOnRight, SW_SHOWMINIMIZED, Coords());
  EXPECT_EQ(desktop_.Calls(),
            (std::vector<WindowCall>{WindowCall::Place(hwnd, ExpectedPlacement(SW_SHOWMINNOACTIVE, kOnRight))}));
  EXPECT_TRUE(desktop_.Window(hwnd).IsMinimized());
  EXPECT_EQ(desktop_.Window(hwnd).normalRect, kOnRight);
  EXPECT_TRUE(desktop_.Activations().empty());
  // Restoring afterwards shows that the kept restore-to-maximized flag survived the write: the
  // window ends maximized on the right monitor rather than normal at kOnRight.
  desktop_.ShowWindow(hwnd, SW_RESTORE);
  EXPECT_TRUE(desktop_.Window(hwnd).IsMaximized());
  EXPECT_EQ(desktop_.Window(hwnd).windowRect, kRight);
}

// Where the system refuses the placement (Wine, for another process's
// window), a window going back is shown, moved and put into its state with
// show commands that activate nothing: the user's window stays in front. A
// piled window the user maximized meanwhile goes back normal.
TEST_F(PlacementTest, RefusedPlacement_NormalOrMinimizedWindowGoesBack_ActivatingNothing) {
  const struct {
    const char* name;
    int stateNow;
    int showCmd;
  } cases[] = {
      {"maximized meanwhile, back normal", SW_SHOWMAXIMIZED, SW_SHOWNORMAL},
      {"minimized, back minimized", SW_SHOWMINIMIZED, SW_SHOWMINIMIZED},
      {"restored meanwhile, back minimized", SW_SHOWNORMAL, SW_SHOWMINIMIZED},
  };
  for (const auto& c : cases) {
    // Each case builds its own desktop, so calls, activations and the foreground from one case
    // cannot leak into the next.
    FakeDesktop desktop;
    desktop.AddAttachedMonitors({kPrimary, kRight});
    const HWND front = desktop.AddWindow("front", MakeRect(10, 10, 100, 100));
    WindowSetup setup;
    setup.normalRect = kOnPrimary;
    setup.state = c.stateNow;
    setup.placementOfOtherProcessUnderWine = true;
    const HWND hwnd = desktop.AddWindow(setup);
    desktop.SetForeground(front);

    PlaceWindowKeepingState(desktop, hwnd, kOnRight, c.showCmd,
                            WorkspaceCoordinates(desktop, desktop.MonitorRects()), false);

    EXPECT_TRUE(desktop.Activations().empty()) << c.name;
    EXPECT_EQ(desktop.Foreground(), front) << c.name;
    EXPECT_EQ(desktop.Window(hwnd).ShowState(), c.showCmd) << c.name;
    EXPECT_EQ(desktop.Window(hwnd).normalRect, kOnRight) << c.name;
  }
}

// When both state bits are set, maximized wins; a style with neither, such as WS_VISIBLE alone,
// counts as normal.
TEST(ShowStateOfStyle, BothStateBits_CountAsMaximized) {
  EXPECT_EQ(ShowStateOfStyle(WS_MAXIMIZE | WS_MINIMIZE), SW_SHOWMAXIMIZED);
  EXPECT_EQ(ShowStateOfStyle(WS_MINIMIZE), SW_SHOWMINIMIZED);
  EXPECT_EQ(ShowStateOfStyle(WS_VISIBLE), SW_SHOWNORMAL);
}

}  // namespace
