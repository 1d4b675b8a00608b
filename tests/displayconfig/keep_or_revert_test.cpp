// Taking a display change back: the screen settings dialog's question after
// an apply, the pending revert written beside MonitorInfo.dat and applied at
// the next start, and applying or listing saved configurations by name.
// Everything goes through the fake desktop, whose monitors follow the changes.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <functional>
#include <string>
#include <vector>

#include "displayconfig/accepted_change_counter.h"
#include "displayconfig/display_switch.h"
#include "displayconfig/dlg_monitor.h"
#include "displayconfig/pending_revert.h"
#include "displayconfig/revert_texts.h"
#include "displayconfig/saved_configs.h"
#include "displayconfig/screen_settings_ids.h"
#include "monitors/monitor_enum.h"
#include "tests/displayconfig/config_samples.h"
#include "tests/fakes/fake_desktop.h"
#include "tests/fakes/fake_dialog_view.h"
#include "tests/support/test_files.h"

using vantry::CMonitorInfoArray;
using vantry::EnumerateMonitors;
using vantry::kCurrentMonitorStateName;

namespace {

using namespace displayconfig_test;
using vantry::AcceptedChangeCounter;
using vantry::ApplyByNameResult;
using vantry::ApplyByNameStatus;
using vantry::ApplySavedConfigByName;
using vantry::DisplaySwitch;
using vantry::CDlgMonitor;
using vantry::CMonitorConfig;
using vantry::ConfigFileState;
using vantry::DisplayCall;
using vantry::DisplaySwitchServices;
using vantry::FakeDesktop;
using vantry::FakeDialogView;
using vantry::FindConfigByName;
using vantry::KeepDisplayAnswer;
using vantry::ListSavedConfigs;
using vantry::MakeRect;
using vantry::PendingRevertMessage;
using vantry::PendingRevertPath;
using vantry::PendingRevertResult;
using vantry::PendingRevertState;
using vantry::RevertPendingDisplayChange;
using vantry::ScreenSettingsServices;
using vantry::SerializeMonitorConfig;
using vantry::WritePendingRevert;
using vantry::test::Cp932ToUtf8;
using vantry::test::ReadBytes;
using vantry::test::TempDir;
using vantry::test::WriteBytes;

// Two attached monitors: DISPLAY1 at 1024x768 on the origin and DISPLAY2 at 800x600 to its right.
// DISPLAY2's rectangle therefore runs from x 1024 to 1024 + 800 = 1824, and down to 600.
const std::vector<RECT> kSideBySide = {MakeRect(0, 0, 1024, 768), MakeRect(1024, 0, 1824, 600)};
// The same two monitors with DISPLAY2 moved left of the origin. Its left edge is 0 - 800 = -800,
// so a negative coordinate has to survive every round trip.
const std::vector<RECT> kSecondOnTheLeft = {MakeRect(0, 0, 1024, 768), MakeRect(-800, 0, 0, 600)};
// The same layouts as the monitor list shows them.
const std::vector<std::string> kSideBySideShown = {"(0,0)-(1024,768)", "(1024,0)-(1824,600)"};
// Each text follows Shown's pattern "(left,top)-(right,bottom)" for the matching entry of
// kSideBySide or kSecondOnTheLeft.
const std::vector<std::string> kSecondOnTheLeftShown = {"(0,0)-(1024,768)", "(-800,0)-(0,600)"};
// "会議室" in Shift_JIS.
const char kMeetingRoom[] = "\x89\xEF\x8B\x63\x8E\xBA";

// Builds a saved configuration whose monitor rectangles equal kSecondOnTheLeft, because DISPLAY2's
// mode puts 800x600 at x -800. The name is passed through, so callers pick kMeetingRoom,
// kCurrentMonitorStateName or an empty name as each case needs.
CMonitorInfoArray SecondOnTheLeft(const std::string& name) {
  return Config(name, {Record(0, "\\\\.\\DISPLAY1", 5, Mode(1024, 768, 0, 0), 7),
                       Record(1, "\\\\.\\DISPLAY2", 1, Mode(800, 600, -800, 0), 8)});
}

// Like SecondOnTheLeft, but DISPLAY2 starts at x 1024, which gives the rectangles of kSideBySide.
CMonitorInfoArray SideBySide(const std::string& name) {
  return Config(name, {Record(0, "\\\\.\\DISPLAY1", 5, Mode(1024, 768, 0, 0), 1),
                       Record(1, "\\\\.\\DISPLAY2", 1, Mode(800, 600, 1024, 0), 2)});
}

// Lists rcMonitor of every record in order, so a configuration compares directly with
// FakeDesktop::MonitorRects or with the constants above.
std::vector<RECT> RectsOf(const CMonitorInfoArray& config) {
  std::vector<RECT> rects;
  for (int i = 0; i < config.GetSize(); ++i) rects.push_back(config[i].rcMonitor);
  return rects;
}

// Counts both kinds of recorded display change call. Zero shows that the code under test left the
// desktop untouched, registry writes and commits alike.
int ChangeCalls(const FakeDesktop& desktop) {
  return static_cast<int>(desktop
                              .DisplayCallsOf({DisplayCall::Kind::kChangeDisplaySettingsEx,
                                               DisplayCall::Kind::kChangeDisplaySettings})
                              .size());
}

// A file that cannot be opened for reading counts as absent. Used to check whether the pending
// revert was removed or kept.
bool Exists(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return false;
  std::fclose(file);
  return true;
}

// Answers the question as scripted, noting what the pending revert held
// while it was open.
class ScriptedKeep : public vantry::IKeepDisplayQuestion {
 public:
  // Keeps the pending revert's path so each question can read the file as it stands at that
  // moment.
  explicit ScriptedKeep(std::string pendingPath) : pendingPath_(std::move(pendingPath)) {}

