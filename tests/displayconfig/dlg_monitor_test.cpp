// The screen settings dialog over the in-memory controls, a fake desktop and
// real files in a private directory.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <deque>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "displayconfig/dlg_monitor.h"
#include "displayconfig/screen_settings_ids.h"
#include "displayconfig/screen_settings_texts.h"
#include "monitors/monitor_enum.h"
#include "platform/private_messages.h"
#include "platform/text_catalog.h"
#include "tests/displayconfig/config_samples.h"
#include "tests/fakes/fake_desktop.h"
#include "tests/fakes/fake_dialog_view.h"
#include "tests/support/test_files.h"

using vantry::CMonitorInfoArray;
using vantry::EnumerateMonitors;
using vantry::kCurrentMonitorStateName;

namespace {

using namespace displayconfig_test;
using vantry::CDlgMonitor;
using vantry::CMonitorConfig;
using vantry::ConfigFileState;
using vantry::FakeDesktop;
using vantry::FakeDialogView;
using vantry::FakeListView;
using vantry::ScreenSettingsServices;
using vantry::SerializeMonitorConfig;
using vantry::test::Cp932ToUtf8;
using vantry::test::ReadBytes;
using vantry::test::TempDir;
using vantry::test::WriteBytes;

// Answers the name dialog as a user would: with a text, or with Cancel. While
// "open" it may act on the screen settings dialog behind it, as a click that
// reached the owner would.
class ScriptedNames : public vantry::INameDialogRunner {
 public:
  // One scripted reply to the name dialog. Replies are taken in the order they were pushed.
  // whileOpen runs before the name is handed back, so any command it sends reaches the screen
  // settings dialog while that dialog is still waiting on the name.
  struct Answer {
    int button;
    std::string text;  // replaces the offered name when the button is IDOK
    std::function<void()> whileOpen = nullptr;
  };
  // When the queue is empty, RunNameDialog answers IDCANCEL and leaves the name alone, so a test
  // that pushes nothing sees every name dialog cancelled.
  std::deque<Answer> answers;
  // Every name passed in is recorded, including those answered by the empty-queue Cancel, so a
  // count of offers shows how often the dialog asked.
  std::vector<std::string> offered;
  std::vector<HWND> owners;

  // Records the offer and owner first, then takes the front reply, runs its whileOpen, and only
  // then writes the name back. The name is written only for IDOK with non-empty text, so {IDOK,
  // ""} accepts the offered name unchanged.
  int RunNameDialog(HWND owner, std::string* name) override {
    offered.push_back(*name);
    owners.push_back(owner);
    if (answers.empty()) return IDCANCEL;
    Answer answer = answers.front();
    answers.pop_front();
    if (answer.whileOpen) answer.whileOpen();
    if (answer.button == IDOK && !answer.text.empty()) *name = answer.text;
    return answer.button;
  }
};

// Enabled state of the five row buttons, always in the order delete, rename, up, down, apply.
// Equality and the stream operator let EXPECT_EQ compare two states and print both on failure.
struct ButtonStates {
  bool del, rename, up, down, apply;
  bool operator==(const ButtonStates& o) const {
    return del == o.del && rename == o.rename && up == o.up && down == o.down && apply == o.apply;
  }
};

// Prints the bools as 0 and 1, so a failure shows which button differs.
std::ostream& operator<<(std::ostream& out, const ButtonStates& b) {
  return out << "{delete " << b.del << ", rename " << b.rename << ", up " << b.up << ", down " << b.down << ", apply " << b.apply << "}";
}

class DlgMonitorTest : public ::testing::Test {
 protected:
  // The live array is built to match the fake desktop's two monitors. DISPLAY2's 800 x 600 mode at
  // (1024,0) gives the rectangle (1024,0)-(1824,600) that the monitor list is expected to show.
  DlgMonitorTest() {
    desktop_.AddAttachedMonitors({{0, 0, 1024, 768}, {1024, 0, 1824, 600}});
    live_ = Config(kCurrentMonitorStateName, {Record(0, "\\\\.\\DISPLAY1", 5, Mode(1024, 768, 0, 0), 1),
                                              Record(1, "\\\\.\\DISPLAY2", 1, Mode(800, 600, 1024, 0), 2)});
  }

  // Three saved configurations: "one" (1 monitor), "two" (2), "three" (1).
  void SaveThree() {
    // Cleared first so saved_ holds exactly the three configurations written, which later tests
    // compare the file against.
    saved_.RemoveAll();
    saved_.Add(Config("one", {Record(0, "\\\\.\\DISPLAY1", 5, Mode(1024, 768, 0, 0), 3)}));
    saved_.Add(Config("two", {Record(0, "\\\\.\\DISPLAY1", 5, Mode(1024, 768, 0, 0), 4),
                              Record(1, "\\\\.\\DISPLAY2", 1, Mode(800, 600, 1024, 0), 5)}));
    saved_.Add(Config("three", {Record(0, "\\\\.\\DISPLAY1", 5, Mode(800, 600, 0, 0), 6)}));
    ASSERT_TRUE(saved_.Save(path_.c_str()));
  }

