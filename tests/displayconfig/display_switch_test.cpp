// A display switch as the dialog, /apply and the start-up revert run it,
// against the fake desktop: the layout before is enumerated when the switch
// starts, what came out is read back and only the monitors that differ are
// told (with Windows' reason when a call gave one), a revert after a partly
// refused switch tells both, and records without a device name never reach
// the system.
#include "displayconfig/display_switch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "displayconfig/live_layout.h"
#include "displayconfig/refused_change_text.h"
#include "displayconfig/switch_texts.h"
#include "monitors/monitor_enum.h"
#include "monitors/remember_window_layout.h"
#include "tests/displayconfig/config_samples.h"
#include "tests/fakes/fake_desktop.h"
#include "tests/support/test_files.h"

using vantry::CMonitorInfoArray;
using vantry::EnumerateMonitors;
using vantry::MONITOR_INFO;

namespace {

using namespace displayconfig_test;
using vantry::DisplaySwitch;
using vantry::DisplayCall;
using vantry::DisplayDifference;
using vantry::DisplayDifferencesText;
using vantry::DisplaySwitchMessage;
using vantry::DisplaySwitchOutcome;
using vantry::DisplaySwitchServices;
using vantry::EnumerateLiveLayout;
using vantry::FakeDesktop;
using vantry::KeepDisplayAnswer;
using vantry::MakeRect;
using vantry::kNamelessRecordTrace;
using vantry::test::Cp932ToUtf8;
using Kind = DisplayCall::Kind;

const std::string kD1 = "\\\\.\\DISPLAY1";
const std::string kD2 = "\\\\.\\DISPLAY2";
const std::string kD3 = "\\\\.\\DISPLAY3";
const std::vector<RECT> kThree = {MakeRect(0, 0, 1024, 768), MakeRect(1024, 0, 1824, 600),
                                  MakeRect(-1280, 0, 0, 1024)};

MONITOR_INFO R(int index, const std::string& device, const DEVMODEA& mode) {
  return Record(index, device, device == kD1 ? 5 : 1, mode, index + 20);
}

CMonitorInfoArray Live(FakeDesktop& desktop) {
  CMonitorInfoArray live;
  RECT screen{};
  EnumerateMonitors(desktop, &screen, &live);
  return live;
}

std::vector<RECT> RectsOfLive(const CMonitorInfoArray& layout) {
  std::vector<RECT> rects;
  for (int i = 0; i < layout.GetSize(); ++i) rects.push_back(layout[i].rcMonitor);
  return rects;
}

class Answer : public vantry::IKeepDisplayQuestion {
 public:
  explicit Answer(KeepDisplayAnswer answer) : answer_(answer) {}
  std::function<void()> whileAsked;
  int asked = 0;
  KeepDisplayAnswer AskKeepDisplay() override {
    ++asked;
    if (whileAsked) whileAsked();
    return answer_;
  }

 private:
  KeepDisplayAnswer answer_;
};

class DisplaySwitchTest : public ::testing::Test {
 protected:
  DisplaySwitchTest() { desktop_.AddAttachedMonitors(kThree); }

  DisplaySwitchOutcome Switch(const CMonitorInfoArray& target, vantry::IKeepDisplayQuestion* question = nullptr) {
    DisplaySwitch road(DisplaySwitchServices{desktop_, desktop_, question, std::string()});
    return road.SwitchTo(target);
  }

  std::vector<std::string> Traces() const {
    std::vector<std::string> texts;
    for (const DisplayCall& call : desktop_.DisplayCallsOf({Kind::kOutputDebugString})) texts.push_back(call.device);
    return texts;
  }

  FakeDesktop desktop_;
};

// Notes how many display changes the desktop had seen each time the window
// layout was recorded.
class NotingRecorder final : public vantry::IWindowLayoutRecorder {
 public:
  explicit NotingRecorder(FakeDesktop& desktop) : desktop_(desktop) {}
  void RememberWindowLayout() override {
    changesWhenRecorded.push_back(desktop_.DisplayCallsOf({Kind::kChangeDisplaySettingsEx}).size());
  }
  std::vector<std::size_t> changesWhenRecorded;