  // Returned by every question; tests set it before the dialog opens.
  KeepDisplayAnswer answer = KeepDisplayAnswer::kKeep;
  // Runs after the file is read and before the answer is returned. This lets a test change the
  // desktop or copy the file at the exact point where the user is being asked.
  std::function<void()> whileAsked;
  // Number of questions asked; zero proves the dialog skipped the question.
  int asked = 0;
  CMonitorConfig pendingWhileAsked;
  // Stays kMissing when the question never came, so a test can tell "not asked" apart from "asked
  // with no file".
  ConfigFileState pendingState = ConfigFileState::kMissing;

  KeepDisplayAnswer AskKeepDisplay() override {
    ++asked;
    // Empties the snapshot first so it holds only what this question's file contained.
    pendingWhileAsked.RemoveAll();
    pendingState = pendingWhileAsked.Load(pendingPath_.c_str());
    if (whileAsked) whileAsked();
    return answer;
  }

 private:
  std::string pendingPath_;
};

// Cancels every name prompt, so nothing in these tests adds a configuration through the dialog.
class NoNames : public vantry::INameDialogRunner {
 public:
  int RunNameDialog(HWND, std::string*) override { return IDCANCEL; }
};

class KeepOrRevertTest : public ::testing::Test {
 protected:
  // The desktop starts side by side while the file holds one saved configuration with DISPLAY2 on
  // the left. Applying it is therefore a real change, and a revert has something to put back.
  KeepOrRevertTest() {
    desktop_.AddAttachedMonitors(kSideBySide);
    CMonitorConfig saved;
    // The settings list puts the live row at 0, so this entry appears as row 1, the row
    // OpenAndApplyRow1 selects.
    saved.Add(SecondOnTheLeft(kMeetingRoom));
    EXPECT_TRUE(saved.Save(path_.c_str()));
  }

  // `live` is the list the main dialog hands over; `beforeApply` runs once
  // the dialog is open.
  void OpenAndApplyRow1(const CMonitorInfoArray* handedOver = nullptr, const std::function<void()>& beforeApply = {}) {
    // The dialog is given the desktop as enumerated now, unless handedOver replaces it to model a
    // stale list from the main dialog.
    CMonitorInfoArray live;
    RECT screen{};
    EnumerateMonitors(desktop_, &screen, &live);
    if (handedOver != nullptr) live = *handedOver;
    // The fake desktop and path_ each fill two of the services' slots. keepQuestion routes the
    // question to keep_ instead of a real box.
    ScreenSettingsServices services{desktop_, desktop_, names_, path_, path_};
    services.keepQuestion = &keep_;
    dlg_ = std::make_unique<CDlgMonitor>(view_, live, services);
    // With single selection, clicking a row replaces the selection instead of adding to it, so the
    // monitor list follows the row clicked last.
    view_.ListView(IDC_CONFIG_LIST).singleSelection = true;
    view_.Attach(*dlg_);
    view_.InitDialog();
    // Delivers what was posted while the dialog initialized, so the lists are filled before
    // beforeApply looks at them.
    view_.PumpPosted();
    if (beforeApply) beforeApply();
    // Selecting and pumping before clicking Apply mirrors the order of a user's clicks. The final
    // pump delivers anything the apply posted before the test inspects the results.
    view_.ListView(IDC_CONFIG_LIST).UserClickItem(1);
    view_.PumpPosted();
    view_.Control(IDC_APPLY_CONFIG).UserClick();
    view_.PumpPosted();
  }

