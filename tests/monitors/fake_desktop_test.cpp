// The fake desktop's simulation, which the unit tests of the moving and
// show-state commands rely on.
#include "tests/fakes/fake_desktop.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using vantry::FakeDesktop;
using vantry::MakeRect;
using vantry::WindowCall;
using vantry::WindowSetup;

// Two monitors side by side, 1024x768 at the origin and 800x600 to its right. The window w lies
// wholly on the right one, and every test in the fixture starts from it.
class FakeDesktopTest : public ::testing::Test {
 protected:
  FakeDesktopTest() {
    desktop_.AddAttachedMonitors({MakeRect(0, 0, 1024, 768), MakeRect(1024, 0, 1824, 600)});
    hwnd_ = desktop_.AddWindow("w", MakeRect(1100, 10, 1300, 210));
  }
  FakeDesktop desktop_;
  HWND hwnd_ = nullptr;
};

TEST_F(FakeDesktopTest, ShowWindow_MaximizesOverTheWindowsMonitor_AndRestores) {
  // With no work area set, maximizing fills the right monitor's full rectangle. SW_SHOWNORMAL then
  // clears both state bits and brings back the rectangle from before.
  desktop_.ShowWindow(hwnd_, SW_SHOWMAXIMIZED);
  EXPECT_EQ(desktop_.ReadWindowLong(hwnd_, GWL_STYLE) & WS_MAXIMIZE, WS_MAXIMIZE);
  RECT rect{};
  ASSERT_TRUE(desktop_.GetWindowRect(hwnd_, &rect));
  EXPECT_EQ(rect, MakeRect(1024, 0, 1824, 600));
  desktop_.ShowWindow(hwnd_, SW_SHOWNORMAL);
  EXPECT_EQ(desktop_.ReadWindowLong(hwnd_, GWL_STYLE) & (WS_MAXIMIZE | WS_MINIMIZE), 0);
  ASSERT_TRUE(desktop_.GetWindowRect(hwnd_, &rect));
  EXPECT_EQ(rect, MakeRect(1100, 10, 1300, 210));
}

TEST_F(FakeDesktopTest, MoveWindow_ChangesTheNormalRect_OnlyInTheNormalState) {
  // MoveWindow takes x, y, width and height, so 5, 6, 100, 50 gives the rectangle 5,6,105,56. Once
  // the window is minimized, a move leaves both the normal rectangle and the minimized showCmd
  // unchanged.
  desktop_.MoveWindow(hwnd_, 5, 6, 100, 50, true);
  EXPECT_EQ(desktop_.PlacementOf(hwnd_).rcNormalPosition, MakeRect(5, 6, 105, 56));
  desktop_.ShowWindow(hwnd_, SW_SHOWMINIMIZED);
  desktop_.MoveWindow(hwnd_, 500, 6, 100, 50, true);
  EXPECT_EQ(desktop_.PlacementOf(hwnd_).rcNormalPosition, MakeRect(5, 6, 105, 56));
  EXPECT_EQ(desktop_.PlacementOf(hwnd_).showCmd, static_cast<UINT>(SW_SHOWMINIMIZED));
}

TEST_F(FakeDesktopTest, SetWindowPlacement_AppliesRestoreRectAndShowState) {
  WINDOWPLACEMENT placement{};
  // 44 is sizeof(WINDOWPLACEMENT). The fake refuses placement calls without it, as
  // PlacementCalls_FailWithoutTheLength shows.
  placement.length = 44;
  ASSERT_TRUE(desktop_.GetWindowPlacement(hwnd_, &placement));
  placement.rcNormalPosition = MakeRect(10, 10, 50, 50);
  placement.showCmd = SW_SHOWMAXIMIZED;
  ASSERT_TRUE(desktop_.SetWindowPlacement(hwnd_, placement));
  // The normal rectangle 10,10,50,50 lies on monitor 0, so maximizing covers monitor 0, while
  // normalRect keeps the rectangle that was given.
  EXPECT_TRUE(desktop_.Window(hwnd_).IsMaximized());
  EXPECT_EQ(desktop_.Window(hwnd_).windowRect, MakeRect(0, 0, 1024, 768));
  EXPECT_EQ(desktop_.Window(hwnd_).normalRect, MakeRect(10, 10, 50, 50));
}

TEST_F(FakeDesktopTest, PlacementCalls_FailWithoutTheLength) {
  WINDOWPLACEMENT placement{};
  // A zero length makes the get fail, and a set with length 0 fails without applying its show
  // state.
  EXPECT_FALSE(desktop_.GetWindowPlacement(hwnd_, &placement));
  placement = desktop_.PlacementOf(hwnd_);
  placement.length = 0;
  placement.showCmd = SW_SHOWMINIMIZED;
  EXPECT_FALSE(desktop_.SetWindowPlacement(hwnd_, placement));
  EXPECT_FALSE(desktop_.Window(hwnd_).IsMinimized());
}