 private:
  FakeDesktop& desktop_;
};

// The windows' layout is recorded while the monitors about to go away still
// hold them: before the first change of the switch, and again before the
// revert's first change.
TEST_F(DisplaySwitchTest, WindowLayout_IsRecordedBeforeTheFirstChange_OfTheSwitchAndOfItsRevert) {
  NotingRecorder recorder(desktop_);
  const CMonitorInfoArray smaller = Config("smaller", {R(0, kD1, Mode(1024, 768, 0, 0))});
  Answer revert(KeepDisplayAnswer::kRevert);
  DisplaySwitch road(DisplaySwitchServices{desktop_, desktop_, &revert, std::string(), &recorder});
  const DisplaySwitchOutcome outcome = road.SwitchTo(smaller);
  ASSERT_TRUE(outcome.reverted);
  ASSERT_EQ(recorder.changesWhenRecorded.size(), 2u);
  EXPECT_EQ(recorder.changesWhenRecorded[0], 0u);
  const std::size_t allChanges = desktop_.DisplayCallsOf({Kind::kChangeDisplaySettingsEx}).size();
  EXPECT_GT(recorder.changesWhenRecorded[1], 0u);
  EXPECT_LT(recorder.changesWhenRecorded[1], allChanges);
}

// The switch of the benchmark: a mode change and a detach, then the way back
// with the detached monitor attached again: one reset each.
TEST_F(DisplaySwitchTest, ModeChangeDetachAndReattach_EachInOneReset_AndNothingToTell) {
  const CMonitorInfoArray three = Live(desktop_);
  const CMonitorInfoArray smaller =
      Config("smaller", {R(0, kD1, Mode(1024, 768, 0, 0)), R(1, kD2, Mode(640, 480, 1024, 0))});
  DisplaySwitchOutcome there = Switch(smaller);
  EXPECT_EQ(desktop_.Resets(), 1);
  EXPECT_TRUE(there.AsAsked());
  EXPECT_EQ(desktop_.MonitorRects(), (std::vector<RECT>{MakeRect(0, 0, 1024, 768), MakeRect(1024, 0, 1664, 480)}));
  EXPECT_EQ(DisplaySwitchMessage(there), "");

  DisplaySwitchOutcome back = Switch(three);
  EXPECT_EQ(desktop_.Resets(), 2);
  EXPECT_TRUE(back.AsAsked());
  EXPECT_EQ(desktop_.MonitorRects().size(), 3u);
  EXPECT_TRUE(back.forward.differences.empty());
}

TEST_F(DisplaySwitchTest, CodesSayAcceptedButTheMonitorDidNotChange_OnlyThatMonitorIsTold) {
  desktop_.DisplayDevice(1).acceptsWithoutEffect = true;
  const CMonitorInfoArray target = Config("t", {R(0, kD1, Mode(1024, 768, 0, 0)), R(1, kD2, Mode(640, 480, 1024, 0)),
                                                R(2, kD3, Mode(1280, 1024, -1280, 0))});
  const DisplaySwitchOutcome outcome = Switch(target);
  EXPECT_TRUE(outcome.forward.refused.empty());
  ASSERT_EQ(outcome.forward.differences.size(), 1u);
  const DisplayDifference& d = outcome.forward.differences[0];
  EXPECT_EQ(d.deviceName, kD2);
  EXPECT_EQ(d.code, DISP_CHANGE_SUCCESSFUL) << "no call gave a reason";
  EXPECT_EQ(Cp932ToUtf8(DisplayDifferencesText(outcome.forward.differences)),
            "\\\\.\\DISPLAY2: 指定 640 x 480、32 ビット、60 Hz、位置 (1024,0) → 実際 800 x 600、32 ビット、60 Hz、位置 (1024,0)\n");
  // The live row is what is there, not the target.
  EXPECT_EQ(outcome.live[1].rcMonitor, MakeRect(1024, 0, 1824, 600));
  const std::string message = Cp932ToUtf8(DisplaySwitchMessage(outcome));
  EXPECT_EQ(message.find("次のモニタは指定どおりになりませんでした。"), 0u) << message;
  EXPECT_EQ(message.find("DISPLAY1"), std::string::npos) << "a monitor that came out right is not told";
  EXPECT_NE(message.find("一覧の「現在のモニタ状態」は"), std::string::npos) << message;
}

TEST_F(DisplaySwitchTest, RefusedMode_IsToldWithWhatWasAskedWhatIsThereAndWindowsReason) {
  desktop_.DisplayDevice(1).modes = {Mode(800, 600, 0, 0), Mode(640, 480, 0, 0)};
  const CMonitorInfoArray target = Config("t", {R(0, kD1, Mode(1024, 768, 0, 0)), R(1, kD2, Mode(1234, 567, 1024, 0)),
                                                R(2, kD3, Mode(1280, 1024, -1280, 0))});
  const DisplaySwitchOutcome outcome = Switch(target);
  ASSERT_EQ(outcome.forward.differences.size(), 1u);
  EXPECT_EQ(outcome.forward.differences[0].code, DISP_CHANGE_BADMODE);
  const std::string text = Cp932ToUtf8(DisplayDifferencesText(outcome.forward.differences));
  EXPECT_NE(text.find("\\\\.\\DISPLAY2: 指定 1234 x 567"), std::string::npos) << text;
  EXPECT_NE(text.find("→ 実際 800 x 600"), std::string::npos) << text;
  EXPECT_NE(text.find("（この表示モードには対応していません、コード -2）"), std::string::npos) << text;
}

TEST_F(DisplaySwitchTest, ADeviceToDetachThatStays_IsToldAsStillOnTheDesktop) {
  desktop_.DisplayDevice(2).refuseChangesWith = DISP_CHANGE_FAILED;
  const DisplaySwitchOutcome outcome =
      Switch(Config("t", {R(0, kD1, Mode(1024, 768, 0, 0)), R(1, kD2, Mode(800, 600, 1024, 0))}));
  ASSERT_EQ(outcome.forward.differences.size(), 1u);
  EXPECT_EQ(Cp932ToUtf8(DisplayDifferencesText(outcome.forward.differences)),
            "\\\\.\\DISPLAY3: 指定 切り離し → 実際 1280 x 1024、32 ビット、60 Hz、位置 (-1280,0)"
            "（ドライバーが変更に失敗しました、コード -1）\n");
}

TEST_F(DisplaySwitchTest, RecordWithoutADeviceName_IsSkippedAndTraced_NeverHandedToTheSystem) {
  // As a file written by another tool may hold it: the right monitor's
  // record with its name lost.
  const CMonitorInfoArray target =
      Config("t", {R(0, kD1, Mode(1024, 768, 0, 0)), R(1, "", Mode(640, 480, 1024, 0)), R(2, kD3, Mode(1280, 1024, -1280, 0))});
  const DisplaySwitchOutcome outcome = Switch(target);
  for (const DisplayCall& call : desktop_.DisplayCallsOf({Kind::kChangeDisplaySettingsEx})) {
    EXPECT_FALSE(call.hasMode && call.device.empty()) << "a mode handed over for \"\"";
  }
  const std::vector<std::string> traces = Traces();
  EXPECT_NE(std::find(traces.begin(), traces.end(), kNamelessRecordTrace), traces.end());
  // The primary keeps its mode; the device the records no longer name leaves the desktop.
  ASSERT_TRUE(desktop_.DisplayDevice(0).hasCurrentMode);
  EXPECT_EQ(desktop_.DisplayDevice(0).currentMode.dmPelsWidth, 1024u);
  EXPECT_EQ(desktop_.MonitorDevices(), (std::vector<std::string>{kD1, kD3}));
  EXPECT_EQ(outcome.forward.skippedRecords, 1);
  EXPECT_TRUE(outcome.AsAsked()) << "what the named records ask for came out";
  EXPECT_EQ(outcome.live.GetSize(), 2) << "the live row is what is there";
}

TEST_F(DisplaySwitchTest, RevertAfterAPartlyRefusedSwitch_TellsWhatDiffersBothWays) {
  // Forward: D1's new mode is taken, D2's refused. Back: D1 now refuses too.
  desktop_.DisplayDevice(1).modes = {Mode(800, 600, 0, 0)};
  Answer revert(KeepDisplayAnswer::kRevert);
  revert.whileAsked = [this] { desktop_.DisplayDevice(0).refuseChangesWith = DISP_CHANGE_FAILED; };
  const CMonitorInfoArray target = Config("t", {R(0, kD1, Mode(1280, 1024, 0, 0)), R(1, kD2, Mode(640, 480, 1280, 0)),
                                                R(2, kD3, Mode(1280, 1024, -1280, 0))});
  const DisplaySwitchOutcome outcome = Switch(target, &revert);
  EXPECT_EQ(revert.asked, 1);
  ASSERT_TRUE(outcome.reverted);
  ASSERT_FALSE(outcome.forward.differences.empty());
  EXPECT_EQ(outcome.forward.differences[0].deviceName, kD2);
  ASSERT_FALSE(outcome.back.differences.empty());
  EXPECT_EQ(outcome.back.differences[0].deviceName, kD1);
  const std::string message = Cp932ToUtf8(DisplaySwitchMessage(outcome));
  const std::size_t forward = message.find("次のモニタは指定どおりになりませんでした");
  const std::size_t back = message.find("元の表示設定に戻しましたが、次のモニタは元どおりになりませんでした");
  ASSERT_NE(forward, std::string::npos) << message;
  ASSERT_NE(back, std::string::npos) << message;
  EXPECT_LT(forward, back);
  EXPECT_NE(message.find("\\\\.\\DISPLAY2: 指定 640 x 480", forward), std::string::npos) << message;
  EXPECT_NE(message.find("\\\\.\\DISPLAY1: 指定 1024 x 768", back), std::string::npos) << message;
  // The live row is the desktop as it is after the revert.
  EXPECT_EQ(outcome.live[0].rcMonitor, MakeRect(0, 0, 1280, 1024));
}

TEST_F(DisplaySwitchTest, RevertAfterAPartlyRefusedSwitch_ThatComesBackRight_StillTellsTheSwitch) {
  desktop_.DisplayDevice(1).modes = {Mode(800, 600, 0, 0)};
  Answer revert(KeepDisplayAnswer::kRevert);
  const CMonitorInfoArray target = Config("t", {R(0, kD1, Mode(1280, 1024, 0, 0)), R(1, kD2, Mode(640, 480, 1280, 0)),
                                                R(2, kD3, Mode(1280, 1024, -1280, 0))});
  const DisplaySwitchOutcome outcome = Switch(target, &revert);
  ASSERT_TRUE(outcome.reverted);
  EXPECT_TRUE(outcome.back.AsAsked());
  EXPECT_EQ(desktop_.MonitorRects(), kThree);
  const std::string message = Cp932ToUtf8(DisplaySwitchMessage(outcome));
  EXPECT_EQ(message.find("次のモニタは指定どおりになりませんでした"), 0u) << message;
  EXPECT_NE(message.find("元の表示設定に戻しました。"), std::string::npos) << message;
}

// The layout a revert puts back is the one on the desktop when the switch
// starts, even when it changed after the caller last looked (another
// process's /apply, xrandr).
TEST_F(DisplaySwitchTest, Revert_PutsBackTheLayoutEnumeratedWhenTheSwitchStarted) {
  DEVMODEA small = FakeDesktop::MakeMode(640, 480, 32, 60, 1024, 0);
  small.dmFields = DM_PELSWIDTH | DM_PELSHEIGHT;
  ASSERT_EQ(desktop_.ChangeDisplayMode(kD2.c_str(), &small, CDS_UPDATEREGISTRY), DISP_CHANGE_SUCCESSFUL);
  const std::vector<RECT> changedOutside = desktop_.MonitorRects();
  Answer revert(KeepDisplayAnswer::kRevert);
  const DisplaySwitchOutcome outcome =
      Switch(Config("t", {R(0, kD1, Mode(1024, 768, 0, 0)), R(1, kD2, Mode(800, 600, 1024, 0))}), &revert);
  ASSERT_TRUE(outcome.reverted);
  EXPECT_TRUE(outcome.AsAsked());
  EXPECT_EQ(desktop_.MonitorRects(), changedOutside);
  EXPECT_EQ(outcome.live[1].rcMonitor, MakeRect(1024, 0, 1664, 480));
}

// Wine's per-process cache of current modes can still hold the mode from
// before another process's change while the monitor's rectangle is right:
// the layout recorded for the revert takes the rectangle.
TEST_F(DisplaySwitchTest, StaleCurrentMode_TheRectangleDecides_AndTheRevertPutsBackWhatWasOnTheScreen) {
  DEVMODEA small = FakeDesktop::MakeMode(640, 480, 32, 60, 1024, 0);
  small.dmFields = DM_PELSWIDTH | DM_PELSHEIGHT;
  ASSERT_EQ(desktop_.ChangeDisplayMode(kD2.c_str(), &small, CDS_UPDATEREGISTRY), DISP_CHANGE_SUCCESSFUL);
  desktop_.DisplayDevice(1).currentMode = FakeDesktop::MakeMode(800, 600, 32, 60, 1024, 0);  // stale

  CMonitorInfoArray live;
  EXPECT_EQ(EnumerateLiveLayout(desktop_, &live), 1);
  ASSERT_EQ(live.GetSize(), 3);
  EXPECT_EQ(live[1].devMode.dmPelsWidth, 640u);
  EXPECT_EQ(live[1].devMode.dmPelsHeight, 480u);
  EXPECT_EQ(live[1].devMode.dmDisplayFrequency, 60u) << "what the rectangle cannot tell is kept";

  Answer revert(KeepDisplayAnswer::kRevert);
  const DisplaySwitchOutcome outcome =
      Switch(Config("t", {R(0, kD1, Mode(1024, 768, 0, 0)), R(1, kD2, Mode(800, 600, 1024, 0))}), &revert);
  ASSERT_TRUE(outcome.reverted);
  EXPECT_EQ(outcome.before[1].devMode.dmPelsWidth, 640u);
  EXPECT_EQ(desktop_.MonitorRects()[1], MakeRect(1024, 0, 1664, 480));
  EXPECT_EQ(desktop_.DisplayDevice(1).currentMode.dmPelsWidth, 640u);
}

// One switch at a time on the machine: the lock is held from the look at
// the desktop through the question to the revert, and let go afterwards.
TEST_F(DisplaySwitchTest, TheSwitchLock_IsHeldThroughTheSwitchTheQuestionAndTheRevert) {
  Answer revert(KeepDisplayAnswer::kRevert);
  int heldWhileAsked = -1;
  revert.whileAsked = [&] { heldWhileAsked = desktop_.DisplaySwitchLockDepth(); };
  const DisplaySwitchOutcome outcome = Switch(Config("t", {R(0, kD1, Mode(1024, 768, 0, 0))}), &revert);
  ASSERT_TRUE(outcome.reverted);
  EXPECT_GE(heldWhileAsked, 1);
  EXPECT_EQ(desktop_.DisplaySwitchLockDepth(), 0);
  ASSERT_EQ(desktop_.DisplaySwitchLockWaits().size(), 1u);
  EXPECT_GT(desktop_.DisplaySwitchLockWaits()[0], 0u) << "a bounded wait for another switch";
}

TEST_F(DisplaySwitchTest, AnotherSwitchHoldingTheLock_ChangesNothing_AsksNothing_AndIsTold) {
  desktop_.HoldDisplaySwitchLockElsewhere(true);
  Answer keep(KeepDisplayAnswer::kKeep);
  const DisplaySwitchOutcome outcome = Switch(Config("t", {R(0, kD1, Mode(1024, 768, 0, 0))}), &keep);
  EXPECT_TRUE(outcome.busy);
  EXPECT_FALSE(outcome.AsAsked());
  EXPECT_EQ(keep.asked, 0);
  EXPECT_TRUE(desktop_.DisplayCallsOf({Kind::kChangeDisplaySettingsEx, Kind::kChangeDisplaySettings}).empty());
  EXPECT_EQ(desktop_.MonitorRects(), kThree);
  EXPECT_EQ(RectsOfLive(outcome.live), kThree) << "the live row is the desktop as it is";
  EXPECT_EQ(DisplaySwitchMessage(outcome), vantry::switch_texts::kSwitchBusyParagraph);
  EXPECT_EQ(desktop_.DisplaySwitchLockDepth(), 0);
}

TEST_F(DisplaySwitchTest, Texts_AreTheirUtf8Spelling) {
  namespace t = vantry::switch_texts;
  const std::pair<const char*, const char*> texts[] = {
      {t::kDifferenceLine, "{0}: 指定 {1} → 実際 {2}"},
      {t::kDifferenceReason, "（{0}、コード {1}）"},
      {t::kPartSeparator, "、"},
      {t::kBitsText, "{0} ビット"},
      {t::kPositionText, "位置 ({0},{1})"},
      {t::kNotOnDesktopText, "デスクトップにありません"},
      {t::kDetachedText, "切り離し"},
      {t::kSwitchDiffersParagraph, "次のモニタは指定どおりになりませんでした。\n\n{0}"},
      {t::kRevertDiffersParagraph, "元の表示設定に戻しましたが、次のモニタは元どおりになりませんでした。\n\n{0}"},
      {t::kRevertDoneParagraph, "元の表示設定に戻しました。"},
      {t::kLiveRowNote, "一覧の「現在のモニタ状態」は、いま実際の画面の配置です。"},
  };
  for (const auto& [bytes, utf8] : texts) EXPECT_EQ(Cp932ToUtf8(bytes), utf8);
}

}  // namespace
