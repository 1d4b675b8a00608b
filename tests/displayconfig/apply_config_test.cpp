// Applying a saved configuration, checked against the fake desktop's log of
// display-settings calls: which devices are detached, the shift and the mode
// of every monitor with their flags and fields, the primary's width read
// before each shift, the one commit (or, when it is refused, the road that
// applies each change at once), refused changes and what element 0 becomes.
#include "displayconfig/apply_config.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "monitors/monitor_enum.h"
#include "tests/displayconfig/config_samples.h"
#include "tests/fakes/fake_desktop.h"

using vantry::CMonitorInfoArray;
using vantry::EnumerateMonitors;
using vantry::MONITOR_INFO;
using vantry::kCurrentMonitorStateName;
using vantry::kEnumeratedDisplayFlags;

namespace {

using namespace displayconfig_test;
using vantry::ApplyConfig;
using vantry::ApplyConfigResult;
using vantry::CMonitorConfig;
using vantry::DisplayCall;
using vantry::DisplayChangeStep;
using vantry::FakeDesktop;
using vantry::LayoutSwitchResult;
using vantry::LiveRowAfter;
using vantry::RefusedDisplayChange;
using Kind = DisplayCall::Kind;

const std::string kD1 = "\\\\.\\DISPLAY1";
const std::string kD2 = "\\\\.\\DISPLAY2";
const std::string kD3 = "\\\\.\\DISPLAY3";
const std::string kD4 = "\\\\.\\DISPLAY4";
constexpr DWORD kPrimary = DISPLAY_DEVICE_ATTACHED_TO_DESKTOP | DISPLAY_DEVICE_PRIMARY_DEVICE;
constexpr DWORD kAttached = DISPLAY_DEVICE_ATTACHED_TO_DESKTOP;

// The desktop every case starts from: D1 primary, D2 right of it, D3 left of
// it, D4 known to the system but not on the desktop (its registry mode empty).
const DEVMODEA kModeP = Mode(1024, 768, 0, 0);
const DEVMODEA kModeR = Mode(800, 600, 1024, 0);
const DEVMODEA kModeL = Mode(1280, 1024, -1280, 0);
const DEVMODEA kModeOff = Mode(0, 0, 0, 0);

// ---- The calls expected ----

constexpr DWORD kWriteOnly = CDS_UPDATEREGISTRY | CDS_NORESET;

DisplayCall Width(int width) { return DisplayCall::PrimaryWidth(width); }
DisplayCall Commit() { return DisplayCall::Commit(); }
DisplayCall JointCommit() { return DisplayCall::JointCommit(); }
// The registry mode moved right by `width`, only its position named.
DisplayCall Shift(const std::string& device, DEVMODEA registry, int width) {
  registry.dmPosition.x += width;
  registry.dmFields = DM_POSITION;
  return DisplayCall::ChangeEx(device, registry, CDS_UPDATEREGISTRY | CDS_NORESET);
}
// The stored mode with dmDisplayFlags cleared, flags CDS_UPDATEREGISTRY | CDS_FULLSCREEN.
DisplayCall Set(const std::string& device, DEVMODEA stored) {
  stored.dmDisplayFlags = 0;
  return DisplayCall::ChangeEx(device, stored, 5);
}
// The stored mode with dmDisplayFlags cleared, only written: CDS_UPDATEREGISTRY | CDS_NORESET.
DisplayCall Write(const std::string& device, DEVMODEA stored) {
  stored.dmDisplayFlags = 0;
  return DisplayCall::ChangeEx(device, stored, kWriteOnly);
}
// A zero mode naming position, depth, size, display flags and frequency; flags
// 1 (at once), or CDS_UPDATEREGISTRY | CDS_NORESET for the joint commit.
DisplayCall Detach(const std::string& device, DWORD flags = 1) {
  DEVMODEA mode{};
  mode.dmSize = sizeof mode;
  mode.dmFields = 0x007C0020;
  return DisplayCall::ChangeEx(device, mode, flags);
}
DisplayCall DetachWrite(const std::string& device) { return Detach(device, kWriteOnly); }

// ---- Fixture ----

class ApplyConfigTest : public ::testing::Test {
 protected:
  ApplyConfigTest() {
    AddDevice(kD1, kPrimary, kModeP);
    AddDevice(kD2, kAttached, kModeR);
    AddDevice(kD3, kAttached, kModeL);
    AddDevice(kD4, 0, kModeOff);
  }

