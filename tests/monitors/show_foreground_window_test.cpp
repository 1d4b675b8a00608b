// Changing a window's show state through its placement.
#include "monitors/placement.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/fakes/fake_desktop.h"

using vantry::ShowForegroundWindow;

namespace vantry {
namespace {

// One table row: boxes are the box style bits added to WS_VISIBLE, and writesPlacement says
// whether one call or none must be recorded.
struct ShowCase {
  const char* name;
  LONG boxes;
  int initialState;
  int showCmd;
  int expectedState;
  bool writesPlacement;
};

class ShowForegroundWindowTest : public ::testing::TestWithParam<ShowCase> {};

// A requested minimize or maximize without its box leaves the state as it was and writes nothing;
// a restore needs no box, as RestoreWithoutBoxes shows.
TEST_P(ShowForegroundWindowTest, ChangesOnlyTheShowState_WhenTheWindowHasTheBox) {
  const ShowCase& c = GetParam();
  FakeDesktop desktop;
  desktop.AddAttachedMonitors({MakeRect(0, 0, 1024, 768)});
  WindowSetup setup;
  setup.title = "w";
  setup.normalRect = MakeRect(100, 50, 500, 350);
  setup.style = WS_VISIBLE | c.boxes;
  setup.state = c.initialState;
  HWND hwnd = desktop.AddWindow(setup);
  // Snapshot taken before the call, so the restore rectangle and the minimized and maximized
  // positions can be checked unchanged afterwards.
  const WINDOWPLACEMENT before = desktop.PlacementOf(hwnd);

  ShowForegroundWindow(desktop, hwnd, c.showCmd);

  EXPECT_EQ(desktop.Window(hwnd).ShowState(), c.expectedState);
  WINDOWPLACEMENT after = desktop.PlacementOf(hwnd);
  EXPECT_EQ(after.rcNormalPosition, before.rcNormalPosition);
  EXPECT_EQ(after.ptMinPosition, before.ptMinPosition);
  EXPECT_EQ(after.ptMaxPosition, before.ptMaxPosition);
  EXPECT_EQ(desktop.Calls().size(), c.writesPlacement ? 1u : 0u);
}

constexpr LONG kBoth = WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
INSTANTIATE_TEST_SUITE_P(
    Table, ShowForegroundWindowTest,
    ::testing::Values(
        ShowCase{"Minimize", kBoth, SW_SHOWNORMAL, SW_SHOWMINIMIZED, SW_SHOWMINIMIZED, true},
        ShowCase{"MinimizeWithoutBox", WS_MAXIMIZEBOX, SW_SHOWNORMAL, SW_SHOWMINIMIZED, SW_SHOWNORMAL, false},
        ShowCase{"Maximize", kBoth, SW_SHOWNORMAL, SW_SHOWMAXIMIZED, SW_SHOWMAXIMIZED, true},
        ShowCase{"MaximizeWithoutBox", WS_MINIMIZEBOX, SW_SHOWNORMAL, SW_SHOWMAXIMIZED, SW_SHOWNORMAL, false},
        ShowCase{"MaximizeMinimized", kBoth, SW_SHOWMINIMIZED, SW_SHOWMAXIMIZED, SW_SHOWMAXIMIZED, true},
        ShowCase{"RestoreWithoutBoxes", 0, SW_SHOWMAXIMIZED, SW_SHOWNORMAL, SW_SHOWNORMAL, true},
        ShowCase{"RestoreMinimized", kBoth, SW_SHOWMINIMIZED, SW_SHOWNORMAL, SW_SHOWNORMAL, true}),
    [](const ::testing::TestParamInfo<ShowCase>& info) { return std::string(info.param.name); });

// A desktop that applies a placement's positions but keeps the show state,
// as Wine does for the windows of other processes.
class PlacementKeepsShowState : public FakeDesktop {
 public:
  // The written placement carries the window's current show state instead of the requested one, so
  // the write moves the window but never changes its state.
  bool SetWindowPlacement(HWND hwnd, const WINDOWPLACEMENT& placement) override {
    WINDOWPLACEMENT kept = placement;
    kept.showCmd = static_cast<UINT>(Window(hwnd).ShowState());
    return FakeDesktop::SetWindowPlacement(hwnd, kept);
  }
};

TEST(ShowForegroundWindow, ShowsTheWindowDirectly_WhenThePlacementKeepsItsState) {
  for (int showCmd : {SW_SHOWMINIMIZED, SW_SHOWMAXIMIZED, SW_SHOWNORMAL}) {
    PlacementKeepsShowState desktop;
    desktop.AddAttachedMonitors({MakeRect(0, 0, 1024, 768)});
    WindowSetup setup;
    setup.title = "w";
    setup.normalRect = MakeRect(100, 50, 500, 350);
    // The window starts in a state other than the target: maximized when normal is asked, normal
    // otherwise.
    setup.state = showCmd == SW_SHOWNORMAL ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL;
    HWND hwnd = desktop.AddWindow(setup);

    ShowForegroundWindow(desktop, hwnd, showCmd);

    EXPECT_EQ(desktop.Window(hwnd).ShowState(), showCmd);
    // Exactly two calls are recorded, the second a direct show with the requested command, since
    // the placement write alone left the state unchanged.
    ASSERT_EQ(desktop.Calls().size(), 2u);
    EXPECT_EQ(desktop.Calls()[1], WindowCall::Show(hwnd, showCmd));
  }
}

// Wine, for another process's window: the placement reports the window
// rectangle as the restore rectangle and cannot be set. The window is shown in
// its new state directly, and its restore rectangle is kept.
TEST(ShowForegroundWindow, ShowsAnUntrustedWindowDirectly_KeepingItsRestoreRect) {
  const struct {
    int from;
    int to;
  } cases[] = {{SW_SHOWMAXIMIZED, SW_SHOWNORMAL},    {SW_SHOWMAXIMIZED, SW_SHOWMINIMIZED},
               {SW_SHOWMINIMIZED, SW_SHOWNORMAL},    {SW_SHOWMINIMIZED, SW_SHOWMAXIMIZED},
               {SW_SHOWNORMAL, SW_SHOWMAXIMIZED}};
  // A fresh desktop per transition keeps each case's recorded calls separate.
  for (const auto& c : cases) {
    FakeDesktop desktop;
    desktop.AddAttachedMonitors({MakeRect(0, 0, 1024, 768)});
    WindowSetup setup;
    setup.normalRect = MakeRect(100, 50, 500, 350);
    setup.state = c.from;
    setup.placementOfOtherProcessUnderWine = true;
    HWND hwnd = desktop.AddWindow(setup);

    ShowForegroundWindow(desktop, hwnd, c.to);

    EXPECT_EQ(desktop.Window(hwnd).ShowState(), c.to) << c.from << " -> " << c.to;
    EXPECT_EQ(desktop.Window(hwnd).normalRect, MakeRect(100, 50, 500, 350)) << c.from << " -> " << c.to;
    // Whatever came before, the last recorded call is the direct show, and the restore rectangle
    // stays at its setup value.
    EXPECT_EQ(desktop.Calls().back(), WindowCall::Show(hwnd, c.to));
  }
}

// The window is removed before the call, so its placement cannot be read and no call is recorded.
TEST(ShowForegroundWindow, WritesNothing_WhenThePlacementCannotBeRead) {
  FakeDesktop desktop;
  HWND gone = desktop.AddWindow("gone", MakeRect(0, 0, 10, 10));
  desktop.RemoveWindow(gone);
  ShowForegroundWindow(desktop, gone, SW_SHOWNORMAL);
  EXPECT_TRUE(desktop.Calls().empty());
}

}  // namespace
}  // namespace vantry
