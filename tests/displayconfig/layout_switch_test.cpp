// The switch road against the fake desktop, where what it leaves behind is
// more than its calls: the registry after a refusal, a new primary display,
// and what the read-back and the live layout make of what came out.
#include "displayconfig/layout_switch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "displayconfig/live_layout.h"
#include "displayconfig/refused_change_text.h"
#include "displayconfig/switch_texts.h"
#include "monitors/monitor_enum.h"
#include "tests/displayconfig/config_samples.h"
#include "tests/fakes/fake_desktop.h"
#include "tests/support/test_files.h"

using vantry::CMonitorInfoArray;
using vantry::MONITOR_INFO;

namespace {

using namespace displayconfig_test;
using vantry::CompareWithTarget;
using vantry::DisplayCall;
using vantry::DisplayChangeStep;
using vantry::DisplayDifference;
using vantry::DisplayDifferences;
using vantry::DisplayDifferencesText;
using vantry::EnumerateLiveLayout;
using vantry::FakeDesktop;
using vantry::LayoutSwitchResult;
using vantry::MakeRect;
using vantry::RefusalsWithoutEffect;
using vantry::RefusedDisplayChanges;
using vantry::SwitchLayout;
using vantry::kStateDepth;
using vantry::kStateFrequency;
using vantry::kStatePosition;
using vantry::kStatePrimary;
using vantry::kStateSize;
using Kind = DisplayCall::Kind;

// Device names as the fake desktop reports them. Tests compare recorded calls and monitor lists
// against these strings with plain equality.
const std::string kD1 = "\\\\.\\DISPLAY1";
const std::string kD2 = "\\\\.\\DISPLAY2";
const std::string kD3 = "\\\\.\\DISPLAY3";
// Every per-device write in the expected call lists uses these flags: each write goes to the
// registry only, and nothing shows until one reset applies them all together.
constexpr DWORD kWriteOnly = CDS_UPDATEREGISTRY | CDS_NORESET;

// D1 primary at 0,0; D2 right of it; D3 left of it.
const DEVMODEA kModeP = Mode(1024, 768, 0, 0);
// The positions make the three monitors touch. D2's x of 1024 is D1's width, and D3's x of -1280
// is minus its own width of 1280.
const DEVMODEA kModeR = Mode(800, 600, 1024, 0);
const DEVMODEA kModeL = Mode(1280, 1024, -1280, 0);

// D1 gets state flags 5 and every other device gets 1. The fifth argument is index + 30, so
// records at different indexes differ in that field as well.
MONITOR_INFO R(int index, const std::string& device, const DEVMODEA& mode) {
  return Record(index, device, device == kD1 ? 5 : 1, mode, index + 30);
}

// Each test gets a fresh fake desktop with three attached monitors. All switches and checks go
// through that one fake, which records every display call made against it.
class LayoutSwitchTest : public ::testing::Test {
 protected:
  LayoutSwitchTest() {
    // The rectangles repeat kModeP, kModeR and kModeL in that order: D2's is 1024..1824 by 0..600,
    // which is kModeR's x plus its width of 800. Later tests rely on device indexes 0, 1 and 2
    // being D1, D2 and D3.
    desktop_.AddAttachedMonitors({MakeRect(0, 0, 1024, 768), MakeRect(1024, 0, 1824, 600), MakeRect(-1280, 0, 0, 1024)});
  }

  // Reads the layout from the fake at the moment of the call. It therefore reflects any change an
  // earlier switch made.
  CMonitorInfoArray Live() {
    CMonitorInfoArray live;
    EnumerateLiveLayout(desktop_, &live);
    return live;
  }

  // Takes the current layout by calling Live() just before switching, so each switch starts from
  // whatever the desktop holds then. The same fake is passed for both of SwitchLayout's first two
  // parameters.
  LayoutSwitchResult Switch(const CMonitorInfoArray& target) {
    return SwitchLayout(desktop_, desktop_, Live(), target);
  }