  // Column 2 of the monitor list holds each monitor's position text.
  std::vector<std::string> MonitorPositions() { return view_.ListView(IDC_MONITOR_LIST).ColumnTexts(2); }
  // The monitor positions that a row of the settings list shows once selected.
  std::vector<std::string> PositionsOfRow(int row) {
    // Clicking a row and pumping its posted messages refills the monitor list, whose positions are
    // then read back.
    view_.ListView(IDC_CONFIG_LIST).UserClickItem(row);
    view_.PumpPosted();
    return MonitorPositions();
  }
  // Column 1 of the settings list holds the configuration's name.
  std::string NameOfRow(int row) { return view_.ListView(IDC_CONFIG_LIST).GetItemText(row, 1); }
  // Rectangles as the monitor list shows them.
  static std::vector<std::string> Shown(const std::vector<RECT>& rects) {
    std::vector<std::string> texts;
    for (const RECT& r : rects) {
      // For example, MakeRect(-800, 0, 0, 600) becomes "(-800,0)-(0,600)", the same text as the
      // monitor list's column.
      texts.push_back("(" + std::to_string(r.left) + "," + std::to_string(r.top) + ")-(" + std::to_string(r.right) +
                      "," + std::to_string(r.bottom) + ")");
    }
    return texts;
  }