TEST_F(FakeDesktopTest, CallsOnARemovedWindow_FailButAreLogged) {
  // Removing the foreground window clears the foreground. Of the calls made afterwards only the
  // move is logged, and it is logged even though it failed; the queries answer false or 0.
  desktop_.SetForeground(hwnd_);
  desktop_.RemoveWindow(hwnd_);
  EXPECT_EQ(desktop_.GetForegroundWindow(), nullptr);
  EXPECT_FALSE(desktop_.MoveWindow(hwnd_, 1, 2, 3, 4, true));
  EXPECT_FALSE(desktop_.IsWindowVisible(hwnd_));
  EXPECT_EQ(desktop_.ReadWindowLong(hwnd_, GWL_STYLE), 0);
  EXPECT_EQ(desktop_.Calls(), (std::vector<WindowCall>{WindowCall::Move(hwnd_, 1, 2, 3, 4, true)}));
}

TEST_F(FakeDesktopTest, EnumWindows_FollowsTheZOrder_AndStopsWhenAsked) {
  // Windows are listed in the order they were added, hwnd_ first. The callback returns false at
  // second, so third is never visited.
  const HWND second = desktop_.AddWindow("second", MakeRect(0, 0, 10, 10));
  desktop_.AddWindow("third", MakeRect(0, 0, 10, 10));
  std::vector<HWND> seen;
  desktop_.EnumWindows([&](HWND hwnd) {
    seen.push_back(hwnd);
    return hwnd != second;
  });
  EXPECT_EQ(seen, (std::vector<HWND>{hwnd_, second}));
}

// The work area is the monitor's unless set, keeps its margins when a display
// change moves the monitor, and is found for any rectangle by the monitor
// that holds most of it; a pulled monitor leaves the enumeration.
TEST(FakeDesktopMonitorsTest, WorkAreaAndRemovedMonitor_BehaveAsTheSystemsDo) {
  FakeDesktop desktop;
  desktop.AddAttachedMonitors({MakeRect(0, 0, 1024, 768), MakeRect(1024, 0, 1824, 600)});
  RECT work{};
  // The rectangle 1100,10,1200,110 lies on the right monitor, which has no work area of its own,
  // so its full rectangle is returned.
  ASSERT_TRUE(desktop.GetMonitorWorkArea(MakeRect(1100, 10, 1200, 110), &work));
  EXPECT_EQ(work, MakeRect(1024, 0, 1824, 600));
  desktop.SetMonitorWorkArea(MakeRect(0, 0, 1024, 768), MakeRect(0, 30, 1024, 768));
  // The rectangle 900..1100 has 124 columns on monitor 0 and 76 on monitor 1, so monitor 0's work
  // area, with its 30-pixel top margin, is the answer.
  ASSERT_TRUE(desktop.GetMonitorWorkArea(MakeRect(900, 10, 1100, 110), &work));  // most of it on monitor 0
  EXPECT_EQ(work, MakeRect(0, 30, 1024, 768));

  // Only the width and height fields are marked, so DISPLAY1 becomes 800x600 at the same origin.
  // Its work area keeps the 30-pixel top margin: 0,30,800,600.
  DEVMODEA moved = FakeDesktop::MakeMode(1024, 768, 32, 60, 0, 0);
  moved.dmFields = DM_PELSWIDTH | DM_PELSHEIGHT;
  moved.dmPelsWidth = 800;
  moved.dmPelsHeight = 600;
  ASSERT_EQ(desktop.ChangeDisplayMode("\\\\.\\DISPLAY1", &moved, 0), DISP_CHANGE_SUCCESSFUL);
  ASSERT_TRUE(desktop.GetMonitorWorkArea(MakeRect(0, 0, 800, 600), &work));
  EXPECT_EQ(work, MakeRect(0, 30, 800, 600));

  // After DISPLAY2 is pulled, only the resized primary is enumerated, and the second display
  // device loses its attached-to-desktop flag.
  desktop.RemoveMonitor("\\\\.\\DISPLAY2");
  EXPECT_EQ(desktop.MonitorRects(), (std::vector<RECT>{MakeRect(0, 0, 800, 600)}));
  EXPECT_EQ(desktop.DisplayDevice(1).device.StateFlags & DISPLAY_DEVICE_ATTACHED_TO_DESKTOP, 0u);
}