  // Every device's registry mode is what the desktop shows: the monitor's
  // place and size, or no size for a device off the desktop.
  void ExpectRegistryIsTheDesktop() {
    // Walks every display device, including those with no monitor on the desktop.
    for (int i = 0; i < desktop_.DisplayDeviceCount(); ++i) {
      const vantry::FakeDisplayDevice& device = desktop_.DisplayDevice(i);
      const DEVMODEA& registry = device.registryMode;
      const std::string name = device.device.DeviceName;
      // A device without a current mode counts as off the desktop. Its registry mode must then
      // have zero width and height.
      if (!device.hasCurrentMode) {
        EXPECT_EQ(registry.dmPelsWidth, 0u) << name << " is off the desktop";
        EXPECT_EQ(registry.dmPelsHeight, 0u) << name << " is off the desktop";
        continue;
      }
      // Only size and position are compared. Depth and frequency may differ without failing this
      // check.
      const DEVMODEA& now = device.currentMode;
      EXPECT_EQ(registry.dmPelsWidth, now.dmPelsWidth) << name;
      EXPECT_EQ(registry.dmPelsHeight, now.dmPelsHeight) << name;
      EXPECT_EQ(registry.dmPosition.x, now.dmPosition.x) << name;
      EXPECT_EQ(registry.dmPosition.y, now.dmPosition.y) << name;
    }
  }

  // Gathers the text of each OutputDebugString call, in the order made. The fake keeps that text
  // in the call's device field.
  std::vector<std::string> Traces() const {
    std::vector<std::string> texts;
    for (const DisplayCall& call : desktop_.DisplayCallsOf({Kind::kOutputDebugString})) texts.push_back(call.device);
    return texts;
  }