  // Members are built in declaration order: path_ needs dir_, pending_ needs path_, and keep_
  // needs pending_. dlg_ comes last so it is destroyed first, before the view, desktop and
  // question it was given.
  TempDir dir_;
  std::string path_ = dir_.File("MonitorInfo.dat");
  std::string pending_ = PendingRevertPath(path_);
  FakeDesktop desktop_;
  NoNames names_;
  ScriptedKeep keep_{pending_};
  FakeDialogView view_;
  std::unique_ptr<CDlgMonitor> dlg_;
};

// After Keep the desktop stays as applied. While the question was open, the pending revert held
// two layouts: element 0 to put back, and element 1 the one being asked about.
TEST_F(KeepOrRevertTest, Keep_LeavesTheNewLayout_AndThePendingRevertHeldTheOldOneWhileAsked) {
  keep_.answer = KeepDisplayAnswer::kKeep;
  OpenAndApplyRow1();
  EXPECT_EQ(keep_.asked, 1);
  EXPECT_EQ(desktop_.MonitorRects(), kSecondOnTheLeft);
  ASSERT_EQ(keep_.pendingState, ConfigFileState::kWhole);
  // The layout to put back, and the one the question is about.
  ASSERT_EQ(keep_.pendingWhileAsked.GetSize(), 2);
  EXPECT_EQ(RectsOf(keep_.pendingWhileAsked.ElementAt(0)), kSideBySide);
  EXPECT_EQ(RectsOf(keep_.pendingWhileAsked.ElementAt(1)), kSecondOnTheLeft);
  // Once the question is answered the pending revert is removed, so a later start has nothing to
  // undo.
  EXPECT_FALSE(Exists(pending_));
  // The live row now shows the applied layout, and no message box was needed.
  EXPECT_EQ(PositionsOfRow(0), kSecondOnTheLeftShown);
  EXPECT_TRUE(view_.messageBoxes().empty());
}

TEST_F(KeepOrRevertTest, Revert_PutsTheLiveLayoutBackThroughTheSameRoad_AndTheListsShowIt) {
  keep_.answer = KeepDisplayAnswer::kRevert;
  // Clears earlier calls so only those of this open, apply and revert are inspected.
  desktop_.ClearDisplayCalls();
  OpenAndApplyRow1();
  EXPECT_EQ(keep_.asked, 1);
  EXPECT_EQ(desktop_.MonitorRects(), kSideBySide);
  // The revert's last write sets DISPLAY2 to its old mode with the road's
  // flags, and one commit applies it.
  const auto changes = desktop_.DisplayCallsOf({DisplayCall::Kind::kChangeDisplaySettingsEx});
  // There are at least two calls: the last per-device write and the commit that follows it. The
  // commit is the final ChangeDisplaySettingsEx call.
  ASSERT_GE(changes.size(), 2u);
  EXPECT_EQ(changes.back(), DisplayCall::JointCommit());
  // The write just before the commit goes to DISPLAY2 with CDS_NORESET, so it waits for that
  // commit. Its x of 1024 is DISPLAY2's side-by-side position.
  const DisplayCall& last = changes[changes.size() - 2];
  EXPECT_EQ(last.device, "\\\\.\\DISPLAY2");
  EXPECT_EQ(last.flags, CDS_UPDATEREGISTRY | CDS_NORESET);
  EXPECT_EQ(last.mode.dmPosition.x, 1024);
  EXPECT_FALSE(Exists(pending_));
  // After the revert the live row is selected again and shows the restored side-by-side positions.
  EXPECT_EQ(NameOfRow(0), kCurrentMonitorStateName);
  EXPECT_EQ(view_.ListView(IDC_CONFIG_LIST).SelectedItems(), std::vector<int>{0});
  EXPECT_EQ(MonitorPositions(), kSideBySideShown);
  EXPECT_TRUE(view_.messageBoxes().empty());
  // The saved configuration itself is untouched.
  EXPECT_EQ(PositionsOfRow(1), kSecondOnTheLeftShown);
}

// The handed-over list claims DISPLAY2 is on the left, but the desktop is side by side. The live
// row follows the desktop, so applying the saved layout counts as a change and the question is
// asked once.
TEST_F(KeepOrRevertTest, TheLiveRow_IsTheDesktopAsTheDialogOpens_NotTheListHandedOver) {
  keep_.answer = KeepDisplayAnswer::kKeep;
  const CMonitorInfoArray stale = SecondOnTheLeft(kCurrentMonitorStateName);
  std::vector<std::string> liveRowAtOpen;
  std::string liveNameAtOpen;
  // Runs after the dialog opened and before row 1 is applied, capturing row 0 as it first appears.
  OpenAndApplyRow1(&stale, [this, &liveRowAtOpen, &liveNameAtOpen] {
    liveRowAtOpen = PositionsOfRow(0);
    liveNameAtOpen = NameOfRow(0);
  });
  EXPECT_EQ(liveRowAtOpen, kSideBySideShown);
  EXPECT_EQ(liveNameAtOpen, kCurrentMonitorStateName);
  EXPECT_EQ(keep_.asked, 1) << "the switch to the saved layout changed something";
}

// The desktop changes after the dialog opened but before the apply. The revert restores that
// changed layout, not the one seen at open.
TEST_F(KeepOrRevertTest, ALayoutChangedAfterTheDialogOpened_IsWhatTheRevertPutsBack) {
  keep_.answer = KeepDisplayAnswer::kRevert;
  std::vector<RECT> changedOutside;
  OpenAndApplyRow1(nullptr, [this, &changedOutside] {
    // Another process switches the right monitor to 640x480 meanwhile.
    DEVMODEA small = FakeDesktop::MakeMode(640, 480, 32, 60, 1024, 0);
    small.dmFields = DM_PELSWIDTH | DM_PELSHEIGHT;
    ASSERT_EQ(desktop_.ChangeDisplayMode("\\\\.\\DISPLAY2", &small, CDS_UPDATEREGISTRY), DISP_CHANGE_SUCCESSFUL);
    changedOutside = desktop_.MonitorRects();
  });
  ASSERT_EQ(keep_.pendingWhileAsked.GetSize(), 2);
  // Element 0 of the pending revert matched the desktop at the moment of the apply, including the
  // outside change.
  EXPECT_EQ(RectsOf(keep_.pendingWhileAsked.ElementAt(0)), changedOutside) << "the pending revert holds it too";
  EXPECT_EQ(desktop_.MonitorRects(), changedOutside);
  EXPECT_EQ(PositionsOfRow(0), Shown(changedOutside));
  EXPECT_TRUE(view_.messageBoxes().empty());
}

// Both devices refuse every change, so the apply takes no effect. No question is asked, no pending
// revert is left, and one message box reports the refusal.
TEST_F(KeepOrRevertTest, NothingAccepted_AsksNothing_TellsTheRefusal_AndLeavesNoPendingRevert) {
  desktop_.DisplayDevice(0).refuseChangesWith = DISP_CHANGE_BADMODE;
  desktop_.DisplayDevice(1).refuseChangesWith = DISP_CHANGE_BADMODE;
  // As under Wine on a Xinerama desktop: applying the (refused) registry
  // writes succeeds and changes nothing.
  OpenAndApplyRow1();
  EXPECT_EQ(keep_.asked, 0);
  EXPECT_FALSE(Exists(pending_));
  ASSERT_EQ(view_.messageBoxes().size(), 1u);
  EXPECT_NE(Cp932ToUtf8(view_.messageBoxes()[0].text).find("指定どおりになりませんでした"), std::string::npos);
}

// The apply succeeds, then whileAsked makes DISPLAY2 refuse. Only the revert fails, and the
// desktop keeps DISPLAY2 on the left.
TEST_F(KeepOrRevertTest, ARefusedRevert_IsToldLikeARefusedApply_AndTheListShowsWhatIsThere) {
  keep_.answer = KeepDisplayAnswer::kRevert;
  keep_.whileAsked = [this] { desktop_.DisplayDevice(1).refuseChangesWith = DISP_CHANGE_BADMODE; };
  OpenAndApplyRow1();
  EXPECT_EQ(desktop_.MonitorRects(), kSecondOnTheLeft);
  ASSERT_EQ(view_.messageBoxes().size(), 1u);
  const std::string text = Cp932ToUtf8(view_.messageBoxes()[0].text);
  // The message must begin with the refused-revert text, then name DISPLAY2 and its code.
  // DISP_CHANGE_BADMODE has the value -2 in the Windows API.
  EXPECT_EQ(text.find("元の表示設定に戻しましたが、次のモニタは元どおりになりませんでした"), 0u) << text;
  EXPECT_NE(text.find("\\\\.\\DISPLAY2"), std::string::npos) << text;
  EXPECT_NE(text.find("コード -2"), std::string::npos) << text;
  // Both the monitor list and the live row show what the desktop really holds after the refusal.
  EXPECT_EQ(MonitorPositions(), kSecondOnTheLeftShown);
  EXPECT_EQ(PositionsOfRow(0), kSecondOnTheLeftShown);
  EXPECT_FALSE(Exists(pending_));
}

// Trace: a refused DISPLAY2 write followed by a successful apply leaves 0. An accepted DISPLAY1
// write with CDS_NORESET stays at 0 until the apply makes it 1. A write without CDS_NORESET takes
// effect at once, giving 2.
TEST(AcceptedChangeCounterTest, CountsChangesThatTookEffect_NotAnApplyOfRefusedWrites) {
  FakeDesktop desktop;
  desktop.AddAttachedMonitors(kSideBySide);
  desktop.DisplayDevice(1).refuseChangesWith = DISP_CHANGE_BADMODE;
  AcceptedChangeCounter counter(desktop);
  DEVMODEA mode = FakeDesktop::MakeMode(800, 600, 32, 60, 2000, 0);
  EXPECT_EQ(counter.ChangeDisplayMode("\\\\.\\DISPLAY2", &mode, CDS_UPDATEREGISTRY | CDS_NORESET),
            DISP_CHANGE_BADMODE);
  EXPECT_EQ(counter.ApplyDisplayChanges(nullptr, 0), DISP_CHANGE_SUCCESSFUL);
  EXPECT_EQ(counter.accepted(), 0);

  mode = FakeDesktop::MakeMode(1024, 768, 32, 60, 0, 0);
  EXPECT_EQ(counter.ChangeDisplayMode("\\\\.\\DISPLAY1", &mode, CDS_UPDATEREGISTRY | CDS_NORESET),
            DISP_CHANGE_SUCCESSFUL);
  EXPECT_EQ(counter.accepted(), 0);  // written, not yet in effect
  EXPECT_EQ(counter.ApplyDisplayChanges(nullptr, 0), DISP_CHANGE_SUCCESSFUL);
  EXPECT_EQ(counter.accepted(), 1);
  EXPECT_EQ(counter.ChangeDisplayMode("\\\\.\\DISPLAY1", &mode, CDS_UPDATEREGISTRY), DISP_CHANGE_SUCCESSFUL);
  EXPECT_EQ(counter.accepted(), 2);
}

// ChangeDisplayMode with a null device and mode is the joint commit. Trace: a commit with nothing
// written gives 0; a write then a refused commit stays 0; an accepted commit gives 1; a second
// commit stays 1 because nothing new was written.
TEST(AcceptedChangeCounterTest, TheJointCommit_CountsOnlyWhenSomethingWasWritten) {
  FakeDesktop desktop;
  desktop.AddAttachedMonitors(kSideBySide);
  AcceptedChangeCounter counter(desktop);
  EXPECT_EQ(counter.ChangeDisplayMode(nullptr, nullptr, 0), DISP_CHANGE_SUCCESSFUL);
  EXPECT_EQ(counter.accepted(), 0) << "nothing was written";

  DEVMODEA mode = FakeDesktop::MakeMode(800, 600, 32, 60, 1024, 0);
  ASSERT_EQ(counter.ChangeDisplayMode("\\\\.\\DISPLAY2", &mode, CDS_UPDATEREGISTRY | CDS_NORESET),
            DISP_CHANGE_SUCCESSFUL);
  desktop.RefuseJointCommitWith(DISP_CHANGE_FAILED);
  EXPECT_EQ(counter.ChangeDisplayMode(nullptr, nullptr, 0), DISP_CHANGE_FAILED);
  EXPECT_EQ(counter.accepted(), 0) << "a refused commit applies nothing";
  desktop.RefuseJointCommitWith(DISP_CHANGE_SUCCESSFUL);
  EXPECT_EQ(counter.ChangeDisplayMode(nullptr, nullptr, 0), DISP_CHANGE_SUCCESSFUL);
  EXPECT_EQ(counter.accepted(), 1);
  EXPECT_EQ(counter.ChangeDisplayMode(nullptr, nullptr, 0), DISP_CHANGE_SUCCESSFUL);
  EXPECT_EQ(counter.accepted(), 1) << "the written change counts once";
}

// ---- the pending revert at start-up ----

class PendingRevertTest : public ::testing::Test {
 protected:
  // The desktop starts the way an apply to the DISPLAY2-on-the-left layout would leave it.
  PendingRevertTest() { desktop_.AddAttachedMonitors(kSecondOnTheLeft); }