  void Open() {
    // The services take path_ at the moment of opening, so a test that changes path_ before Open
    // makes the dialog read and save there. The same fake desktop fills both desktop slots.
    ScreenSettingsServices services{desktop_, desktop_, names_, path_, path_};
    // Each call builds a new view and dialog, so a second Open reads the file as the first session
    // left it.
    view_ = std::make_unique<FakeDialogView>();
    dlg_ = std::make_unique<CDlgMonitor>(*view_, live_, services);
    // The configuration list is single-selection, so selecting one row drops the previous
    // selection and selections are checked as a single index.
    ConfigList().singleSelection = true;
    view_->Attach(*dlg_);
    view_->InitDialog();
    // Messages the dialog posted while initialising are delivered here, before any test looks at
    // the lists.
    view_->PumpPosted();
  }

  // Closes with 閉じる(&X) and reads back what the file then holds.
  CMonitorConfig CloseAndReadFile() {
    // IDOK is the close-and-save button. The dialog ends only when the save succeeds.
    Click(IDOK);
    EXPECT_TRUE(view_->ended());
    CMonitorConfig file;
    // kWhole means the file was read to its end without damage.
    EXPECT_EQ(file.Load(path_.c_str()), ConfigFileState::kWhole);
    return file;
  }

  FakeListView& ConfigList() { return view_->ListView(IDC_CONFIG_LIST); }
  FakeListView& MonitorList() { return view_->ListView(IDC_MONITOR_LIST); }
  // UserClick is not delivered to a disabled control, so a disabled button does nothing here.
  void Click(int id) {
    view_->Control(id).UserClick();
    view_->PumpPosted();
  }
  // The button's message arriving whatever its state, as one sent by another
  // program or queued before the button was disabled.
  void SendClick(int id) {
    view_->RaiseCommand(id, vantry::kBnClicked);
    view_->PumpPosted();
  }
  // A user click on a row raises several notifications that post messages. Pumping makes the
  // buttons and monitor list reflect the new row.
  void SelectRow(int row) {
    ConfigList().UserClickItem(row);
    view_->PumpPosted();
  }
  ButtonStates Buttons() {
    return {view_->Control(IDC_DELETE_CONFIG).IsEnabled(), view_->Control(IDC_RENAME_CONFIG).IsEnabled(),
            view_->Control(IDC_MOVE_UP).IsEnabled(), view_->Control(IDC_MOVE_DOWN).IsEnabled(),
            view_->Control(IDC_APPLY_CONFIG).IsEnabled()};
  }
  // Column 1 holds the names; column 0 holds the row numbers "0", "1" and so on.
  std::vector<std::string> Names() { return ConfigList().ColumnTexts(1); }