  FakeDesktop desktop_;
};

// ---- After a refusal the registry holds the desktop again ----

struct RefusedSwitchCase {
  const char* name;
  // Indexes into the fake's device list, so 0 is D1, 1 is D2 and 2 is D3.
  std::vector<int> refusingDevices;  // refuse their mode when it would take effect
  CMonitorInfoArray target;
};

// Lets gtest print a failing case by its name alone, not by its bytes.
void PrintTo(const RefusedSwitchCase& c, std::ostream* os) { *os << c.name; }

class RefusedSwitchTest : public LayoutSwitchTest, public ::testing::WithParamInterface<RefusedSwitchCase> {};

// Each instance takes its test name from the case's name field, such as OneModeRefused.
INSTANTIATE_TEST_SUITE_P(
    LayoutSwitch, RefusedSwitchTest,
    ::testing::Values(
        // The joint commit is refused for D2's sake, then D2's own step.
        RefusedSwitchCase{"OneModeRefused", {1},
                          Config("small", {R(0, kD1, kModeP), R(1, kD2, Mode(640, 480, 1024, 0)), R(2, kD3, kModeL)})},
        RefusedSwitchCase{"DetachRefused", {1}, Config("no right", {R(0, kD1, kModeP), R(1, kD3, kModeL)})},
        // Nothing at all takes effect, on either road.
        RefusedSwitchCase{"EverythingRefused", {0, 1, 2},
                          Config("moved", {R(0, kD1, kModeP), R(1, kD2, Mode(800, 600, 1024, 100)),
                                           R(2, kD3, Mode(1280, 1024, -1280, 100))})}),
    [](const ::testing::TestParamInfo<RefusedSwitchCase>& info) { return std::string(info.param.name); });

TEST_P(RefusedSwitchTest, TheRegistryHoldsTheDesktopAgain_NotTheRefusedLayout) {
  // Every listed device refuses with DISP_CHANGE_BADMODE. The refusal comes when its mode would
  // take effect, not when it is written to the registry.
  for (int device : GetParam().refusingDevices) desktop_.DisplayDevice(device).refuseTakingEffectWith = DISP_CHANGE_BADMODE;
  const LayoutSwitchResult result = Switch(GetParam().target);
  ASSERT_FALSE(result.oneCommit) << "the commit was refused";
  ASSERT_FALSE(result.refused.empty()) << "and a step";
  EXPECT_FALSE(result.AsAsked());
  // Even after refusals, the registry must match what is on screen, including zero sizes for
  // devices off the desktop.
  ExpectRegistryIsTheDesktop();

  // The next reset by any program (ChangeDisplaySettings(NULL, 0)) or the
  // next logon shows the desktop as it is.
  const std::vector<RECT> before = desktop_.MonitorRects();
  // The refusals are lifted first. Otherwise the reset below would itself be refused, and the
  // rectangles would prove nothing about the registry.
  for (int device : GetParam().refusingDevices) desktop_.DisplayDevice(device).refuseTakingEffectWith = 0;
  // Reproduces a reset by another program. If the registry still held the refused target, the
  // monitor rectangles would move and differ from before.
  ASSERT_EQ(desktop_.ApplyDisplayChanges(nullptr, 0), DISP_CHANGE_SUCCESSFUL);
  EXPECT_EQ(desktop_.MonitorRects(), before);
}

// A switch that came out as asked leaves the registry to the calls that made it.
TEST_F(LayoutSwitchTest, ASwitchAsAsked_WritesNothingMoreAfterItsCommit) {
  const LayoutSwitchResult result =
      Switch(Config("small", {R(0, kD1, kModeP), R(1, kD2, Mode(640, 480, 1024, 0)), R(2, kD3, kModeL)}));
  ASSERT_TRUE(result.AsAsked());
  // Filters the recorded calls down to ChangeDisplaySettingsEx, leaving out primary-width reads
  // and traces.
  const std::vector<DisplayCall> changes = desktop_.DisplayCallsOf({Kind::kChangeDisplaySettingsEx});
  ASSERT_FALSE(changes.empty());
  // The joint commit must be the last write, so nothing touched the registry after the layout took
  // effect.
  EXPECT_EQ(changes.back(), DisplayCall::JointCommit());
  ExpectRegistryIsTheDesktop();
}

// ---- Another primary display ----

// Today's three monitors laid out from the left one: the same arrangement,
// D3 at the origin.
const DEVMODEA kLeftAtOrigin = Mode(1280, 1024, 0, 0);
// D1's x of 1280 is D3's width. D2's x of 2304 is 1280 + 1024, D3's width plus D1's.
const DEVMODEA kPrimaryRightOfLeft = Mode(1024, 768, 1280, 0);
const DEVMODEA kRightAfter = Mode(800, 600, 2304, 0);

// Builds the expected write of a full mode with dmDisplayFlags cleared. The comparison therefore
// expects the switch to send the mode with that field zeroed.
DisplayCall WriteAs(const std::string& device, DEVMODEA mode, DWORD flags) {
  mode.dmDisplayFlags = 0;
  return DisplayCall::ChangeEx(device, mode, flags);
}
// Builds the expected position-only write: the registry mode moved right by width, with only
// DM_POSITION in its fields. For example, ShiftOf(kD3, kModeL, 1024) expects D3 at x = -1280 +
// 1024 = -256.
DisplayCall ShiftOf(const std::string& device, DEVMODEA registry, int width) {
  registry.dmPosition.x += width;
  registry.dmFields = DM_POSITION;
  return DisplayCall::ChangeEx(device, registry, kWriteOnly);
}
// Builds the expected detach write: an all-zero mode with only dmSize and this field mask set. Its
// zero width is what the keep-the-primary test looks for when it checks for a detach.
DisplayCall DetachWrite(const std::string& device) {
  DEVMODEA mode{};
  mode.dmSize = sizeof mode;
  mode.dmFields = 0x007C0020;
  return DisplayCall::ChangeEx(device, mode, kWriteOnly);
}

TEST_F(LayoutSwitchTest, AnotherPrimary_IsSetFirstWithSetPrimary_TheOthersRelativeToIt_InOneCommit) {
  const LayoutSwitchResult result = Switch(Config(
      "from the left", {R(0, kD1, kPrimaryRightOfLeft), R(1, kD2, kRightAfter), R(2, kD3, kLeftAtOrigin)}));
  // Each device gets, in turn, a read of the primary's width, a shift by that width, and then its
  // target mode. The width stays 1024, D1's, because the write-only calls have not taken effect.
  // D3 goes first and alone carries CDS_SET_PRIMARY, and all of it ends in one commit.
  EXPECT_EQ(desktop_.DisplayCallsOf({Kind::kChangeDisplaySettingsEx, Kind::kChangeDisplaySettings,
                                     Kind::kGetPrimaryDisplayWidth}),
            (std::vector<DisplayCall>{
                DisplayCall::PrimaryWidth(1024), ShiftOf(kD3, kModeL, 1024),
                WriteAs(kD3, kLeftAtOrigin, kWriteOnly | CDS_SET_PRIMARY),  //
                DisplayCall::PrimaryWidth(1024), ShiftOf(kD1, kModeP, 1024), WriteAs(kD1, kPrimaryRightOfLeft, kWriteOnly),
                DisplayCall::PrimaryWidth(1024), ShiftOf(kD2, kModeR, 1024), WriteAs(kD2, kRightAfter, kWriteOnly),
                DisplayCall::JointCommit()}));
  // Exactly one reset, which is the joint commit; no step-by-step fallback ran.
  EXPECT_EQ(desktop_.Resets(), 1);
  EXPECT_TRUE(result.AsAsked());
  EXPECT_EQ(desktop_.DisplayDevice(2).device.StateFlags & DISPLAY_DEVICE_PRIMARY_DEVICE, DISPLAY_DEVICE_PRIMARY_DEVICE);
  EXPECT_EQ(desktop_.DisplayDevice(0).device.StateFlags & DISPLAY_DEVICE_PRIMARY_DEVICE, 0u);
  // The rectangles are in device order D1, D2, D3. D3 now spans 0..1280, D1 spans 1280..2304 and
  // D2 spans 2304..3104.
  EXPECT_EQ(desktop_.MonitorRects(),
            (std::vector<RECT>{MakeRect(1280, 0, 2304, 768), MakeRect(2304, 0, 3104, 600), MakeRect(0, 0, 1280, 1024)}));
}

TEST_F(LayoutSwitchTest, AnotherPrimary_WithoutTheOldOne_DetachesTheOldPrimaryInTheSameCommit) {
  const LayoutSwitchResult result =
      Switch(Config("left and right", {R(0, kD3, kLeftAtOrigin), R(1, kD2, Mode(800, 600, 1280, 0))}));
  const std::vector<DisplayCall> writes = desktop_.DisplayCallsOf({Kind::kChangeDisplaySettingsEx});
  // writes[0] is not checked here. The order is checked from the second write on: the new primary,
  // then the old primary's detach.
  ASSERT_GE(writes.size(), 4u);
  EXPECT_EQ(writes[1], WriteAs(kD3, kLeftAtOrigin, kWriteOnly | CDS_SET_PRIMARY)) << "the new primary first";
  EXPECT_EQ(writes[2], DetachWrite(kD1)) << "then the old one leaves";
  EXPECT_EQ(writes.back(), DisplayCall::JointCommit());
  EXPECT_EQ(desktop_.Resets(), 1);
  EXPECT_TRUE(result.AsAsked());
  // D1 is gone from the monitors. The remaining two come out in the order D2, D3.
  EXPECT_EQ(desktop_.MonitorDevices(), (std::vector<std::string>{kD2, kD3}));
  EXPECT_NE(desktop_.DisplayDevice(2).device.StateFlags & DISPLAY_DEVICE_PRIMARY_DEVICE, 0u);
}

TEST_F(LayoutSwitchTest, AnotherPrimary_OnTheStepByStepRoad_IsStillSetFirst) {
  // A refused joint commit forces the switch onto the step-by-step road.
  desktop_.RefuseJointCommitWith(DISP_CHANGE_BADPARAM);
  const LayoutSwitchResult result =
      Switch(Config("left and right", {R(0, kD3, kLeftAtOrigin), R(1, kD2, Mode(800, 600, 1280, 0))}));
  EXPECT_FALSE(result.oneCommit);
  // On failure, the message prints the differences the read-back found.
  EXPECT_TRUE(result.AsAsked()) << DisplayDifferencesText(result.differences);
  EXPECT_NE(desktop_.DisplayDevice(2).device.StateFlags & DISPLAY_DEVICE_PRIMARY_DEVICE, 0u);
  EXPECT_EQ(desktop_.MonitorDevices(), (std::vector<std::string>{kD2, kD3}));
}

// The configuration keeps the primary where it is: no CDS_SET_PRIMARY, and a
// target without the primary (and no other at the origin) never detaches it.
TEST_F(LayoutSwitchTest, ThePrimaryKept_NoSetPrimary_AndItIsNeverDetached) {
  for (const CMonitorInfoArray& target :
       {Config("kept", {R(0, kD1, kModeP), R(1, kD2, Mode(640, 480, 1024, 0))}), Config("right only", {R(0, kD2, kModeR)})}) {
    // Clearing the calls makes each target's checks see only its own switch. The desktop itself is
    // not reset between the two targets.
    desktop_.ClearDisplayCalls();
    Switch(target);
    for (const DisplayCall& call : desktop_.DisplayCallsOf({Kind::kChangeDisplaySettingsEx})) {
      EXPECT_EQ(call.flags & CDS_SET_PRIMARY, 0u) << target.GetName();
      // A write to D1 with zero width would be a detach, and neither target may cause one.
      EXPECT_FALSE(call.device == kD1 && call.hasMode && call.mode.dmPelsWidth == 0) << target.GetName();
    }
    // D1 stays the first monitor, because neither target puts another device at the origin.
    EXPECT_EQ(desktop_.MonitorDevices()[0], kD1) << target.GetName();
  }
}

// A system that answers "done" to CDS_SET_PRIMARY and keeps its primary (Wine
// 8 does; the e2e shows it there): what came out is told, primary and all.
TEST_F(LayoutSwitchTest, APrimaryThatDidNotChange_IsToldAsADifference) {
  // D3 answers every change with success, but its mode and flags stay as they were.
  desktop_.DisplayDevice(2).acceptsWithoutEffect = true;
  const LayoutSwitchResult result = Switch(Config(
      "from the left", {R(0, kD1, kPrimaryRightOfLeft), R(1, kD2, kRightAfter), R(2, kD3, kLeftAtOrigin)}));
  EXPECT_FALSE(result.AsAsked());
  // The differences text is converted from CP932 to UTF-8 so that it can be matched against the
  // UTF-8 Japanese literals below.
  const std::string text = vantry::test::Cp932ToUtf8(DisplayDifferencesText(result.differences));
  // The asked side of D3's line must carry its size, depth, rate, position and the primary mark.
  // The second find checks that the actual side reports D3 as not primary.
  EXPECT_NE(text.find("\\\\.\\DISPLAY3: 指定 1280 x 1024、32 ビット、60 Hz、位置 (0,0)、プライマリ → 実際"), std::string::npos)
      << text;
  EXPECT_NE(text.find("プライマリではない"), std::string::npos) << text;
}

// ---- The read-back ----

MONITOR_INFO There(const std::string& device, DWORD stateFlags, const DEVMODEA& mode) {
  // A read-back record at index 0 with the given state flags. Unlike R, it passes no fifth
  // argument to Record.
  return Record(0, device, stateFlags, mode);
}

TEST(LayoutReadbackTest, ComparesWhatWasAsked_AndOnlyThat) {
  // The three copies differ from kModeR only in their rate (1, 0 and 75) and are compared against
  // a read-back holding kModeR.
  DEVMODEA rateOne = Mode(800, 600, 1024, 0);
  rateOne.dmDisplayFrequency = 1;
  DEVMODEA rateZero = rateOne;
  rateZero.dmDisplayFrequency = 0;
  DEVMODEA rate75 = rateOne;
  rate75.dmDisplayFrequency = 75;
  struct Case {
    const char* name;
    CMonitorInfoArray target;
    CMonitorInfoArray after;
    std::vector<std::string> differing;
    // A bit mask of the kState values that the target asked for.
    unsigned parts;  // of the first difference
  };
  // In the last case D1 reads back with flags 5 and D3 with 1. D3 sits at the origin as asked, but
  // it differs because the primary bit was asked and not found.
  const Case cases[] = {
      {"rate 1 is the default rate", Config("", {R(0, kD2, rateOne)}), Config("", {There(kD2, 1, kModeR)}), {}, 0},
      {"rate 0 too", Config("", {R(0, kD2, rateZero)}), Config("", {There(kD2, 1, kModeR)}), {}, 0},
      {"a rate asked", Config("", {R(0, kD2, rate75)}), Config("", {There(kD2, 1, kModeR)}), {kD2},
       kStatePosition | kStateSize | kStateDepth | kStateFrequency},
      {"the primary at the origin stays primary", Config("", {R(0, kD1, kModeP)}), Config("", {There(kD1, 5, kModeP)}), {},
       0},
      {"at the origin, but another device is the primary", Config("", {R(0, kD3, kLeftAtOrigin)}),
       Config("", {There(kD1, 5, kModeR), There(kD3, 1, kLeftAtOrigin)}), {kD3},
       kStatePosition | kStateSize | kStateDepth | kStateFrequency | kStatePrimary},
  };
  for (const Case& c : cases) {
    // Only the target and the read-back are given; the second and fourth arguments are left empty.
    const DisplayDifferences differences = CompareWithTarget(c.target, {}, c.after, {});
    std::vector<std::string> devices;
    for (const DisplayDifference& d : differences) devices.push_back(d.deviceName);
    EXPECT_EQ(devices, c.differing) << c.name;
    // Parts are checked only for the first difference, and only when there is one.
    if (!differences.empty()) {
      EXPECT_EQ(differences[0].askedParts, c.parts) << c.name;
    }
  }
}

// A refusal is explained by its own device's difference only: another
// monitor that differs says nothing about it.
TEST(LayoutReadbackTest, ARefusalWhoseMonitorCameOutAsAsked_IsUnexplainedEvenWhenAnotherDiffers) {
  RefusedDisplayChanges refused(3);
  refused[0].step = DisplayChangeStep::kSetMode;
  refused[0].deviceName = kD2;
  refused[1].step = DisplayChangeStep::kShift;
  refused[1].deviceName = kD3;
  refused[2].step = DisplayChangeStep::kSetMode;
  // This refusal names D2 in lower case. It still matches D2's difference, so the name comparison
  // ignores case.
  refused[2].deviceName = "\\\\.\\display2";  // the system's names, in any case
  DisplayDifferences differences(1);
  differences[0].deviceName = kD2;
  // Both D2 refusals are explained by D2's difference. D3's shift is not, because D3 has no
  // difference of its own.
  const RefusedDisplayChanges unexplained = RefusalsWithoutEffect(refused, differences);
  ASSERT_EQ(unexplained.size(), 1u);
  EXPECT_EQ(unexplained[0].deviceName, kD3);
}

// The joint commit refused and everything taken one step at a time: nothing
// differs, the road's refusals are none, and the refused commit is what the
// result keeps (and the trace says).
TEST_F(LayoutSwitchTest, ACommitRefusedButTakenStepByStep_IsReportedAsARefusedCommit) {
  // DISP_CHANGE_NOTUPDATED is -3, which the first trace must quote.
  desktop_.RefuseJointCommitWith(DISP_CHANGE_NOTUPDATED);
  const LayoutSwitchResult result =
      Switch(Config("small", {R(0, kD1, kModeP), R(1, kD2, Mode(640, 480, 1024, 0)), R(2, kD3, kModeL)}));
  EXPECT_TRUE(result.AsAsked());
  // Every step succeeded, so the road lists no refusals even though the commit failed.
  EXPECT_TRUE(result.refused.empty());
  EXPECT_FALSE(result.oneCommit);
  // The commit's refusal code is still kept, although the layout came out as asked.
  EXPECT_EQ(result.commitCode, DISP_CHANGE_NOTUPDATED);
  const std::vector<std::string> traces = Traces();
  ASSERT_FALSE(traces.empty());
  EXPECT_NE(traces[0].find("(code -3)"), std::string::npos) << traces[0];
}

// ---- The live layout ----

TEST_F(LayoutSwitchTest, LiveLayout_AModeWithOneSideMissing_IsCorrectedFromTheRectangle_AndSaysSo) {
  struct Case {
    DWORD width, height;
    int corrected;
  };
  // The three cases are: width missing, height missing, and both missing. corrected is the count
  // EnumerateLiveLayout must return.
  for (const Case& c : {Case{0, 600, 1}, Case{800, 0, 1}, Case{0, 0, 0}}) {
    DEVMODEA broken = FakeDesktop::MakeMode(c.width, c.height, 32, 60, 0, 0);
    // The fields leave out size and position, so the mode names only depth and rate.
    broken.dmFields = DM_BITSPERPEL | DM_DISPLAYFREQUENCY;
    // Device 1 is D2, whose monitor rectangle is 1024..1824 by 0..600, so a correction must give
    // 800 x 600 at (1024, 0).
    desktop_.DisplayDevice(1).currentMode = broken;
    CMonitorInfoArray live;
    EXPECT_EQ(EnumerateLiveLayout(desktop_, &live), c.corrected) << c.width << "x" << c.height;
    ASSERT_EQ(live.GetSize(), 3);
    const DEVMODEA& mode = live[1].devMode;
    // With both sides zero there is nothing to correct. The return is 0 and the width stays 0.
    if (c.corrected == 0) {
      EXPECT_EQ(mode.dmPelsWidth, 0u) << "no mode at all is left alone";
      continue;
    }
    EXPECT_EQ(mode.dmPelsWidth, 800u);
    EXPECT_EQ(mode.dmPelsHeight, 600u);
    EXPECT_EQ(mode.dmPosition.x, 1024);
    EXPECT_EQ(mode.dmPosition.y, 0);
    // After correction the mode's fields gain width, height and position on top of depth and rate.
    EXPECT_EQ(mode.dmFields, static_cast<DWORD>(DM_BITSPERPEL | DM_DISPLAYFREQUENCY | DM_PELSWIDTH | DM_PELSHEIGHT |
                                                 DM_POSITION))
        << "the fields name what the mode now carries";
  }
}

}  // namespace