// Class names come from the window's setup; a removed window has none.
TEST(FakeDesktopMonitorsTest, GetWindowClassName_GivesTheSetupsClass) {
  FakeDesktop desktop;
  WindowSetup setup;
  setup.className = "Shell_TrayWnd";
  const HWND hwnd = desktop.AddWindow(setup);
  EXPECT_EQ(desktop.GetWindowClassName(hwnd), "Shell_TrayWnd");
  desktop.RemoveWindow(hwnd);
  // Once the window is removed, its class name is the empty string.
  EXPECT_EQ(desktop.GetWindowClassName(hwnd), "");
}

TEST_F(FakeDesktopTest, DisplayQueries_RequireTheRecordSizes) {
  DISPLAY_DEVICEA device{};
  EXPECT_FALSE(desktop_.GetDisplayDevice(0, &device));
  // 424 is sizeof(DISPLAY_DEVICEA), and 156 below is sizeof(DEVMODEA). Both queries fail until
  // these sizes are set. Index 2 lies past the two devices and DISPLAY7 is unknown, so both fail;
  // the registry settings are answered as well as the current ones.
  device.cb = 424;
  EXPECT_TRUE(desktop_.GetDisplayDevice(1, &device));
  EXPECT_STREQ(device.DeviceName, "\\\\.\\DISPLAY2");
  EXPECT_FALSE(desktop_.GetDisplayDevice(2, &device));
  DEVMODEA mode{};
  EXPECT_FALSE(desktop_.GetDisplayMode("\\\\.\\DISPLAY2", ENUM_CURRENT_SETTINGS, &mode));
  mode.dmSize = 156;
  ASSERT_TRUE(desktop_.GetDisplayMode("\\\\.\\DISPLAY2", ENUM_CURRENT_SETTINGS, &mode));
  EXPECT_EQ(mode.dmPelsWidth, 800u);
  EXPECT_TRUE(desktop_.GetDisplayMode("\\\\.\\DISPLAY2", ENUM_REGISTRY_SETTINGS, &mode));
  EXPECT_FALSE(desktop_.GetDisplayMode("\\\\.\\DISPLAY7", ENUM_CURRENT_SETTINGS, &mode));
}

// With a taskbar at the top of the left monitor and at the left of the
// right one, the placement speaks workspace coordinates, each rectangle
// offset by the bars of the monitor that holds it; a tool window's speaks
// screen coordinates. A maximized window covers its monitor's work area.
TEST(FakeDesktopWorkspaceTest, PlacementInWorkspaceCoordinates_MaximizedOntoTheWorkArea) {
  // The left monitor's taskbar takes 40 pixels at its top; the right monitor's takes 60 pixels at
  // its left (1084 - 1024).
  FakeDesktop desktop;
  desktop.AddAttachedMonitors({MakeRect(0, 0, 1024, 768), MakeRect(1024, 0, 1824, 600)});
  desktop.SetMonitorWorkArea(MakeRect(0, 0, 1024, 768), MakeRect(0, 40, 1024, 768));
  desktop.SetMonitorWorkArea(MakeRect(1024, 0, 1824, 600), MakeRect(1084, 0, 1824, 600));
  const HWND left = desktop.AddWindow("left", MakeRect(100, 100, 500, 400));
  const HWND right = desktop.AddWindow("right", MakeRect(1200, 100, 1500, 400));
  WindowSetup tool;
  tool.normalRect = MakeRect(100, 100, 500, 400);
  tool.exStyle = WS_EX_TOOLWINDOW;
  const HWND toolWindow = desktop.AddWindow(tool);

  WINDOWPLACEMENT placement{};
  placement.length = 44;
  ASSERT_TRUE(desktop.GetWindowPlacement(left, &placement));
  // Workspace coordinates subtract the bars of the window's monitor. The left window's top moves
  // from 100 to 60, and the right window's left from 1200 to 1140. The tool window keeps its
  // screen rectangle.
  EXPECT_EQ(placement.rcNormalPosition, MakeRect(100, 60, 500, 360));
  ASSERT_TRUE(desktop.GetWindowPlacement(right, &placement));
  EXPECT_EQ(placement.rcNormalPosition, MakeRect(1140, 100, 1440, 400));
  ASSERT_TRUE(desktop.GetWindowPlacement(toolWindow, &placement));
  EXPECT_EQ(placement.rcNormalPosition, MakeRect(100, 100, 500, 400));

  // Taken back: the right window onto the left monitor, maximized.
  ASSERT_TRUE(desktop.GetWindowPlacement(right, &placement));
  // Read as workspace coordinates, 200,200,600,500 falls on the left monitor, so 40 is added back
  // to get 200,240,600,540 on screen. Maximizing fills that monitor's work area, 0,40,1024,768.
  placement.rcNormalPosition = MakeRect(200, 200, 600, 500);
  placement.showCmd = SW_SHOWMAXIMIZED;
  ASSERT_TRUE(desktop.SetWindowPlacement(right, placement));
  EXPECT_EQ(desktop.Window(right).normalRect, MakeRect(200, 240, 600, 540));
  EXPECT_EQ(desktop.Window(right).windowRect, MakeRect(0, 40, 1024, 768));
}