  TempDir dir_;
  std::string pending_ = PendingRevertPath(dir_.File("MonitorInfo.dat"));
  FakeDesktop desktop_;
};

TEST_F(PendingRevertTest, APendingRevert_IsApplied_Removed_AndTold) {
  // The first configuration is the layout to put back. The second is the one the question was
  // about, which matches this desktop.
  ASSERT_TRUE(WritePendingRevert(pending_, SideBySide(kCurrentMonitorStateName), SecondOnTheLeft("")));
  const PendingRevertResult result = RevertPendingDisplayChange(pending_, desktop_, desktop_);
  EXPECT_EQ(result.state, PendingRevertState::kApplied);
  EXPECT_EQ(desktop_.MonitorRects(), kSideBySide);
  EXPECT_FALSE(Exists(pending_));
  EXPECT_EQ(PendingRevertMessage(result, pending_), vantry::revert_texts::kPendingRevertApplied);
  // Done once: the next start finds nothing.
  desktop_.ClearDisplayCalls();
  EXPECT_EQ(RevertPendingDisplayChange(pending_, desktop_, desktop_).state, PendingRevertState::kNone);
  EXPECT_EQ(ChangeCalls(desktop_), 0);
}

// Without a file nothing is applied and the message is empty, so start-up shows no box.
TEST_F(PendingRevertTest, NoPendingRevert_ChangesNothingAndTellsNothing) {
  const PendingRevertResult result = RevertPendingDisplayChange(pending_, desktop_, desktop_);
  EXPECT_EQ(result.state, PendingRevertState::kNone);
  EXPECT_EQ(ChangeCalls(desktop_), 0);
  EXPECT_EQ(PendingRevertMessage(result, pending_), "");
}

// Four contents, all unreadable: the two-configuration file cut by one byte, the same file whole
// but written directly by SerializeMonitorConfig, three stray bytes, and one configuration only.
// Each is removed without any display change. The message quotes the path passed to
// PendingRevertMessage, not pending_.
TEST_F(PendingRevertTest, ADamagedOrForeignFile_IsNotApplied_ButToldAndRemoved) {
  CMonitorConfig two;
  two.Add(SideBySide("a"));
  two.Add(SideBySide("b"));
  const std::string whole = SerializeMonitorConfig(two);
  // The previous layout alone, as an older Vantry wrote it: what the
  // question was about is not known, so it cannot be judged.
  CMonitorConfig one;
  one.Add(SideBySide("a"));
  const std::string previousOnly = SerializeMonitorConfig(one);
  for (const std::string& bytes :
       {whole.substr(0, whole.size() - 1), whole, std::string("\x01\x00\x00", 3), previousOnly}) {
    WriteBytes(pending_, bytes);
    const PendingRevertResult result = RevertPendingDisplayChange(pending_, desktop_, desktop_);
    // bytes.size() labels which of the four contents failed.
    EXPECT_EQ(result.state, PendingRevertState::kUnreadable) << bytes.size();
    EXPECT_EQ(ChangeCalls(desktop_), 0);
    EXPECT_FALSE(Exists(pending_));
    EXPECT_NE(Cp932ToUtf8(PendingRevertMessage(result, "C:\\x\\MonitorInfo.dat.revert")).find("C:\\x\\MonitorInfo.dat.revert"),
              std::string::npos);
  }
}

// DISPLAY2 refuses the revert. The result is kRefused, the file is still removed, and the message
// names the device and points to the display properties.
TEST_F(PendingRevertTest, ARefusedChange_IsToldWithTheDevice) {
  ASSERT_TRUE(WritePendingRevert(pending_, SideBySide(kCurrentMonitorStateName), SecondOnTheLeft("")));
  desktop_.DisplayDevice(1).refuseChangesWith = DISP_CHANGE_FAILED;
  const PendingRevertResult result = RevertPendingDisplayChange(pending_, desktop_, desktop_);
  EXPECT_EQ(result.state, PendingRevertState::kRefused);
  EXPECT_FALSE(Exists(pending_));
  const std::string text = Cp932ToUtf8(PendingRevertMessage(result, pending_));
  EXPECT_NE(text.find("\\\\.\\DISPLAY2"), std::string::npos) << text;
  EXPECT_NE(text.find("画面のプロパティ"), std::string::npos) << text;
}

// The desktop no longer shows what the unanswered question was about (the
// user applied another configuration, or plugged a monitor): that later
// choice stands, and the file is gone.
TEST_F(PendingRevertTest, ADesktopChangedSince_IsLeftAsItIs_TheFileRemoved_AndTold) {
  // In the asked-about layout DISPLAY2 sits below DISPLAY1 at y 768. That differs from the
  // desktop's DISPLAY2-on-the-left, so the result is kStale with no change call.
  const CMonitorInfoArray below = Config("", {Record(0, "\\\\.\\DISPLAY1", 5, Mode(1024, 768, 0, 0)),
                                              Record(1, "\\\\.\\DISPLAY2", 1, Mode(800, 600, 0, 768))});
  ASSERT_TRUE(WritePendingRevert(pending_, SideBySide(""), below));
  const PendingRevertResult result = RevertPendingDisplayChange(pending_, desktop_, desktop_);
  EXPECT_EQ(result.state, PendingRevertState::kStale);
  EXPECT_EQ(ChangeCalls(desktop_), 0);
  EXPECT_EQ(desktop_.MonitorRects(), kSecondOnTheLeft);
  EXPECT_FALSE(Exists(pending_));
  EXPECT_EQ(PendingRevertMessage(result, pending_), vantry::revert_texts::kPendingRevertStale);
}

// While the display switch lock is held elsewhere, the revert waits a bounded time and reports
// kBusy. It changes nothing and keeps the file for the next start.
TEST_F(PendingRevertTest, AnotherSwitchHoldingTheLock_LeavesTheFileForTheNextStart) {
  ASSERT_TRUE(WritePendingRevert(pending_, SideBySide(""), SecondOnTheLeft("")));
  desktop_.HoldDisplaySwitchLockElsewhere(true);
  const PendingRevertResult result = RevertPendingDisplayChange(pending_, desktop_, desktop_);
  EXPECT_EQ(result.state, PendingRevertState::kBusy);
  EXPECT_EQ(ChangeCalls(desktop_), 0);
  EXPECT_TRUE(Exists(pending_));
  EXPECT_EQ(PendingRevertMessage(result, pending_), vantry::revert_texts::kPendingRevertBusy);
  ASSERT_FALSE(desktop_.DisplaySwitchLockWaits().empty());
  EXPECT_GT(desktop_.DisplaySwitchLockWaits()[0], 0u) << "a bounded wait, not a glance";
}

// Vantry ends hard while the question is open, then `/apply` of another
// configuration succeeds, then Vantry starts: the later /apply stands.
TEST_F(KeepOrRevertTest, CrashWhileAsked_ThenAnotherApply_TheNextStartRevertsNothing) {
  // The default answer is kKeep, which removes the file. Copying the file while the question is
  // open and writing it back recreates what a process killed mid-question would leave.
  std::string leftBehind;
  keep_.whileAsked = [&] { leftBehind = ReadBytes(pending_); };
  OpenAndApplyRow1();
  ASSERT_FALSE(leftBehind.empty());
  WriteBytes(pending_, leftBehind);  // what the killed Vantry left

  const CMonitorInfoArray below = Config("below", {Record(0, "\\\\.\\DISPLAY1", 5, Mode(1024, 768, 0, 0)),
                                                   Record(1, "\\\\.\\DISPLAY2", 1, Mode(800, 600, 0, 768))});
  // A switch made straight through DisplaySwitch, as /apply would make it, moving DISPLAY2 below
  // DISPLAY1.
  DisplaySwitch apply(DisplaySwitchServices{desktop_, desktop_, nullptr, std::string()});
  ASSERT_TRUE(apply.SwitchTo(below).AsAsked());

  desktop_.ClearDisplayCalls();
  const PendingRevertResult result = RevertPendingDisplayChange(pending_, desktop_, desktop_);
  // The desktop no longer shows the asked-about layout, so the revert is stale and leaves the
  // later layout in place.
  EXPECT_EQ(result.state, PendingRevertState::kStale);
  EXPECT_EQ(ChangeCalls(desktop_), 0);
  EXPECT_EQ(desktop_.MonitorRects(), RectsOf(below));
  EXPECT_FALSE(Exists(pending_));

  // Without the later /apply the same file puts the layout from before back.
  WriteBytes(pending_, leftBehind);
  DisplaySwitch undo(DisplaySwitchServices{desktop_, desktop_, nullptr, std::string()});
  ASSERT_TRUE(undo.SwitchTo(SecondOnTheLeft("")).AsAsked());
  EXPECT_EQ(RevertPendingDisplayChange(pending_, desktop_, desktop_).state, PendingRevertState::kApplied);
  EXPECT_EQ(desktop_.MonitorRects(), kSideBySide);
}

// ---- saved configurations by name ----

class SavedConfigsTest : public ::testing::Test {
 protected:
  // Two saved configurations: Side at index 0 and kMeetingRoom at index 1. bytes_ snapshots the
  // file so tests can prove it was never rewritten.
  SavedConfigsTest() {
    desktop_.AddAttachedMonitors(kSideBySide);
    CMonitorConfig saved;
    saved.Add(SideBySide("Side"));
    saved.Add(SecondOnTheLeft(kMeetingRoom));
    EXPECT_TRUE(saved.Save(path_.c_str()));
    bytes_ = ReadBytes(path_);
  }