  void AddDevice(const std::string& name, DWORD flags, const DEVMODEA& mode) {
    desktop_.AddDisplayDevice(name, flags, mode);
    if (flags & DISPLAY_DEVICE_ATTACHED_TO_DESKTOP) {
      desktop_.AddMonitor(RECT{mode.dmPosition.x, mode.dmPosition.y, mode.dmPosition.x + static_cast<LONG>(mode.dmPelsWidth),
                               mode.dmPosition.y + static_cast<LONG>(mode.dmPelsHeight)},
                          name);
    }
  }

  // The list as the dialog holds it: the live configuration, then `target`.
  void Prepare(const CMonitorInfoArray& live, const CMonitorInfoArray& target) {
    config_.RemoveAll();
    config_.Add(live);
    config_.Add(Config("saved 1", {}));
    config_.Add(target);
  }

  ApplyConfigResult Apply(int selected = 2) { return ApplyConfig(&config_, selected, desktop_, desktop_); }

  std::vector<DisplayCall> Changes() const {
    return desktop_.DisplayCallsOf({Kind::kChangeDisplaySettingsEx, Kind::kChangeDisplaySettings,
                                    Kind::kGetPrimaryDisplayWidth});
  }
  // The changes after the (refused) joint commit: the step-by-step road.
  std::vector<DisplayCall> ChangesAfterJointCommit() const {
    const std::vector<DisplayCall> all = Changes();
    const auto commit = std::find(all.begin(), all.end(), JointCommit());
    return commit == all.end() ? std::vector<DisplayCall>() : std::vector<DisplayCall>(commit + 1, all.end());
  }

