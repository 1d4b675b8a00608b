// The fake desktop's display settings, which the tests of applying a
// configuration rely on: registry writes, applying them, detaching and
// re-attaching, refusals, the primary's width and the call log.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/displayconfig/config_samples.h"
#include "tests/fakes/fake_desktop.h"

namespace {

using displayconfig_test::Mode;
using vantry::DisplayCall;
using vantry::FakeDesktop;
using vantry::MakeRect;

// DISPLAY1 is device 0 and the primary; DISPLAY2 is device 1.
const char kD1[] = "\\\\.\\DISPLAY1";
const char kD2[] = "\\\\.\\DISPLAY2";

class FakeDisplayTest : public ::testing::Test {
 protected:
  FakeDisplayTest() { desktop_.AddAttachedMonitors({MakeRect(0, 0, 1024, 768), MakeRect(1024, 0, 1824, 600)}); }

  // Reads the stored registry settings rather than the current ones. dmSize is set as the call
  // expects.
  DEVMODEA Registry(const char* device) {
    DEVMODEA mode{};
    mode.dmSize = sizeof mode;
    EXPECT_TRUE(desktop_.GetDisplayMode(device, ENUM_REGISTRY_SETTINGS, &mode));
    return mode;
  }

  FakeDesktop desktop_;
};

TEST_F(FakeDisplayTest, NoResetChange_OnlyWritesTheRegistry_UntilTheChangesAreApplied) {
  DEVMODEA moved{};
  moved.dmSize = sizeof moved;
  moved.dmFields = DM_POSITION;
  moved.dmPosition.x = 2048;
  // With CDS_NORESET the change is only written, and the monitor does not move until the commit.
  EXPECT_EQ(desktop_.ChangeDisplayMode(kD2, &moved, CDS_UPDATEREGISTRY | CDS_NORESET), DISP_CHANGE_SUCCESSFUL);
  EXPECT_EQ(Registry(kD2).dmPosition.x, 2048);
  EXPECT_EQ(Registry(kD2).dmPelsWidth, 800u) << "fields not named keep the registry's values";
  EXPECT_EQ(desktop_.MonitorRects()[1], MakeRect(1024, 0, 1824, 600));

  EXPECT_EQ(desktop_.ApplyDisplayChanges(nullptr, 0), DISP_CHANGE_SUCCESSFUL);
  // The registry width of 800 is kept, so the monitor spans 2048 to 2848.
  EXPECT_EQ(desktop_.MonitorRects()[1], MakeRect(2048, 0, 2848, 600));
}

TEST_F(FakeDisplayTest, ChangeWithoutNoReset_AppliesAtOnce_AndMovesTheMonitor) {
  DEVMODEA mode = Mode(1280, 1024, 0, 0);
  // Without CDS_NORESET the change takes effect at once, and the primary's width follows.
  EXPECT_EQ(desktop_.ChangeDisplayMode(kD1, &mode, CDS_UPDATEREGISTRY | CDS_FULLSCREEN), DISP_CHANGE_SUCCESSFUL);
  EXPECT_EQ(desktop_.MonitorRects()[0], MakeRect(0, 0, 1280, 1024));
  EXPECT_EQ(desktop_.GetPrimaryDisplayWidth(), 1280);
  EXPECT_EQ(Registry(kD1).dmPelsWidth, 1280u);
}

TEST_F(FakeDisplayTest, ZeroModeDetachesANonPrimaryDevice_AndAModeBringsItBack) {
  DEVMODEA detach{};
  detach.dmSize = sizeof detach;
  detach.dmFields = 0x007C0020;
  // The same mode is refused for the primary and accepted for DISPLAY2, which then leaves the
  // desktop.
  EXPECT_EQ(desktop_.ChangeDisplayMode(kD1, &detach, CDS_UPDATEREGISTRY), DISP_CHANGE_FAILED);
  EXPECT_EQ(desktop_.ChangeDisplayMode(kD2, &detach, CDS_UPDATEREGISTRY), DISP_CHANGE_SUCCESSFUL);
  EXPECT_EQ(desktop_.MonitorDevices(), std::vector<std::string>{kD1});
  EXPECT_EQ(desktop_.DisplayDevice(1).device.StateFlags & DISPLAY_DEVICE_ATTACHED_TO_DESKTOP, 0u);
  DEVMODEA current{};
  current.dmSize = sizeof current;
  // A detached device has no current settings.
  EXPECT_FALSE(desktop_.GetDisplayMode(kD2, ENUM_CURRENT_SETTINGS, &current));

  DEVMODEA back = Mode(800, 600, -800, 0);
  // A full mode re-attaches DISPLAY2 at -800, to the left of the primary.
  EXPECT_EQ(desktop_.ChangeDisplayMode(kD2, &back, CDS_UPDATEREGISTRY), DISP_CHANGE_SUCCESSFUL);
  EXPECT_EQ(desktop_.MonitorRects(), (std::vector<RECT>{MakeRect(0, 0, 1024, 768), MakeRect(-800, 0, 0, 600)}));
  EXPECT_NE(desktop_.DisplayDevice(1).device.StateFlags & DISPLAY_DEVICE_ATTACHED_TO_DESKTOP, 0u);
}

TEST_F(FakeDisplayTest, RefusedChanges_ChangeNothingAndReturnTheirCode) {
  // DISPLAY2 is limited to these two modes, so 1600 x 1200 is refused.
  desktop_.DisplayDevice(1).modes = {Mode(800, 600, 0, 0), Mode(640, 480, 0, 0)};
  DEVMODEA unlisted = Mode(1600, 1200, 1024, 0);
  DEVMODEA listed = Mode(640, 480, 1024, 0);
  DEVMODEA position{};
  position.dmSize = sizeof position;
  position.dmFields = DM_POSITION;
  EXPECT_EQ(desktop_.ChangeDisplayMode(kD2, &unlisted, CDS_UPDATEREGISTRY), DISP_CHANGE_BADMODE);
  // An unknown device name is refused as a bad parameter.
  EXPECT_EQ(desktop_.ChangeDisplayMode("\\\\.\\DISPLAY9", &listed, CDS_UPDATEREGISTRY), DISP_CHANGE_BADPARAM);
  // CDS_NORESET without CDS_UPDATEREGISTRY is refused as bad flags.
  EXPECT_EQ(desktop_.ChangeDisplayMode(kD2, &position, CDS_NORESET), DISP_CHANGE_BADFLAGS);
  EXPECT_EQ(desktop_.MonitorRects()[1], MakeRect(1024, 0, 1824, 600));
  EXPECT_EQ(Registry(kD2).dmPelsWidth, 800u);

  // A forced result is returned instead of applying the change.
  desktop_.DisplayDevice(1).refuseChangesWith = DISP_CHANGE_RESTART;
  EXPECT_EQ(desktop_.ChangeDisplayMode(kD2, &listed, CDS_UPDATEREGISTRY), DISP_CHANGE_RESTART);
  desktop_.DisplayDevice(1).refuseChangesWith = DISP_CHANGE_SUCCESSFUL;
  EXPECT_EQ(desktop_.ChangeDisplayMode(kD2, &listed, CDS_UPDATEREGISTRY | CDS_NORESET), DISP_CHANGE_SUCCESSFUL);
  // The commit itself is refused, so the change written with CDS_NORESET never moves the monitor.
  desktop_.RefuseCommitWith(DISP_CHANGE_FAILED);
  EXPECT_EQ(desktop_.ApplyDisplayChanges(nullptr, 0), DISP_CHANGE_FAILED);
  EXPECT_EQ(desktop_.MonitorRects()[1], MakeRect(1024, 0, 1824, 600));
}

bool IsPrimary(FakeDesktop& desktop, int device) {
  return (desktop.DisplayDevice(device).device.StateFlags & DISPLAY_DEVICE_PRIMARY_DEVICE) != 0;
}

// CDS_SET_PRIMARY as documented: with CDS_NORESET it waits for the commit,
// together with everything else written; the primary it replaces may then
// leave the desktop, and until then it may not.
TEST_F(FakeDisplayTest, SetPrimary_TakesEffectWithTheCommit_AndFreesTheOldPrimaryToLeave) {
  DEVMODEA detach{};
  detach.dmSize = sizeof detach;
  detach.dmFields = 0x007C0020;
  EXPECT_EQ(desktop_.ChangeDisplayMode(kD1, &detach, CDS_UPDATEREGISTRY | CDS_NORESET), DISP_CHANGE_FAILED)
      << "the primary cannot leave";
  DEVMODEA origin = Mode(800, 600, 0, 0);
  ASSERT_EQ(desktop_.ChangeDisplayMode(kD2, &origin, CDS_UPDATEREGISTRY | CDS_NORESET | CDS_SET_PRIMARY),
            DISP_CHANGE_SUCCESSFUL);
  EXPECT_TRUE(IsPrimary(desktop_, 0)) << "nothing changes before the commit";
  EXPECT_EQ(desktop_.ChangeDisplayMode(kD1, &detach, CDS_UPDATEREGISTRY | CDS_NORESET), DISP_CHANGE_SUCCESSFUL)
      << "another device becomes the primary in the same commit";
  // A call with a null device, a null mode and no flags commits in the same way as
  // ApplyDisplayChanges.
  ASSERT_EQ(desktop_.ChangeDisplayMode(nullptr, nullptr, 0), DISP_CHANGE_SUCCESSFUL);
  EXPECT_TRUE(IsPrimary(desktop_, 1));
  EXPECT_FALSE(IsPrimary(desktop_, 0));
  EXPECT_EQ(desktop_.MonitorDevices(), std::vector<std::string>{kD2});
  EXPECT_EQ(desktop_.MonitorRects(), std::vector<RECT>{MakeRect(0, 0, 800, 600)});
  // DISPLAY2 is now alone at the origin, so the primary's width is 800.
  EXPECT_EQ(desktop_.GetPrimaryDisplayWidth(), 800);
}

TEST_F(FakeDisplayTest, ADeviceThatRefusesTakingEffect_TakesRegistryWrites_AndMakesTheCommitRefuse) {
  desktop_.DisplayDevice(1).refuseTakingEffectWith = DISP_CHANGE_BADMODE;
  DEVMODEA small = Mode(640, 480, 1024, 0);
  // A change meant to take effect at once is refused, and it writes nothing to the registry.
  EXPECT_EQ(desktop_.ChangeDisplayMode(kD2, &small, CDS_UPDATEREGISTRY | CDS_FULLSCREEN), DISP_CHANGE_BADMODE);
  EXPECT_EQ(Registry(kD2).dmPelsWidth, 800u) << "a refused change writes nothing";
  // A registry-only write is accepted even though the device refuses to take effect.
  EXPECT_EQ(desktop_.ChangeDisplayMode(kD2, &small, CDS_UPDATEREGISTRY | CDS_NORESET), DISP_CHANGE_SUCCESSFUL);
  EXPECT_EQ(Registry(kD2).dmPelsWidth, 640u);
  // Both ways of committing return the device's refusal.
  EXPECT_EQ(desktop_.ChangeDisplayMode(nullptr, nullptr, 0), DISP_CHANGE_BADMODE);
  EXPECT_EQ(desktop_.ApplyDisplayChanges(nullptr, 0), DISP_CHANGE_BADMODE);
  EXPECT_EQ(desktop_.MonitorRects()[1], MakeRect(1024, 0, 1824, 600)) << "nothing applied";
  // No reset was counted, because neither commit took effect.
  EXPECT_EQ(desktop_.Resets(), 0);
}

TEST_F(FakeDisplayTest, ModeIndexes_ListTheDevicesModes) {
  desktop_.DisplayDevice(0).modes = {Mode(1024, 768, 0, 0), Mode(800, 600, 0, 0)};
  DEVMODEA mode{};
  mode.dmSize = sizeof mode;
  // Index 1 is the device's second listed mode.
  ASSERT_TRUE(desktop_.GetDisplayMode(kD1, 1, &mode));
  EXPECT_EQ(mode.dmPelsWidth, 800u);
  // An index past the last mode returns false.
  EXPECT_FALSE(desktop_.GetDisplayMode(kD1, 2, &mode));
}

TEST_F(FakeDisplayTest, Log_HoldsEveryCallWithItsArgumentsAndResult) {
  DEVMODEA mode = Mode(800, 600, 3000, 5);
  mode.dmDisplayFlags = 0;
  DEVMODEA registry{};
  registry.dmSize = sizeof registry;
  desktop_.GetDisplayMode(kD2, ENUM_REGISTRY_SETTINGS, &registry);
  desktop_.ChangeDisplayMode(kD2, &mode, 0x10000001);
  desktop_.ApplyDisplayChanges(nullptr, 0);
  desktop_.GetPrimaryDisplayWidth();
  desktop_.Trace("Store default failed\n");
  // Every call is logged in the order made, and the primary-width query records the width it
  // returned, 1024.
  const std::vector<DisplayCall> expected = {
      DisplayCall::ModeQuery(kD2, ENUM_REGISTRY_SETTINGS), DisplayCall::ChangeEx(kD2, mode, 0x10000001),
      DisplayCall::Commit(), DisplayCall::PrimaryWidth(1024), DisplayCall::Trace("Store default failed\n")};
  EXPECT_EQ(desktop_.DisplayCalls(), expected);
  EXPECT_EQ(desktop_.DisplayCalls()[1].result, DISP_CHANGE_SUCCESSFUL);
  DEVMODEA otherPlace = mode;
  otherPlace.dmPosition.y = 6;
  // Entries compare the mode's contents, so a different position makes them unequal.
  EXPECT_FALSE(desktop_.DisplayCalls()[1] == DisplayCall::ChangeEx(kD2, otherPlace, 0x10000001));
}

}  // namespace