  TempDir dir_;
  std::string path_ = dir_.File("MonitorInfo.dat");
  std::string bytes_;
  FakeDesktop desktop_;
};

// Returns the index of the entry whose name equals the text exactly. A different case, a prefix or
// an empty name all give -1.
TEST_F(SavedConfigsTest, FindConfigByName_IsExactAndCaseSensitive) {
  CMonitorConfig config;
  ASSERT_EQ(config.Load(path_.c_str()), ConfigFileState::kWhole);
  EXPECT_EQ(FindConfigByName(config, "Side"), 0);
  EXPECT_EQ(FindConfigByName(config, kMeetingRoom), 1);
  EXPECT_EQ(FindConfigByName(config, "side"), -1);
  EXPECT_EQ(FindConfigByName(config, "Sid"), -1);
  EXPECT_EQ(FindConfigByName(config, ""), -1);
}

// Applying by name switches the desktop and leaves the file byte for byte as saved.
TEST_F(SavedConfigsTest, ApplyByName_SwitchesTheDesktop_AndOnlyReadsTheFile) {
  const ApplyByNameResult result = ApplySavedConfigByName(path_, kMeetingRoom, desktop_, desktop_);
  EXPECT_EQ(result.status, ApplyByNameStatus::kApplied);
  EXPECT_FALSE(result.fileDamaged);
  EXPECT_EQ(desktop_.MonitorRects(), kSecondOnTheLeft);
  EXPECT_EQ(ReadBytes(path_), bytes_);
}

// A missing file and an unknown name give different statuses, and neither makes a display change.
TEST_F(SavedConfigsTest, ApplyByName_UnknownNameOrNoFile_ChangesNothing) {
  EXPECT_EQ(ApplySavedConfigByName(path_, "Nowhere", desktop_, desktop_).status, ApplyByNameStatus::kUnknownName);
  EXPECT_EQ(ApplySavedConfigByName(dir_.File("none.dat"), "Side", desktop_, desktop_).status,
            ApplyByNameStatus::kFileMissing);
  EXPECT_EQ(ChangeCalls(desktop_), 0);
  EXPECT_EQ(ReadBytes(path_), bytes_);
}

// Cutting 10 bytes damages the last entry. Side was read whole, so it still applies with
// fileDamaged set, while the cut entry is not found at all.
TEST_F(SavedConfigsTest, ApplyByName_InADamagedFile_UsesWhatWasReadWhole) {
  WriteBytes(path_, bytes_.substr(0, bytes_.size() - 10));
  const ApplyByNameResult first = ApplySavedConfigByName(path_, "Side", desktop_, desktop_);
  EXPECT_EQ(first.status, ApplyByNameStatus::kApplied);
  EXPECT_TRUE(first.fileDamaged);
  EXPECT_EQ(ApplySavedConfigByName(path_, kMeetingRoom, desktop_, desktop_).status, ApplyByNameStatus::kUnknownName);
}

// When DISPLAY2 refuses, the result lists the refused devices, with DISPLAY2 first.
TEST_F(SavedConfigsTest, ApplyByName_Refused_ReportsTheRefusedChanges) {
  desktop_.DisplayDevice(1).refuseChangesWith = DISP_CHANGE_BADMODE;
  const ApplyByNameResult result = ApplySavedConfigByName(path_, kMeetingRoom, desktop_, desktop_);
  EXPECT_EQ(result.status, ApplyByNameStatus::kRefused);
  ASSERT_FALSE(result.refused.empty());
  EXPECT_EQ(result.refused[0].deviceName, "\\\\.\\DISPLAY2");
}

// Entries are numbered from 1, each followed by one indented line per monitor with device, size
// and rectangle. An empty configuration lists nothing.
TEST_F(SavedConfigsTest, List_NumbersFromOne_WithEachMonitorsSizeAndPosition) {
  CMonitorConfig config;
  ASSERT_EQ(config.Load(path_.c_str()), ConfigFileState::kWhole);
  EXPECT_EQ(ListSavedConfigs(config),
            "1: Side\n"
            "    \\\\.\\DISPLAY1  1024 x 768  (0,0)-(1024,768)\n"
            "    \\\\.\\DISPLAY2  800 x 600  (1024,0)-(1824,600)\n"
            "2: " + std::string(kMeetingRoom) + "\n"
            "    \\\\.\\DISPLAY1  1024 x 768  (0,0)-(1024,768)\n"
            "    \\\\.\\DISPLAY2  800 x 600  (-800,0)-(0,600)\n");
  EXPECT_EQ(ListSavedConfigs(CMonitorConfig()), "");
}

}  // namespace