  FakeDesktop desktop_;
  CMonitorConfig config_;
};

MONITOR_INFO R(int index, const std::string& device, const DEVMODEA& mode) {
  return Record(index, device, device == kD1 ? kPrimary : kAttached, mode, index + 10);
}

const CMonitorInfoArray kLiveTwo = Config("", {R(0, kD1, kModeP), R(1, kD2, kModeR)});
const CMonitorInfoArray kLiveThree = Config("", {R(0, kD1, kModeP), R(1, kD2, kModeR), R(2, kD3, kModeL)});

// ---- The road as a table of cases ----

struct ApplyCase {
  const char* name;
  CMonitorInfoArray live;
  CMonitorInfoArray target;
  std::vector<DisplayCall> expected;  // changes and width reads, in order, ending with the one commit
  // After a refused joint commit: each change applied at once. The registry
  // then already holds the target's modes, which the shifts start from.
  std::vector<DisplayCall> stepByStep;
};

class ApplyRoadTest : public ApplyConfigTest, public ::testing::WithParamInterface<ApplyCase> {
 protected:
  void ExpectElementZeroIsTheTargetAndTheDesktopToo() {
    // Element 0 is the target's records under the live name; the target is unchanged.
    const CMonitorInfoArray& target = GetParam().target;
    ASSERT_EQ(config_[0].GetSize(), target.GetSize());
    for (int i = 0; i < target.GetSize(); ++i) {
      EXPECT_EQ(std::memcmp(&config_[0][i], &target[i], sizeof(MONITOR_INFO)), 0) << "record " << i;
      EXPECT_EQ(config_[2][i].devMode.dmDisplayFlags, kEnumeratedDisplayFlags) << "only the copy is cleared";
    }
    EXPECT_STREQ(config_[0].GetName(), kCurrentMonitorStateName);
    EXPECT_TRUE(SameBytes(config_[2], target));
    // The desktop really is the target now.
    for (int i = 0; i < target.GetSize(); ++i) {
      const std::string device = target[i].displayDevice.DeviceName;
      const std::vector<std::string> devices = desktop_.MonitorDevices();
      const auto at = std::find(devices.begin(), devices.end(), device) - devices.begin();
      ASSERT_LT(static_cast<std::size_t>(at), devices.size()) << device << " is on the desktop";
      EXPECT_EQ(desktop_.MonitorRects()[static_cast<std::size_t>(at)], target[i].rcMonitor) << device;
    }
  }
};

const DEVMODEA kSmallR = Mode(640, 480, 1024, 0);
const DEVMODEA kBigP = Mode(1280, 1024, 0, 0);
const DEVMODEA kRAfterBigP = Mode(800, 600, 1280, 0);
const DEVMODEA kLeftOnly = Mode(800, 600, -800, 0);
const DEVMODEA kBack = Mode(800, 600, 1024, 0);

INSTANTIATE_TEST_SUITE_P(
    ApplyConfig, ApplyRoadTest,
    ::testing::Values(
        ApplyCase{"SameDevices_NothingDetached_EveryMonitorShiftedThenSet", kLiveTwo,
                  Config("two", {R(0, kD1, kModeP), R(1, kD2, kSmallR)}),
                  {Width(1024), Shift(kD1, kModeP, 1024), Write(kD1, kModeP),  //
                   Width(1024), Shift(kD2, kModeR, 1024), Write(kD2, kSmallR), JointCommit()},
                  {Width(1024), Shift(kD1, kModeP, 1024), Commit(), Set(kD1, kModeP),  //
                   Width(1024), Shift(kD2, kSmallR, 1024), Commit(), Set(kD2, kSmallR)}},
        ApplyCase{"LiveDeviceMissingFromTarget_DetachedFirst", kLiveThree,
                  Config("no right", {R(0, kD1, kModeP), R(1, kD3, kLeftOnly)}),
                  {DetachWrite(kD2),  //
                   Width(1024), Shift(kD1, kModeP, 1024), Write(kD1, kModeP),
                   Width(1024), Shift(kD3, kModeL, 1024), Write(kD3, kLeftOnly), JointCommit()},
                  {Detach(kD2),  //
                   Width(1024), Shift(kD1, kModeP, 1024), Commit(), Set(kD1, kModeP),
                   Width(1024), Shift(kD3, kLeftOnly, 1024), Commit(), Set(kD3, kLeftOnly)}},
        ApplyCase{"TwoLiveDevicesMissing_DetachedInTheLiveOrder", kLiveThree,
                  Config("primary only", {R(0, kD1, kModeP)}),
                  {DetachWrite(kD2), DetachWrite(kD3), Width(1024), Shift(kD1, kModeP, 1024), Write(kD1, kModeP),
                   JointCommit()},
                  {Detach(kD2), Detach(kD3), Width(1024), Shift(kD1, kModeP, 1024), Commit(), Set(kD1, kModeP)}},
        ApplyCase{"PrimaryMissingFromTarget_NeverDetached", kLiveTwo, Config("right only", {R(0, kD2, kModeR)}),
                  {Width(1024), Shift(kD2, kModeR, 1024), Write(kD2, kModeR), JointCommit()},
                  {Width(1024), Shift(kD2, kModeR, 1024), Commit(), Set(kD2, kModeR)}},
        ApplyCase{"LiveDeviceNotOnTheDesktop_NotDetached",
                  Config("", {R(0, kD1, kModeP), Record(1, kD4, 0, kModeOff)}), Config("p", {R(0, kD1, kModeP)}),
                  {Width(1024), Shift(kD1, kModeP, 1024), Write(kD1, kModeP), JointCommit()},
                  {Width(1024), Shift(kD1, kModeP, 1024), Commit(), Set(kD1, kModeP)}},
        ApplyCase{"EmptyLiveDeviceName_NeverDetached", Config("", {R(0, kD1, kModeP), R(1, "", kModeOff)}),
                  Config("p", {R(0, kD1, kModeP)}),
                  {Width(1024), Shift(kD1, kModeP, 1024), Write(kD1, kModeP), JointCommit()},
                  {Width(1024), Shift(kD1, kModeP, 1024), Commit(), Set(kD1, kModeP)}},
        // Nothing takes effect before the commit, so every shift reads the
        // primary's old width; applied one at a time, the next shift reads the new one.
        ApplyCase{"PrimaryResized", kLiveTwo, Config("big", {R(0, kD1, kBigP), R(1, kD2, kRAfterBigP)}),
                  {Width(1024), Shift(kD1, kModeP, 1024), Write(kD1, kBigP),  //
                   Width(1024), Shift(kD2, kModeR, 1024), Write(kD2, kRAfterBigP), JointCommit()},
                  {Width(1024), Shift(kD1, kBigP, 1024), Commit(), Set(kD1, kBigP),  //
                   Width(1280), Shift(kD2, kRAfterBigP, 1280), Commit(), Set(kD2, kRAfterBigP)}},
        ApplyCase{"DeviceOffTheDesktop_BroughtBackByItsMode", Config("", {R(0, kD1, kModeP)}),
                  Config("back", {R(0, kD1, kModeP), R(1, kD4, kBack)}),
                  {Width(1024), Shift(kD1, kModeP, 1024), Write(kD1, kModeP),  //
                   Width(1024), Shift(kD4, kModeOff, 1024), Write(kD4, kBack), JointCommit()},
                  {Width(1024), Shift(kD1, kModeP, 1024), Commit(), Set(kD1, kModeP),  //
                   Width(1024), Shift(kD4, kBack, 1024), Commit(), Set(kD4, kBack)}}),
    [](const ::testing::TestParamInfo<ApplyCase>& info) { return std::string(info.param.name); });

TEST_P(ApplyRoadTest, EveryChangeWrittenThenOneCommit_OneReset_AndElementZeroBecomesTheTarget) {
  Prepare(GetParam().live, GetParam().target);
  const ApplyConfigResult result = Apply();
  EXPECT_TRUE(result.applied);
  EXPECT_TRUE(result.AllAccepted());
  EXPECT_TRUE(result.AsAsked());
  EXPECT_TRUE(result.oneCommit);
  EXPECT_EQ(Changes(), GetParam().expected);
  EXPECT_EQ(desktop_.Resets(), 1);
  ExpectElementZeroIsTheTargetAndTheDesktopToo();
}

TEST_P(ApplyRoadTest, JointCommitRefused_AppliesEachChangeAtOnceInOrder_AndTracesIt) {
  desktop_.RefuseJointCommitWith(DISP_CHANGE_BADPARAM);
  Prepare(GetParam().live, GetParam().target);
  const ApplyConfigResult result = Apply();
  EXPECT_FALSE(result.oneCommit);
  EXPECT_TRUE(result.AllAccepted()) << "the refused commit is traced, not reported";
  EXPECT_TRUE(result.AsAsked());
  EXPECT_EQ(ChangesAfterJointCommit(), GetParam().stepByStep);
  const std::vector<DisplayCall> traces = desktop_.DisplayCallsOf({Kind::kOutputDebugString});
  ASSERT_FALSE(traces.empty());
  EXPECT_NE(traces[0].device.find("one by one"), std::string::npos) << traces[0].device;
  EXPECT_NE(traces[0].device.find("-5"), std::string::npos) << "with the commit's code: " << traces[0].device;
  ExpectElementZeroIsTheTargetAndTheDesktopToo();
}

// ---- The rest of the road ----

TEST_F(ApplyConfigTest, RemovalNameOfNoDevice_ChangesNothingButEveryDevicesRegistryIsReadAndTraced) {
  desktop_.DisplayDevice(2).hasRegistryMode = false;  // D3's registry mode cannot be read
  Prepare(Config("", {R(0, kD1, kModeP), R(1, "\\\\.\\DISPLAY9", kModeR)}), Config("p", {R(0, kD1, kModeP)}));
  Apply();
  const std::vector<DisplayCall> detaching = {
      DisplayCall::DeviceQuery(0), DisplayCall::ModeQuery(kD1, ENUM_REGISTRY_SETTINGS),
      DisplayCall::DeviceQuery(1), DisplayCall::ModeQuery(kD2, ENUM_REGISTRY_SETTINGS),
      DisplayCall::DeviceQuery(2), DisplayCall::ModeQuery(kD3, ENUM_REGISTRY_SETTINGS),
      DisplayCall::Trace("Store default failed\n"),
      DisplayCall::DeviceQuery(3), DisplayCall::ModeQuery(kD4, ENUM_REGISTRY_SETTINGS),
      DisplayCall::DeviceQuery(4),  // the end of the device list
      Width(1024)};
  const std::vector<DisplayCall> calls = desktop_.DisplayCalls();
  ASSERT_GE(calls.size(), detaching.size());
  EXPECT_EQ(std::vector<DisplayCall>(calls.begin(), calls.begin() + static_cast<long>(detaching.size())), detaching);
  EXPECT_EQ(Changes(), (std::vector<DisplayCall>{Width(1024), Shift(kD1, kModeP, 1024), Write(kD1, kModeP), JointCommit()}));
}

TEST_F(ApplyConfigTest, DetachingTheMatchingDevice_GoesOnThroughTheWholeDeviceList) {
  Prepare(kLiveTwo, Config("p", {R(0, kD1, kModeP)}));
  Apply();
  // The detach's visit, up to the first width read (the read-back enumerates again later).
  std::vector<DisplayCall> queries;
  for (const DisplayCall& call : desktop_.DisplayCalls()) {
    if (call.kind == Kind::kGetPrimaryDisplayWidth) break;
    if (call.kind == Kind::kEnumDisplayDevices) queries.push_back(call);
  }
  EXPECT_EQ(queries, (std::vector<DisplayCall>{DisplayCall::DeviceQuery(0), DisplayCall::DeviceQuery(1),
                                               DisplayCall::DeviceQuery(2), DisplayCall::DeviceQuery(3),
                                               DisplayCall::DeviceQuery(4)}));
}

TEST_F(ApplyConfigTest, RegistryModeUnreadableWhileShifting_TheMonitorIsStillSet) {
  desktop_.DisplayDevice(1).hasRegistryMode = false;
  Prepare(kLiveTwo, Config("two", {R(0, kD1, kModeP), R(1, kD2, kSmallR)}));
  EXPECT_TRUE(Apply().AllAccepted());
  EXPECT_EQ(Changes(), (std::vector<DisplayCall>{Width(1024), Shift(kD1, kModeP, 1024), Write(kD1, kModeP),
                                                 Width(1024), Write(kD2, kSmallR), JointCommit()}));
}

TEST_F(ApplyConfigTest, ApplyingTwice_RepeatsEveryShiftAndMode) {
  const CMonitorInfoArray target = Config("two", {R(0, kD1, kModeP), R(1, kD2, kSmallR)});
  Prepare(kLiveTwo, target);
  for (int run = 0; run < 2; ++run) {
    desktop_.ClearDisplayCalls();
    ASSERT_TRUE(Apply().AllAccepted());
    // The second shift of D2 starts from the mode the first run stored.
    const DEVMODEA registryR = run == 0 ? kModeR : kSmallR;
    EXPECT_EQ(Changes(), (std::vector<DisplayCall>{Width(1024), Shift(kD1, kModeP, 1024), Write(kD1, kModeP),
                                                   Width(1024), Shift(kD2, registryR, 1024), Write(kD2, kSmallR),
                                                   JointCommit()}))
        << "run " << run;
  }
}

TEST_F(ApplyConfigTest, ElementZero_TakesTheLiveNameOverTheTargetsField) {
  Prepare(kLiveTwo, Config(kNewConfigName, {R(0, kD1, kModeP)}, '@'));
  Apply();
  EXPECT_EQ(std::memcmp(config_[0].m_szName, kCurrentMonitorStateName, sizeof kCurrentMonitorStateName), 0);
  EXPECT_EQ(config_[0].m_szName[sizeof kCurrentMonitorStateName], '@') << "the rest of the field is the target's";
  EXPECT_STREQ(config_[2].GetName(), kNewConfigName);
}

TEST_F(ApplyConfigTest, SelectionOfNoSavedConfiguration_DoesNothing) {
  Prepare(kLiveTwo, Config("two", {R(0, kD1, kModeP)}));
  for (int selected : {-1, 0, 3, 1000}) {
    const ApplyConfigResult result = Apply(selected);
    EXPECT_FALSE(result.applied) << selected;
    EXPECT_FALSE(result.AllAccepted()) << selected;
  }
  EXPECT_TRUE(desktop_.DisplayCalls().empty());
  EXPECT_TRUE(SameBytes(config_[0], kLiveTwo));
}

TEST_F(ApplyConfigTest, StoredModeFromAFile_IsHandedOverWithoutDriverBytesOrAnOversizedSize) {
  MONITOR_INFO hostile = R(1, kD2, kSmallR);
  hostile.devMode.dmSize = 4000;
  hostile.devMode.dmDriverExtra = 9999;
  // A device name that fills its field without a NUL.
  MONITOR_INFO unterminated = R(2, kD3, kModeL);
  std::memset(unterminated.displayDevice.DeviceName, 'X', sizeof unterminated.displayDevice.DeviceName);
  Prepare(kLiveTwo, Config("hostile", {R(0, kD1, kModeP), hostile, unterminated}));
  const ApplyConfigResult result = Apply();

  const std::vector<DisplayCall> sets = desktop_.DisplayCallsOf({Kind::kChangeDisplaySettingsEx});
  const auto set = std::find_if(sets.begin(), sets.end(),
                                [](const DisplayCall& c) { return c.flags == kWriteOnly && c.device == kD2 && c.mode.dmFields != DM_POSITION; });
  ASSERT_NE(set, sets.end());
  EXPECT_EQ(set->mode.dmSize, sizeof(DEVMODEA));
  EXPECT_EQ(set->mode.dmDriverExtra, 0);
  const auto commit = std::find(sets.begin(), sets.end(), JointCommit());
  ASSERT_NE(commit, sets.end());
  ASSERT_NE(commit, sets.begin());
  EXPECT_EQ((commit - 1)->device, std::string(32, 'X')) << "the last write, before the commit";
  ASSERT_FALSE(result.refused.empty());
  EXPECT_EQ(result.refused.back().deviceName, std::string(32, 'X'));
  EXPECT_EQ(result.refused.back().code, DISP_CHANGE_BADPARAM);
}

// ---- Refused changes ----

TEST_F(ApplyConfigTest, RefusedMode_IsReportedWithItsDeviceModeAndCode_AndElementZeroIsWhatIsThere) {
  desktop_.DisplayDevice(1).modes = {Mode(800, 600, 0, 0), Mode(640, 480, 0, 0)};
  const DEVMODEA lacking = Mode(1600, 1200, 1024, 0);
  Prepare(kLiveTwo, Config("too big", {R(0, kD1, kModeP), R(1, kD2, lacking)}));
  const ApplyConfigResult result = Apply();

  EXPECT_TRUE(result.applied);
  EXPECT_FALSE(result.AllAccepted());
  ASSERT_EQ(result.refused.size(), 1u);
  const RefusedDisplayChange& refused = result.refused[0];
  EXPECT_EQ(refused.step, DisplayChangeStep::kSetMode);
  EXPECT_EQ(refused.deviceName, kD2);
  EXPECT_EQ(refused.mode.dmPelsWidth, 1600u);
  EXPECT_EQ(refused.mode.dmPelsHeight, 1200u);
  EXPECT_EQ(refused.mode.dmBitsPerPel, 32u);
  EXPECT_EQ(refused.mode.dmDisplayFrequency, 60u);
  EXPECT_EQ(refused.flags, kWriteOnly);
  EXPECT_EQ(refused.code, DISP_CHANGE_BADMODE);
  // The road went on to the end.
  // (What follows the commit sets the registry back to the desktop.)
  const std::vector<DisplayCall> changes = Changes();
  const auto commit = std::find(changes.begin(), changes.end(), JointCommit());
  ASSERT_NE(commit, changes.end());
  ASSERT_NE(commit, changes.begin());
  EXPECT_EQ(*(commit - 1), Write(kD2, lacking));
  // Read back: exactly D2 differs, with Windows' reason.
  ASSERT_EQ(result.differences.size(), 1u);
  EXPECT_EQ(result.differences[0].deviceName, kD2);
  EXPECT_EQ(result.differences[0].asked.width, 1600u);
  EXPECT_EQ(result.differences[0].there.width, 800u);
  EXPECT_EQ(result.differences[0].code, DISP_CHANGE_BADMODE);

  // Element 0 is the desktop enumerated afresh: D2 kept its mode, where its shift left it.
  CMonitorInfoArray now;
  RECT screen{};
  EnumerateMonitors(desktop_, &screen, &now);
  EXPECT_TRUE(SameBytes(config_[0], now)) << Describe(config_[0]);
  ASSERT_EQ(config_[0].GetSize(), 3);
  EXPECT_EQ(std::string(config_[0][1].displayDevice.DeviceName), kD2);
  EXPECT_EQ(config_[0][1].devMode.dmPelsWidth, 800u);
  EXPECT_EQ(config_[0][1].rcMonitor, (RECT{2048, 0, 2848, 600}));
  EXPECT_STREQ(config_[0].GetName(), kCurrentMonitorStateName);
  EXPECT_EQ(config_[2][1].devMode.dmPelsWidth, 1600u) << "the saved configuration is kept as it was";
}

struct RefusalCase {
  const char* name;
  LONG code;
  DisplayChangeStep step;
  // Whether the desktop still comes out as asked: then the refusal is only
  // traced and element 0 is the target; else the differing monitor is
  // reported and element 0 is what is there.
  bool layoutAsAsked;
};

class RefusalTest : public ApplyConfigTest, public ::testing::WithParamInterface<RefusalCase> {};

INSTANTIATE_TEST_SUITE_P(
    ApplyConfig, RefusalTest,
    ::testing::Values(RefusalCase{"Detach", DISP_CHANGE_FAILED, DisplayChangeStep::kDetach, false},
                      // Both commits refused: the step-by-step road, whose
                      // modes set at once still give the target.
                      RefusalCase{"ApplyRegistry", DISP_CHANGE_NOTUPDATED, DisplayChangeStep::kApplyRegistry, true},
                      // D3 refuses everything, but is already where the target has it.
                      RefusalCase{"Restart", DISP_CHANGE_RESTART, DisplayChangeStep::kShift, true}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

TEST_P(RefusalTest, EveryRefusedStep_IsCollected_AndOnlyAMonitorThatDiffersIsReported) {
  const RefusalCase& c = GetParam();
  // The target keeps D1 and drops D2 (detached); D3 stays as it is.
  const CMonitorInfoArray target = Config("no right", {R(0, kD1, kModeP), R(1, kD3, kModeL)});
  Prepare(kLiveThree, target);
  if (c.step == DisplayChangeStep::kDetach) desktop_.DisplayDevice(1).refuseChangesWith = c.code;
  if (c.step == DisplayChangeStep::kApplyRegistry) {
    desktop_.RefuseJointCommitWith(c.code);
    desktop_.RefuseCommitWith(c.code);
  }
  if (c.step == DisplayChangeStep::kShift) desktop_.DisplayDevice(2).refuseChangesWith = c.code;
  const ApplyConfigResult result = Apply();

  ASSERT_FALSE(result.refused.empty());
  for (const RefusedDisplayChange& refused : result.refused) EXPECT_EQ(refused.code, c.code);
  EXPECT_EQ(result.refused[0].step, c.step);
  if (c.step == DisplayChangeStep::kDetach) {
    ASSERT_EQ(result.refused.size(), 1u);
    EXPECT_EQ(result.refused[0].deviceName, kD2);
    EXPECT_EQ(result.refused[0].mode.dmFields, 0x007C0020u);
  }
  if (c.step == DisplayChangeStep::kApplyRegistry) {
    ASSERT_EQ(result.refused.size(), 2u) << "one per shift";
    EXPECT_EQ(result.refused[1].deviceName, kD3);
  }
  if (c.step == DisplayChangeStep::kShift) {
    ASSERT_EQ(result.refused.size(), 2u) << "D3's shift and its mode";
    EXPECT_EQ(result.refused[1].step, DisplayChangeStep::kSetMode);
    EXPECT_EQ(result.refused[1].deviceName, kD3);
  }
  CMonitorInfoArray now;
  RECT screen{};
  EnumerateMonitors(desktop_, &screen, &now);
  if (c.layoutAsAsked) {
    EXPECT_TRUE(result.differences.empty());
    EXPECT_TRUE(SameBytes(config_[0], LiveRowAfter(LayoutSwitchResult(), target))) << Describe(config_[0]);
    // Traced for whoever debugs it, one line per refusal.
    int traced = 0;
    for (const DisplayCall& call : desktop_.DisplayCallsOf({Kind::kOutputDebugString})) {
      if (call.device.find("came out as asked") != std::string::npos) ++traced;
    }
    EXPECT_EQ(traced, static_cast<int>(result.refused.size()));
  } else {
    ASSERT_EQ(result.differences.size(), 1u);
    EXPECT_EQ(result.differences[0].deviceName, kD2);
    EXPECT_FALSE(result.differences[0].asked.attached);
    EXPECT_TRUE(result.differences[0].there.attached);
    EXPECT_EQ(result.differences[0].code, c.code);
    EXPECT_TRUE(SameBytes(config_[0], now)) << Describe(config_[0]) << " vs " << Describe(now);
  }
}

}  // namespace