  TempDir dir_;
  std::string path_ = dir_.File("MonitorInfo.dat");
  FakeDesktop desktop_;
  ScriptedNames names_;
  CMonitorInfoArray live_;
  // Left unchanged by the dialog, so tests can compare what it later writes against what was there
  // before.
  CMonitorConfig saved_;  // what SaveThree wrote
  std::unique_ptr<FakeDialogView> view_;
  std::unique_ptr<CDlgMonitor> dlg_;
};

TEST_F(DlgMonitorTest, Open_WithoutAFile_ShowsTheLiveRowSelectedWithItsMonitors) {
  Open();
  EXPECT_EQ(ConfigList().ColumnTexts(0), std::vector<std::string>{"0"});
  EXPECT_EQ(Names(), std::vector<std::string>{kCurrentMonitorStateName});
  EXPECT_EQ(ConfigList().SelectedItems(), std::vector<int>{0});
  EXPECT_EQ(MonitorList().ColumnTexts(0), (std::vector<std::string>{"\\\\.\\DISPLAY1", "\\\\.\\DISPLAY2"}));
  EXPECT_EQ(MonitorList().rows()[1].texts,
            (std::vector<std::string>{"\\\\.\\DISPLAY2", "800 x 600", "(1024,0)-(1824,600)", "60", "32"}));
  EXPECT_EQ(MonitorList().SelectedItems(), std::vector<int>{0});
  // Row 0 is the live row, so every row button is disabled, apply included.
  EXPECT_EQ(Buttons(), (ButtonStates{false, false, false, false, false}));
  EXPECT_TRUE(view_->messageBoxes().empty());
  // The configuration list and the monitor list are expected to have the same extended style.
  EXPECT_EQ(ConfigList().GetExtendedStyle(), 0x21u);
  EXPECT_EQ(MonitorList().GetExtendedStyle(), 0x21u);
  ASSERT_EQ(MonitorList().columns().size(), 5u);
  EXPECT_EQ(MonitorList().columns()[2].width, 140);
  ASSERT_EQ(ConfigList().columns().size(), 2u);
  // Headings are stored as CP932 bytes and converted to UTF-8 before comparing.
  EXPECT_EQ(Cp932ToUtf8(ConfigList().columns()[1].heading), "設定名");
  std::vector<std::string> headings;
  for (const FakeListView::Column& column : MonitorList().columns()) headings.push_back(Cp932ToUtf8(column.heading));
  EXPECT_EQ(headings, (std::vector<std::string>{"モニター", "サイズ", "座標", "周波数", "BitParPal"}));
}

// The headings are read when the dialog opens, after the module chose its
// language, never kept from before the choice.
TEST_F(DlgMonitorTest, Open_InEnglish_HeadsTheListsInEnglish) {
  // Japanese is restored right after Open, before any ASSERT could leave the test early. The
  // English headings that follow prove the dialog kept what it read at opening.
  vantry::catalog::SelectLanguage(vantry::catalog::Language::kEnglish);
  Open();
  vantry::catalog::SelectLanguage(vantry::catalog::Language::kJapanese);
  std::vector<std::string> headings;
  // The English headings are plain ASCII, so no conversion is needed.
  for (const FakeListView::Column& column : MonitorList().columns()) headings.push_back(column.heading);
  EXPECT_EQ(headings, (std::vector<std::string>{"Monitor", "Size", "Position", "Hz", "BitParPal"}));
  ASSERT_EQ(ConfigList().columns().size(), 2u);
  EXPECT_EQ(ConfigList().columns()[1].heading, "Configuration");
}

TEST_F(DlgMonitorTest, Open_WithThreeSaved_ListsThemInFileOrderAfterTheLiveRow) {
  SaveThree();
  Open();
  // The live row is always numbered 0, and saved configurations are numbered from 1 in file order.
  EXPECT_EQ(ConfigList().ColumnTexts(0), (std::vector<std::string>{"0", "1", "2", "3"}));
  EXPECT_EQ(Names(), (std::vector<std::string>{kCurrentMonitorStateName, "one", "two", "three"}));
}

struct ButtonCase {
  // With three saved, the rows run 0 to 3, where 0 is the live row.
  int saved;  // saved configurations below the live row
  int row;
  ButtonStates expected;
};

class DlgMonitorButtonsTest : public DlgMonitorTest, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(DlgMonitorButtonsTest, FollowTheSelectedRow) {
  const ButtonCase& c = GetParam();
  CMonitorConfig saved;
  // Configurations without monitors are enough here, because the buttons depend only on the row's
  // position and the number of rows.
  for (int i = 0; i < c.saved; ++i) saved.Add(Config("c" + std::to_string(i), {}));
  ASSERT_TRUE(saved.Save(path_.c_str()));
  Open();
  SelectRow(c.row);
  EXPECT_EQ(Buttons(), c.expected);
}

// With three saved, row 1 cannot move up into the live row and row 3 cannot move down. With one
// saved, row 1 is both first and last, so up and down are both off.
INSTANTIATE_TEST_SUITE_P(Rows, DlgMonitorButtonsTest,
                         ::testing::Values(ButtonCase{3, 0, {false, false, false, false, false}},
                                           ButtonCase{3, 1, {true, true, false, true, true}},
                                           ButtonCase{3, 2, {true, true, true, true, true}},
                                           ButtonCase{3, 3, {true, true, true, false, true}},
                                           ButtonCase{1, 1, {true, true, false, false, true}}));

TEST_F(DlgMonitorTest, Add_OnTheLiveRow_RecordsTheLiveMonitorsUnderTheEnteredName_SelectionStays) {
  Open();
  // Empty text with IDOK keeps the offered name.
  names_.answers.push_back({IDOK, ""});  // the offered name accepted
  Click(IDC_ADD_CONFIG);
  ASSERT_EQ(names_.offered.size(), 1u);
  EXPECT_EQ(Cp932ToUtf8(names_.offered[0]), "新しい設定");
  // Asked over the screen settings dialog, which it keeps disabled meanwhile.
  EXPECT_EQ(names_.owners, std::vector<HWND>{view_->Window()});
  // The addition appears as a new last row, but the selection stays on the live row.
  EXPECT_EQ(ConfigList().SelectedItems(), std::vector<int>{0});
  EXPECT_EQ(Names(), (std::vector<std::string>{kCurrentMonitorStateName, kNewConfigName}));
  // The live monitors are those on the desktop as the dialog opened.
  CMonitorInfoArray expected;
  RECT screen{};
  // The expected monitors come from enumerating the same fake desktop, which is unchanged since
  // the dialog opened.
  EnumerateMonitors(desktop_, &screen, &expected);
  expected.SetName(kNewConfigName);
  // The file holds only the addition, because the live row is not written.
  const CMonitorConfig file = CloseAndReadFile();
  ASSERT_EQ(file.GetSize(), 1);
  // Describe prints the stored configuration when the bytes differ.
  EXPECT_TRUE(SameBytes(file[0], expected)) << Describe(file[0]);
}

// Another program's switch or a pulled cable while the dialog is open: the
// live row shows what is there now, and what is added from it records that.
// A saved row the user had selected stays selected with its own monitors.
TEST_F(DlgMonitorTest, DisplayChange_WhileOpen_TheLiveRowFollowsTheDesktop_TheSelectionStays) {
  SaveThree();
  Open();
  // DISPLAY2 is pulled and the handler is called directly, as the display-change message would
  // call it.
  desktop_.RemoveMonitor("\\\\.\\DISPLAY2");
  dlg_->OnDisplayChange();
  view_->PumpPosted();
  EXPECT_EQ(ConfigList().SelectedItems(), std::vector<int>{0});
  // The live row now shows DISPLAY1 alone.
  EXPECT_EQ(MonitorList().ColumnTexts(0), std::vector<std::string>{"\\\\.\\DISPLAY1"});
  // This addition is recorded from the one-monitor desktop and becomes the fifth row.
  names_.answers.push_back({IDOK, "one monitor"});
  Click(IDC_ADD_CONFIG);

  SelectRow(2);
  desktop_.AddMonitor({1024, 0, 1824, 600}, "\\\\.\\DISPLAY2");
  // The flag is set by hand so the re-added device counts as attached to the desktop.
  desktop_.DisplayDevice(desktop_.FindDisplayDevice("\\\\.\\DISPLAY2")).device.StateFlags |=
      DISPLAY_DEVICE_ATTACHED_TO_DESKTOP;
  dlg_->OnDisplayChange();
  view_->PumpPosted();
  // The saved row "two" stays selected, and the monitor list keeps showing its own two monitors
  // rather than the live ones.
  EXPECT_EQ(ConfigList().SelectedItems(), std::vector<int>{2});
  EXPECT_EQ(Names()[2], "two");
  EXPECT_EQ(MonitorList().GetItemCount(), 2);
  SelectRow(0);
  // Back on the live row, both monitors appear again at their original positions.
  EXPECT_EQ(MonitorList().ColumnTexts(2), (std::vector<std::string>{"(0,0)-(1024,768)", "(1024,0)-(1824,600)"}));

  const CMonitorConfig file = CloseAndReadFile();
  // Three saved plus one added gives four, and the addition is last with the single monitor
  // present when it was made.
  ASSERT_EQ(file.GetSize(), 4);
  EXPECT_STREQ(file[3].GetName(), "one monitor");
  ASSERT_EQ(file[3].GetSize(), 1) << Describe(file[3]);
  EXPECT_STREQ(file[3][0].displayDevice.DeviceName, "\\\\.\\DISPLAY1");
}

// The live row is never written to the file: it reads in the user's
// language, and the names the user gives are stored as typed.
TEST_F(DlgMonitorTest, LiveRow_ReadsInTheUsersLanguage_AndIsNeverSaved) {
  // The guard restores Japanese on every way out of the test.
  struct English {
    English() { vantry::catalog::SelectLanguage(vantry::catalog::Language::kEnglish); }
    ~English() { vantry::catalog::SelectLanguage(vantry::catalog::Language::kJapanese); }
  } const english;
  Open();
  // The live row's name comes from the catalog in the selected language.
  EXPECT_EQ(Names(), std::vector<std::string>{"Current monitors"});
  names_.answers.push_back({IDOK, "\x89\xEF\x8B\x63\x8E\xBA"});  // 会議室
  Click(IDC_ADD_CONFIG);
  EXPECT_EQ(Names(), (std::vector<std::string>{"Current monitors", "\x89\xEF\x8B\x63\x8E\xBA"}));
  const CMonitorConfig file = CloseAndReadFile();
  // Only the addition is stored, and its name keeps the exact bytes entered.
  ASSERT_EQ(file.GetSize(), 1);
  EXPECT_STREQ(file[0].GetName(), "\x89\xEF\x8B\x63\x8E\xBA");
}

TEST_F(DlgMonitorTest, Add_OnASavedRow_DuplicatesItUnderTheNewName) {
  SaveThree();
  Open();
  // Row 2 is "two", which is saved_[1].
  SelectRow(2);
  names_.answers.push_back({IDOK, "copy"});
  Click(IDC_ADD_CONFIG);
  // The copy is appended at the end while the source row stays selected.
  EXPECT_EQ(ConfigList().SelectedItems(), std::vector<int>{2});
  CMonitorInfoArray expected = saved_[1];
  expected.SetName("copy");
  const CMonitorConfig file = CloseAndReadFile();
  ASSERT_EQ(file.GetSize(), 4);
  EXPECT_TRUE(SameBytes(file[3], expected)) << Describe(file[3]);
}

TEST_F(DlgMonitorTest, AddOrRename_Cancelled_ChangesNothing) {
  SaveThree();
  Open();
  SelectRow(1);
  // No replies are queued, so both the add and the rename are cancelled; the name dialog is still
  // asked twice.
  Click(IDC_ADD_CONFIG);
  Click(IDC_RENAME_CONFIG);
  EXPECT_EQ(names_.offered.size(), 2u);
  EXPECT_EQ(Names(), (std::vector<std::string>{kCurrentMonitorStateName, "one", "two", "three"}));
}

TEST_F(DlgMonitorTest, Names_AreCutAt90BytesWithoutSplittingACharacter) {
  const std::string a89(89, 'a');
  const std::string hiragana = "\x82\xA0";  // あ
  struct Case {
    std::string entered;
    std::string stored;
  };
  // 100 x's are cut to 90. Eighty-nine a's plus a two-byte character would need 91 bytes, so the
  // character is dropped whole, leaving 89. Eighty-nine a's plus "b" fill 90 exactly. Eighty-eight
  // c's plus the character also make 90 and fit.
  const Case cases[] = {
      {std::string(100, 'x'), std::string(90, 'x')},
      {a89 + hiragana, a89},                   // あ would end at byte 91
      {a89 + "b" + hiragana, a89 + "b"},       // exactly 90
      {std::string(88, 'c') + hiragana, std::string(88, 'c') + hiragana},
  };
  SaveThree();
  Open();
  SelectRow(1);
  // Each case renames row 1 and appends a copy of it, so every case checks both the rename path
  // and the add path.
  for (const Case& c : cases) {
    names_.answers.push_back({IDOK, c.entered});
    Click(IDC_RENAME_CONFIG);
    EXPECT_EQ(Names()[1], c.stored);
    names_.answers.push_back({IDOK, c.entered});
    Click(IDC_ADD_CONFIG);
    EXPECT_EQ(Names().back(), c.stored);
  }
  const CMonitorConfig file = CloseAndReadFile();
  // Row 1 is the file's first entry and was renamed last, with the final case's name.
  EXPECT_EQ(std::string(file[0].GetName()), cases[3].stored);
}

TEST_F(DlgMonitorTest, Rename_OfTheLiveRow_DoesNothing) {
  Open();
  names_.answers.push_back({IDOK, "renamed"});
  Click(IDC_RENAME_CONFIG);      // disabled: the click does not even arrive
  SendClick(IDC_RENAME_CONFIG);  // nor does the dialog act on the message
  // Nothing was offered, which proves the name dialog was never asked.
  EXPECT_TRUE(names_.offered.empty());
  EXPECT_EQ(Names()[0], kCurrentMonitorStateName);
}

TEST_F(DlgMonitorTest, UpAndDown_ExchangeNeighbours_WithinTheSavedRows) {
  SaveThree();
  Open();
  SelectRow(2);
  // "two" moves above "one", and the selection follows it to row 1.
  Click(IDC_MOVE_UP);
  EXPECT_EQ(Names(), (std::vector<std::string>{kCurrentMonitorStateName, "two", "one", "three"}));
  EXPECT_EQ(ConfigList().SelectedItems(), std::vector<int>{1});
  SendClick(IDC_MOVE_UP);  // row 1 never moves into the live row
  EXPECT_EQ(Names()[1], "two");
  SelectRow(2);
  // Row 2 now holds "one", which moves below "three".
  Click(IDC_MOVE_DOWN);
  EXPECT_EQ(Names(), (std::vector<std::string>{kCurrentMonitorStateName, "two", "three", "one"}));
  EXPECT_EQ(ConfigList().SelectedItems(), std::vector<int>{3});
  // The monitors travel with their names.
  SelectRow(1);
  // Row 1 holds "two" and shows its two monitors.
  EXPECT_EQ(MonitorList().GetItemCount(), 2);
  SelectRow(0);
  SendClick(IDC_MOVE_DOWN);  // the live row never moves
  EXPECT_EQ(Names(), (std::vector<std::string>{kCurrentMonitorStateName, "two", "three", "one"}));
}

TEST_F(DlgMonitorTest, Down_OnTheLastRow_ChangesNothing_EvenWhenItsMessageArrivesWhileDisabled) {
  SaveThree();
  Open();
  SelectRow(3);
  EXPECT_FALSE(view_->Control(IDC_MOVE_DOWN).IsEnabled());
  SendClick(IDC_MOVE_DOWN);
  EXPECT_EQ(Names(), (std::vector<std::string>{kCurrentMonitorStateName, "one", "two", "three"}));
  EXPECT_EQ(ConfigList().SelectedItems(), std::vector<int>{3});
  const CMonitorConfig file = CloseAndReadFile();
  // The file bytes match the original three exactly, so closing rewrote them in the same order.
  EXPECT_EQ(SerializeMonitorConfig(file), SerializeMonitorConfig(saved_));
}

TEST_F(DlgMonitorTest, Delete_OfAMiddleRow_KeepsTheIndexSelected) {
  SaveThree();
  Open();
  SelectRow(2);
  // Row 2 is "two". After deletion "three" slides into index 2, and its single monitor is shown.
  Click(IDC_DELETE_CONFIG);
  EXPECT_EQ(Names(), (std::vector<std::string>{kCurrentMonitorStateName, "one", "three"}));
  EXPECT_EQ(ConfigList().SelectedItems(), std::vector<int>{2});
  EXPECT_EQ(MonitorList().GetItemCount(), 1);
}

TEST_F(DlgMonitorTest, Delete_OfTheLastRow_SelectsTheNewLastRowAndShowsItsMonitors) {
  SaveThree();
  Open();
  SelectRow(3);
  Click(IDC_DELETE_CONFIG);
  EXPECT_EQ(Names(), (std::vector<std::string>{kCurrentMonitorStateName, "one", "two"}));
  EXPECT_EQ(ConfigList().SelectedItems(), std::vector<int>{2});
  EXPECT_EQ(MonitorList().GetItemCount(), 2);  // "two" has two monitors
  // Row 2 is now last, so down is off while up stays on.
  EXPECT_EQ(Buttons(), (ButtonStates{true, true, true, false, true}));
}

TEST_F(DlgMonitorTest, WithoutASelection_TheButtonsThatActOnARowAreDisabled) {
  SaveThree();
  Open();
  SelectRow(2);
  ConfigList().SetSelected(2, false);  // raises LVN_ITEMCHANGED
  view_->PumpPosted();
  // With no row selected, every button that acts on a row is disabled.
  EXPECT_EQ(Buttons(), (ButtonStates{false, false, false, false, false}));
  // The monitor list keeps what it showed.
  EXPECT_EQ(MonitorList().GetItemCount(), 2);
}

TEST_F(DlgMonitorTest, ManyUpdatesForOneClick_GiveTheSameListsAsOne) {
  SaveThree();
  Open();
  ConfigList().UserClickItem(2);
  ASSERT_GE(view_->posted().size(), 2u);  // deselect, select, click
  view_->PumpPosted();
  const auto once = MonitorList().rows().size();
  const auto texts = MonitorList().ColumnTexts(2);
  // Three extra refreshes must not add rows or change positions.
  for (int i = 0; i < 3; ++i) view_->Post(vantry::kMsgRefreshMonitorList, 0, 0);
  view_->PumpPosted();
  EXPECT_EQ(MonitorList().rows().size(), once);
  EXPECT_EQ(MonitorList().ColumnTexts(2), texts);
  // After a refresh the monitor list selects its first row.
  EXPECT_EQ(MonitorList().SelectedItems(), std::vector<int>{0});
}

TEST_F(DlgMonitorTest, Apply_OnTheLiveRow_DoesNothing) {
  SaveThree();
  Open();
  // Cleared after Open, so calls made while opening are not counted.
  desktop_.ClearDisplayCalls();
  Click(IDC_APPLY_CONFIG);
  ConfigList().UserDoubleClickItem(0);
  view_->PumpPosted();
  // The log stays empty for both the button and a double-click on the live row.
  EXPECT_TRUE(desktop_.DisplayCalls().empty());
}

TEST_F(DlgMonitorTest, Apply_OnASavedRow_ChangesTheDisplayAndMakesTheLiveRowItsCopy) {
  SaveThree();
  Open();
  SelectRow(2);
  desktop_.ClearDisplayCalls();
  Click(IDC_APPLY_CONFIG);
  // "two" already matches the desktop, yet applying it still makes display calls.
  EXPECT_FALSE(desktop_.DisplayCalls().empty());
  EXPECT_EQ(desktop_.MonitorRects(), (std::vector<RECT>{{0, 0, 1024, 768}, {1024, 0, 1824, 600}}));
  EXPECT_EQ(Names(), (std::vector<std::string>{kCurrentMonitorStateName, "one", "two", "three"}));
  // The applied row stays selected, and no message reports a refusal.
  EXPECT_EQ(ConfigList().SelectedItems(), std::vector<int>{2});
  EXPECT_TRUE(view_->messageBoxes().empty());
  SelectRow(0);  // the live row is now a copy of "two"
  // The live row now shows "two"'s positions.
  EXPECT_EQ(MonitorList().ColumnTexts(2), (std::vector<std::string>{"(0,0)-(1024,768)", "(1024,0)-(1824,600)"}));
}

TEST_F(DlgMonitorTest, DoubleClick_OnASavedRow_AppliesIt) {
  SaveThree();
  Open();
  desktop_.ClearDisplayCalls();
  ConfigList().UserDoubleClickItem(3);  // "three": DISPLAY1 alone at 800x600
  view_->PumpPosted();
  EXPECT_FALSE(desktop_.DisplayCalls().empty());
  // Only DISPLAY1 remains, now at 800 x 600.
  EXPECT_EQ(desktop_.MonitorRects(), (std::vector<RECT>{{0, 0, 800, 600}}));
  SelectRow(0);
  EXPECT_EQ(MonitorList().ColumnTexts(1), std::vector<std::string>{"800 x 600"});
}

TEST_F(DlgMonitorTest, Apply_Refused_TellsWhichDeviceAndShowsWhatIsReallyThere) {
  SaveThree();
  Open();
  SelectRow(3);  // "three": DISPLAY1 at 800x600, which the fake device refuses below
  // DISPLAY1 is left with only a 1024 x 768 mode, so 800 x 600 is refused as a bad mode.
  desktop_.DisplayDevice(0).modes = {FakeDesktop::MakeMode(1024, 768, 32, 60, 0, 0)};
  Click(IDC_APPLY_CONFIG);
  ASSERT_EQ(view_->messageBoxes().size(), 1u);
  const std::string text = Cp932ToUtf8(view_->messageBoxes()[0].text);
  EXPECT_NE(text.find("\\\\.\\DISPLAY1"), std::string::npos) << text;
  EXPECT_NE(text.find("800 x 600"), std::string::npos) << text;
  EXPECT_NE(text.find("この表示モードには対応していません"), std::string::npos) << text;
  // -2 is the value of DISP_CHANGE_BADMODE, shown as the code in the message.
  EXPECT_NE(text.find("-2"), std::string::npos) << text;
  // The selection moves to the live row, which shows the unchanged 1024 x 768.
  EXPECT_EQ(ConfigList().SelectedItems(), std::vector<int>{0});
  EXPECT_EQ(MonitorList().ColumnTexts(1)[0], "1024 x 768");
}

TEST_F(DlgMonitorTest, Close_WritesExactlyTheSavedRows) {
  SaveThree();
  Open();
  SelectRow(1);
  // Row 1 is "one", which is saved_[0].
  Click(IDC_DELETE_CONFIG);
  Click(IDOK);
  EXPECT_TRUE(view_->ended());
  EXPECT_EQ(view_->endResult(), IDOK);
  CMonitorConfig expected = saved_;
  expected.RemoveAt(0, 1);
  // The file holds exactly the two remaining configurations, serialised.
  EXPECT_EQ(ReadBytes(path_), SerializeMonitorConfig(expected));
  CMonitorConfig reread;
  EXPECT_EQ(reread.Load(path_.c_str()), ConfigFileState::kWhole);
  EXPECT_EQ(reread.GetSize(), 2);
}

TEST_F(DlgMonitorTest, Cancel_AfterEdits_WritesNothing) {
  SaveThree();
  const std::string before = ReadBytes(path_);
  Open();
  SelectRow(2);
  Click(IDC_DELETE_CONFIG);
  names_.answers.push_back({IDOK, "x"});
  Click(IDC_ADD_CONFIG);
  Click(IDCANCEL);
  EXPECT_TRUE(view_->ended());
  EXPECT_EQ(view_->endResult(), IDCANCEL);
  // Cancel leaves the file byte for byte as it was, despite the delete and the add.
  EXPECT_EQ(ReadBytes(path_), before);
}

TEST_F(DlgMonitorTest, Close_WhenTheFileCannotBeWritten_TellsTheUserAndStaysOpen) {
  // The folder does not exist, so the save fails.
  path_ = dir_.File("missing-folder/MonitorInfo.dat");
  Open();
  names_.answers.push_back({IDOK, "kept"});
  Click(IDC_ADD_CONFIG);
  Click(IDOK);
  EXPECT_FALSE(view_->ended());
  ASSERT_EQ(view_->messageBoxes().size(), 1u);
  const std::string text = Cp932ToUtf8(view_->messageBoxes()[0].text);
  EXPECT_NE(text.find("設定を保存できませんでした"), std::string::npos) << text;
  EXPECT_NE(text.find(path_), std::string::npos) << text;
  EXPECT_NE(text.find("理由: フォルダが見つかりません。"), std::string::npos) << text;
  // Nothing the user did is lost: the list is as it was, live row included.
  EXPECT_EQ(Names(), (std::vector<std::string>{kCurrentMonitorStateName, "kept"}));
  // Once the folder exists, the same button saves.
  ASSERT_EQ(::mkdir(dir_.File("missing-folder").c_str(), 0700), 0);
  Click(IDOK);
  EXPECT_TRUE(view_->ended());
}

TEST_F(DlgMonitorTest, DamagedFile_IsToldOnce_AndKeptAsBakBeforeItIsReplaced) {
  SaveThree();
  std::string damaged = ReadBytes(path_);
  // Cutting off the last ten bytes damages the final record, so only "one" and "two" are read.
  damaged.resize(damaged.size() - 10);
  WriteBytes(path_, damaged);
  Open();
  // The damage is reported once, on opening, and the message names the backup path.
  ASSERT_EQ(view_->messageBoxes().size(), 1u);
  const std::string text = Cp932ToUtf8(view_->messageBoxes()[0].text);
  EXPECT_NE(text.find(path_ + ".bak"), std::string::npos) << text;
  EXPECT_EQ(Names(), (std::vector<std::string>{kCurrentMonitorStateName, "one", "two"}));
  Click(IDOK);
  EXPECT_TRUE(view_->ended());
  // The backup holds the damaged bytes unchanged.
  EXPECT_EQ(ReadBytes(path_ + ".bak"), damaged);
  // Closing adds no second message.
  EXPECT_EQ(view_->messageBoxes().size(), 1u);
}

// While 設定名 is open, its owner is disabled; a click that reaches the owner
// all the same (sent by another program) must not turn the rename or the
// addition onto another configuration, nor into a list already closed.
TEST_F(DlgMonitorTest, Rename_WhileTheRenamedRowIsDeleted_RenamesNothing) {
  SaveThree();
  Open();
  SelectRow(1);  // "one"
  // Row 1 is deleted while the rename is being asked, so the rename applies to nothing and "two"
  // keeps its name.
  names_.answers.push_back({IDOK, "X", [this] { SendClick(IDC_DELETE_CONFIG); }});
  Click(IDC_RENAME_CONFIG);
  EXPECT_EQ(Names(), (std::vector<std::string>{kCurrentMonitorStateName, "two", "three"}));
}

TEST_F(DlgMonitorTest, Rename_WhileTheRenamedRowMovesUp_RenamesItWhereItWent) {
  SaveThree();
  Open();
  SelectRow(2);  // "two"
  // "two" moves to row 1 while the rename is being asked, and the new name lands there.
  names_.answers.push_back({IDOK, "X", [this] { SendClick(IDC_MOVE_UP); }});
  Click(IDC_RENAME_CONFIG);
  EXPECT_EQ(Names(), (std::vector<std::string>{kCurrentMonitorStateName, "X", "one", "three"}));
  EXPECT_EQ(ConfigList().SelectedItems(), std::vector<int>{1});
}

TEST_F(DlgMonitorTest, Add_WhileTheSourceIsDeleted_AddsNothing_AndAfterClosingChangesNothing) {
  SaveThree();
  Open();
  SelectRow(3);
  // The source is deleted while the name is being asked, so nothing is added.
  names_.answers.push_back({IDOK, "copy of three", [this] { SendClick(IDC_DELETE_CONFIG); }});
  Click(IDC_ADD_CONFIG);
  EXPECT_EQ(Names(), (std::vector<std::string>{kCurrentMonitorStateName, "one", "two"}));

  // The dialog closes and saves while this name is being asked, so "late" reaches neither the list
  // nor the file.
  names_.answers.push_back({IDOK, "late", [this] { SendClick(IDOK); }});
  Click(IDC_ADD_CONFIG);
  EXPECT_TRUE(view_->ended());
  EXPECT_EQ(Names(), (std::vector<std::string>{kCurrentMonitorStateName, "one", "two"}));
  CMonitorConfig file;
  EXPECT_EQ(file.Load(path_.c_str()), ConfigFileState::kWhole);
  EXPECT_EQ(file.GetSize(), 2);
}

TEST_F(DlgMonitorTest, EveryRowDeletedAndClosed_ReopensWhole_WithOnlyTheLiveRow) {
  SaveThree();
  Open();
  for (int i = 0; i < 3; ++i) {
    SelectRow(1);
    Click(IDC_DELETE_CONFIG);
  }
  // A file holding no configurations still loads as whole.
  EXPECT_EQ(CloseAndReadFile().GetSize(), 0);
  Open();
  EXPECT_TRUE(view_->messageBoxes().empty());  // no word of a damaged file
  EXPECT_EQ(Names(), std::vector<std::string>{kCurrentMonitorStateName});
  Click(IDOK);
  EXPECT_TRUE(view_->ended());
  // No backup is made, because the file it replaces was whole.
  EXPECT_FALSE(std::ifstream(path_ + ".bak").good());
}

TEST_F(DlgMonitorTest, Close_AfterAnUnreadableFile_RefusesAndTells_AndLeavesItAsItWas) {
  // A folder where the file should be: it exists, and cannot be read as a file.
  ASSERT_EQ(::mkdir(path_.c_str(), 0700), 0);
  // A file inside the directory shows whether the directory was left intact.
  WriteBytes(path_ + "/inside", "kept");
  Open();
  ASSERT_EQ(view_->messageBoxes().size(), 1u);
  EXPECT_NE(Cp932ToUtf8(view_->messageBoxes()[0].text).find("を読み取れませんでした"), std::string::npos);
  Click(IDOK);
  // The backup of the unreadable path cannot be made, so the save is abandoned and the dialog
  // stays open.
  EXPECT_FALSE(view_->ended());
  ASSERT_EQ(view_->messageBoxes().size(), 2u);
  const std::string text = Cp932ToUtf8(view_->messageBoxes()[1].text);
  EXPECT_NE(text.find(path_ + ".bak"), std::string::npos) << text;
  EXPECT_NE(text.find("保存を取りやめました"), std::string::npos) << text;
  EXPECT_EQ(ReadBytes(path_ + "/inside"), "kept");
}

TEST(ScreenSettingsTextsTest, TheShiftJisTextsSpellWhatTheyMean) {
  namespace t = vantry::screen_settings_texts;
  const std::pair<const char*, const char*> texts[] = {
    {t::kNameDialogDefault, "新しい設定"},
    {t::kScreenSettingsCaption, "画面設定"},
    {t::kSaveFailedMessage, "設定を保存できませんでした。\n\nファイル: {0}\n理由: {1}\n\nフォルダーに書き込めるか、ファイルが読み取り専用でないかを確かめてから、もう一度「閉じる」を押してください。「キャンセル」で閉じると、この画面での変更は失われます。"},
    {t::kBackupFailedMessage, "元のファイルを {0} として残せなかったため、保存を取りやめました。\n\nフォルダーに書き込めるかを確かめてから、もう一度「閉じる」を押してください。"},
    {t::kDamagedFileMessage, "{0} の一部を読み取れませんでした（ファイルが壊れているか、途中で切れています）。読み取れた設定だけを表示しています。\n\n「閉じる」で保存するときは、元のファイルを {1} として残してから書き直します。"},
    {t::kUnreadableFileMessage, "{0} を読み取れませんでした。保存済みの設定は表示されていません。\n\n「閉じる」で保存するときは、元のファイルを {1} として残してから書き直します。"},
    {t::kRefusedChangesMessage, "次の表示の変更は Windows に受け付けられませんでした。\n\n{0}\n一覧の「現在のモニタ状態」は、いま実際の画面の配置です。"},
    {t::kRefusedChangeLine, "{0}: {1} ― {2}（コード {3}）"},
    {t::kModeText, "{0} x {1}、{2} ビット、{3} Hz、位置 ({4},{5})"},
    {t::kDetachText, "切り離し"},
    {t::kShiftText, "位置の移動"},
    {t::kApplyRegistryText, "位置の変更の適用"},
    {t::kReasonFailed, "ドライバーが変更に失敗しました"},
    {t::kReasonBadMode, "この表示モードには対応していません"},
    {t::kReasonNotUpdated, "レジストリに書き込めませんでした"},
    {t::kReasonBadParameters, "指定が正しくありません"},
    {t::kReasonBadDualView, "DualView のため変更できません"},
    {t::kReasonRestart, "再起動すると有効になります"},
    {t::kReasonUnknown, "原因不明のエラーです"},
    {t::kMonitorHeading, "モニター"},
    {t::kSizeHeading, "サイズ"},
    {t::kPositionHeading, "座標"},
    {t::kFrequencyHeading, "周波数"},
    {t::kConfigNameHeading, "設定名"},
  };
  // Each CP932 text is converted to UTF-8 and compared with its expected spelling.
  for (const auto& [bytes, utf8] : texts) EXPECT_EQ(Cp932ToUtf8(bytes), utf8);
}

}  // namespace