// Which show commands activate, as the ShowWindow page says of each: the
// window activated becomes the foreground window and the top of the z-order.
struct ActivationCase {
  // The show command under test, and whether the fake should move the activation to the window it
  // is applied to.
  int showCmd;
  bool activates;
};

class FakeDesktopActivationTest : public ::testing::TestWithParam<ActivationCase> {};

TEST_P(FakeDesktopActivationTest, ShowCommandsActivateAsDocumented_ThroughShowWindowAndThePlacement) {
  const ActivationCase& c = GetParam();
  // Each case runs twice, each time on a fresh desktop: once through ShowWindow and once through
  // SetWindowPlacement. The same activation is expected both ways.
  for (const bool throughPlacement : {false, true}) {
    FakeDesktop desktop;
    desktop.AddAttachedMonitors({MakeRect(0, 0, 1024, 768)});
    const HWND front = desktop.AddWindow("front", MakeRect(0, 0, 100, 100));
    const HWND back = desktop.AddWindow("back", MakeRect(100, 100, 300, 300));
    // front starts as the foreground window. An activation therefore shows as back taking both the
    // foreground and the top of the z-order, and as exactly one entry in Activations.
    desktop.SetForeground(front);
    if (throughPlacement) {
      WINDOWPLACEMENT placement = desktop.PlacementOf(back);
      placement.showCmd = static_cast<UINT>(c.showCmd);
      ASSERT_TRUE(desktop.SetWindowPlacement(back, placement));
    } else {
      desktop.ShowWindow(back, c.showCmd);
    }
    EXPECT_EQ(desktop.Foreground(), c.activates ? back : front) << c.showCmd << " placement " << throughPlacement;
    EXPECT_EQ(desktop.ZOrder().front(), c.activates ? back : front) << c.showCmd;
    EXPECT_EQ(desktop.Activations().size(), c.activates ? 1u : 0u) << c.showCmd;
  }
}

// SW_SHOWNOACTIVATE, SW_SHOWMINNOACTIVE and SW_SHOWNA are the only commands in the table expected
// not to activate.
INSTANTIATE_TEST_SUITE_P(Table, FakeDesktopActivationTest,
                         ::testing::Values(ActivationCase{SW_SHOWNORMAL, true}, ActivationCase{SW_SHOWMINIMIZED, true},
                                           ActivationCase{SW_SHOWMAXIMIZED, true},
                                           ActivationCase{SW_SHOWNOACTIVATE, false}, ActivationCase{5, true},
                                           ActivationCase{SW_SHOWMINNOACTIVE, false},
                                           ActivationCase{SW_SHOWNA, false}, ActivationCase{SW_RESTORE, true}));

// Minimizing the foreground window with SW_MINIMIZE activates the next one;
// SW_SHOWMINNOACTIVE leaves the activation where it is. A window minimized
// from maximized comes back maximized, whichever restoring command brings it.
TEST(FakeDesktopMinimizeTest, SwMinimizeActivatesTheNext_AndAWindowMinimizedFromMaximizedRestoresMaximized) {
  FakeDesktop desktop;
  desktop.AddAttachedMonitors({MakeRect(0, 0, 1024, 768)});
  WindowSetup setup;
  setup.normalRect = MakeRect(0, 0, 100, 100);
  // front starts maximized, so minimizing it records WPF_RESTORETOMAXIMIZED. SW_SHOWNOACTIVATE
  // then restores it maximized and clears the flag. The final SW_MINIMIZE moves the foreground to
  // next.
  setup.state = SW_SHOWMAXIMIZED;
  const HWND front = desktop.AddWindow(setup);
  const HWND next = desktop.AddWindow("next", MakeRect(100, 100, 300, 300));
  desktop.SetForeground(front);
  desktop.ShowWindow(front, SW_SHOWMINNOACTIVE);
  EXPECT_EQ(desktop.Foreground(), front);
  EXPECT_EQ(desktop.PlacementOf(front).flags & WPF_RESTORETOMAXIMIZED, WPF_RESTORETOMAXIMIZED);
  desktop.ShowWindow(front, SW_SHOWNOACTIVATE);
  EXPECT_TRUE(desktop.Window(front).IsMaximized());
  EXPECT_EQ(desktop.PlacementOf(front).flags & WPF_RESTORETOMAXIMIZED, 0u);
  desktop.ShowWindow(front, SW_MINIMIZE);
  EXPECT_EQ(desktop.Foreground(), next);
}

}  // namespace
