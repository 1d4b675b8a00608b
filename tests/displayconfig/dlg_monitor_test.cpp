// The screen settings dialog over the in-memory controls, a fake desktop and
// real files in a private directory.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "displayconfig/dlg_monitor.h"
#include "displayconfig/screen_settings_ids.h"
#include "displayconfig/screen_settings_texts.h"
#include "monitors/monitor_enum.h"
#include "tests/displayconfig/config_samples.h"
#include "tests/fakes/fake_desktop.h"
#include "tests/fakes/fake_dialog_view.h"
#include "tests/hooklib_core/test_files.h"

namespace {

using namespace displayconfig_test;
using vantry::FakeDesktop;
using vantry::FakeDialogView;
using vantry::FakeListView;
using vantry::test::Cp932ToUtf8;
using vantry::test::ReadBytes;
using vantry::test::TempDir;
using vantry::test::WriteBytes;

// Answers the name dialog as a user would: with a text, or with Cancel.
class ScriptedNames : public vantry::INameDialogRunner {
 public:
  struct Answer {
    int button;
    std::string text;  // replaces the offered name when the button is IDOK
  };
  std::deque<Answer> answers;
  std::vector<std::string> offered;

  int RunNameDialog(std::string* name) override {
    offered.push_back(*name);
    if (answers.empty()) return IDCANCEL;
    Answer answer = answers.front();
    answers.pop_front();
    if (answer.button == IDOK && !answer.text.empty()) *name = answer.text;
    return answer.button;
  }
};

struct ButtonStates {
  bool del, rename, up, down;
  bool operator==(const ButtonStates& o) const {
    return del == o.del && rename == o.rename && up == o.up && down == o.down;
  }
};

std::ostream& operator<<(std::ostream& out, const ButtonStates& b) {
  return out << "{delete " << b.del << ", rename " << b.rename << ", up " << b.up << ", down " << b.down << "}";
}

class DlgMonitorTest : public ::testing::Test {
 protected:
  DlgMonitorTest() {
    desktop_.AddAttachedMonitors({{0, 0, 1024, 768}, {1024, 0, 1824, 600}});
    live_ = Config(kCurrentMonitorStateName, {Record(0, "\\\\.\\DISPLAY1", 5, Mode(1024, 768, 0, 0), 1),
                                              Record(1, "\\\\.\\DISPLAY2", 1, Mode(800, 600, 1024, 0), 2)});
  }

  // Three saved configurations: "one" (1 monitor), "two" (2), "three" (1).
  void SaveThree() {
    CMonitorConfig saved;
    saved.Add(Config("one", {Record(0, "\\\\.\\DISPLAY1", 5, Mode(1024, 768, 0, 0), 3)}));
    saved.Add(Config("two", {Record(0, "\\\\.\\DISPLAY1", 5, Mode(1024, 768, 0, 0), 4),
                             Record(1, "\\\\.\\DISPLAY2", 1, Mode(800, 600, 1024, 0), 5)}));
    saved.Add(Config("three", {Record(0, "\\\\.\\DISPLAY1", 5, Mode(800, 600, 0, 0), 6)}));
    ASSERT_TRUE(saved.Save(path_.c_str()));
  }

  CDlgMonitor& Open() {
    ScreenSettingsServices services{desktop_, desktop_, names_, path_, path_};
    dlg_ = std::make_unique<CDlgMonitor>(live_, services);
    view_.ListView(IDC_CONFIG_LIST).singleSelection = true;
    view_.onCommand = [this](int id, int code) { dlg_->OnCommand(id, code); };
    view_.onNotify = [this](int id, int code) {
      LRESULT result = -1;
      dlg_->OnNotify(id, code, &result);
    };
    view_.onPosted = [this](UINT message, WPARAM w, LPARAM l) { dlg_->OnPosted(message, w, l); };
    dlg_->OnInitDialog(view_);
    view_.PumpPosted();
    return *dlg_;
  }

  FakeListView& ConfigList() { return view_.ListView(IDC_CONFIG_LIST); }
  FakeListView& MonitorList() { return view_.ListView(IDC_MONITOR_LIST); }
  void Click(int id) {
    view_.Control(id).UserClick();
    view_.PumpPosted();
  }
  void SelectRow(int row) {
    ConfigList().UserClickItem(row);
    view_.PumpPosted();
  }
  ButtonStates Buttons() {
    return {view_.Control(IDC_DELETE_CONFIG).IsEnabled(), view_.Control(IDC_RENAME_CONFIG).IsEnabled(),
            view_.Control(IDC_MOVE_UP).IsEnabled(), view_.Control(IDC_MOVE_DOWN).IsEnabled()};
  }
  std::vector<std::string> Names() { return ConfigList().ColumnTexts(1); }

  TempDir dir_;
  std::string path_ = dir_.File("MonitorInfo.dat");
  FakeDesktop desktop_;
  ScriptedNames names_;
  CMonitorInfoArray live_;
  FakeDialogView view_;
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
  EXPECT_EQ(Buttons(), (ButtonStates{false, false, false, false}));
  EXPECT_TRUE(view_.messageBoxes().empty());
  EXPECT_EQ(ConfigList().GetExtendedStyle(), 0x21u);
  EXPECT_EQ(MonitorList().GetExtendedStyle(), 0x21u);
  ASSERT_EQ(MonitorList().columns().size(), 5u);
  EXPECT_EQ(MonitorList().columns()[2].width, 140);
  ASSERT_EQ(ConfigList().columns().size(), 2u);
  EXPECT_EQ(Cp932ToUtf8(ConfigList().columns()[1].heading), "設定名");
  EXPECT_EQ(Cp932ToUtf8(MonitorList().columns()[0].heading), "モニター");
}

TEST_F(DlgMonitorTest, Open_WithThreeSaved_ListsThemInFileOrderAfterTheLiveRow) {
  SaveThree();
  Open();
  EXPECT_EQ(ConfigList().ColumnTexts(0), (std::vector<std::string>{"0", "1", "2", "3"}));
  EXPECT_EQ(Names(), (std::vector<std::string>{kCurrentMonitorStateName, "one", "two", "three"}));
}

struct ButtonCase {
  int saved;  // saved configurations below the live row
  int row;
  ButtonStates expected;
};

class DlgMonitorButtonsTest : public DlgMonitorTest, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(DlgMonitorButtonsTest, FollowTheSelectedRow) {
  const ButtonCase& c = GetParam();
  CMonitorConfig saved;
  for (int i = 0; i < c.saved; ++i) saved.Add(Config("c" + std::to_string(i), {}));
  ASSERT_TRUE(saved.Save(path_.c_str()));
  Open();
  SelectRow(c.row);
  EXPECT_EQ(Buttons(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Rows, DlgMonitorButtonsTest,
                         ::testing::Values(ButtonCase{3, 0, {false, false, false, false}},
                                           ButtonCase{3, 1, {true, true, false, true}},
                                           ButtonCase{3, 2, {true, true, true, true}},
                                           ButtonCase{3, 3, {true, true, true, false}},
                                           ButtonCase{1, 1, {true, true, false, false}}));

TEST_F(DlgMonitorTest, Add_OnTheLiveRow_RecordsTheLiveMonitorsUnderTheEnteredName_SelectionStays) {
  Open();
  names_.answers.push_back({IDOK, ""});  // the offered name accepted
  Click(IDC_ADD_CONFIG);
  ASSERT_EQ(names_.offered.size(), 1u);
  EXPECT_EQ(Cp932ToUtf8(names_.offered[0]), "新しい設定");
  ASSERT_EQ(dlg_->m_config.GetSize(), 2);
  // The live monitors are those on the desktop as the dialog opened.
  CMonitorInfoArray expected;
  RECT screen{};
  EnumerateMonitors(desktop_, &screen, &expected);
  expected.SetName(kNewConfigName);
  EXPECT_TRUE(SameBytes(dlg_->m_config.ElementAt(1), expected)) << Describe(dlg_->m_config.ElementAt(1));
  EXPECT_EQ(ConfigList().SelectedItems(), std::vector<int>{0});
  EXPECT_EQ(Names()[1], kNewConfigName);
}

TEST_F(DlgMonitorTest, Add_OnASavedRow_DuplicatesItUnderTheNewName) {
  SaveThree();
  Open();
  SelectRow(2);
  names_.answers.push_back({IDOK, "copy"});
  Click(IDC_ADD_CONFIG);
  ASSERT_EQ(dlg_->m_config.GetSize(), 5);
  CMonitorInfoArray expected = dlg_->m_config.ElementAt(2);
  expected.SetName("copy");
  EXPECT_TRUE(SameBytes(dlg_->m_config.ElementAt(4), expected));
  EXPECT_EQ(ConfigList().SelectedItems(), std::vector<int>{2});
}

TEST_F(DlgMonitorTest, AddOrRename_Cancelled_ChangesNothing) {
  SaveThree();
  Open();
  SelectRow(1);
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
  const Case cases[] = {
      {std::string(100, 'x'), std::string(90, 'x')},
      {a89 + hiragana, a89},                   // あ would end at byte 91
      {a89 + "b" + hiragana, a89 + "b"},       // exactly 90
      {std::string(88, 'c') + hiragana, std::string(88, 'c') + hiragana},
  };
  SaveThree();
  Open();
  SelectRow(1);
  for (const Case& c : cases) {
    names_.answers.push_back({IDOK, c.entered});
    Click(IDC_RENAME_CONFIG);
    EXPECT_EQ(std::string(dlg_->m_config.ElementAt(1).GetName()), c.stored);
    names_.answers.push_back({IDOK, c.entered});
    Click(IDC_ADD_CONFIG);
    EXPECT_EQ(std::string(dlg_->m_config.ElementAt(dlg_->m_config.GetSize() - 1).GetName()), c.stored);
  }
}

TEST_F(DlgMonitorTest, Rename_OfTheLiveRow_DoesNothing) {
  Open();
  names_.answers.push_back({IDOK, "renamed"});
  Click(IDC_RENAME_CONFIG);  // disabled: the click does not even arrive
  dlg_->OnRenameConfig();    // nor does the handler act when called
  EXPECT_TRUE(names_.offered.empty());
  EXPECT_EQ(Names()[0], kCurrentMonitorStateName);
}

TEST_F(DlgMonitorTest, UpAndDown_ExchangeNeighbours_WithinTheSavedRows) {
  SaveThree();
  Open();
  SelectRow(2);
  Click(IDC_MOVE_UP);
  EXPECT_EQ(Names(), (std::vector<std::string>{kCurrentMonitorStateName, "two", "one", "three"}));
  EXPECT_EQ(ConfigList().SelectedItems(), std::vector<int>{1});
  dlg_->OnMoveUp();  // row 1 never moves into the live row
  EXPECT_EQ(Names()[1], "two");
  SelectRow(2);
  Click(IDC_MOVE_DOWN);
  EXPECT_EQ(Names(), (std::vector<std::string>{kCurrentMonitorStateName, "two", "three", "one"}));
  EXPECT_EQ(ConfigList().SelectedItems(), std::vector<int>{3});
  dlg_->OnMoveDown();  // the last row stays
  EXPECT_EQ(Names()[3], "one");
  // The monitors travel with their names.
  EXPECT_EQ(dlg_->m_config.ElementAt(1).GetSize(), 2);
  SelectRow(0);
  dlg_->OnMoveDown();
  EXPECT_EQ(Names()[0], kCurrentMonitorStateName);
}

TEST_F(DlgMonitorTest, Delete_OfAMiddleRow_KeepsTheIndexSelected) {
  SaveThree();
  Open();
  SelectRow(2);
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
  EXPECT_EQ(Buttons(), (ButtonStates{true, true, true, false}));
}

TEST_F(DlgMonitorTest, WithoutASelection_TheFourButtonsAreDisabled) {
  SaveThree();
  Open();
  SelectRow(2);
  ConfigList().SetSelected(2, false);
  view_.PumpPosted();
  dlg_->UpdateButtons();
  EXPECT_EQ(Buttons(), (ButtonStates{false, false, false, false}));
  // The monitor list keeps what it showed.
  EXPECT_EQ(MonitorList().GetItemCount(), 2);
}

TEST_F(DlgMonitorTest, ManyUpdatesForOneClick_GiveTheSameListsAsOne) {
  SaveThree();
  Open();
  ConfigList().UserClickItem(2);
  ASSERT_GE(view_.posted().size(), 2u);  // deselect, select, click
  view_.PumpPosted();
  const auto once = MonitorList().rows().size();
  const auto texts = MonitorList().ColumnTexts(2);
  for (int i = 0; i < 3; ++i) view_.Post(WM_UPDATE_MONITOR_LIST, 0, 0);
  view_.PumpPosted();
  EXPECT_EQ(MonitorList().rows().size(), once);
  EXPECT_EQ(MonitorList().ColumnTexts(2), texts);
  EXPECT_EQ(MonitorList().SelectedItems(), std::vector<int>{0});
}

TEST_F(DlgMonitorTest, Apply_OnTheLiveRow_DoesNothing) {
  SaveThree();
  Open();
  desktop_.ClearDisplayCalls();
  Click(IDC_APPLY_CONFIG);
  ConfigList().UserDoubleClickItem(0);
  view_.PumpPosted();
  EXPECT_TRUE(desktop_.DisplayCalls().empty());
}

TEST_F(DlgMonitorTest, Apply_OnASavedRow_ChangesTheDisplayAndMakesTheLiveRowItsCopy) {
  SaveThree();
  Open();
  SelectRow(2);
  desktop_.ClearDisplayCalls();
  Click(IDC_APPLY_CONFIG);
  EXPECT_FALSE(desktop_.DisplayCalls().empty());
  CMonitorInfoArray expected = dlg_->m_config.ElementAt(2);
  expected.SetName(kCurrentMonitorStateName);
  EXPECT_EQ(dlg_->m_config.ElementAt(0).GetSize(), 2);
  EXPECT_STREQ(dlg_->m_config.ElementAt(0).GetName(), kCurrentMonitorStateName);
  EXPECT_STREQ(dlg_->m_config.ElementAt(2).GetName(), "two");
  EXPECT_EQ(ConfigList().SelectedItems(), std::vector<int>{2});
  EXPECT_TRUE(view_.messageBoxes().empty());
}

TEST_F(DlgMonitorTest, Apply_Refused_TellsWhichDeviceAndShowsWhatIsReallyThere) {
  SaveThree();
  Open();
  SelectRow(3);  // "three": DISPLAY1 at 800x600, which the fake device refuses below
  desktop_.DisplayDevice(0).modes = {FakeDesktop::MakeMode(1024, 768, 32, 60, 0, 0)};
  Click(IDC_APPLY_CONFIG);
  ASSERT_EQ(view_.messageBoxes().size(), 1u);
  const std::string text = Cp932ToUtf8(view_.messageBoxes()[0].text);
  EXPECT_NE(text.find("\\\\.\\DISPLAY1"), std::string::npos) << text;
  EXPECT_NE(text.find("800 x 600"), std::string::npos) << text;
  EXPECT_NE(text.find("この表示モードには対応していません"), std::string::npos) << text;
  EXPECT_NE(text.find("-2"), std::string::npos) << text;
  EXPECT_EQ(ConfigList().SelectedItems(), std::vector<int>{0});
  EXPECT_EQ(MonitorList().ColumnTexts(1)[0], "1024 x 768");
}

TEST_F(DlgMonitorTest, Close_WritesExactlyTheSavedRows) {
  SaveThree();
  Open();
  SelectRow(1);
  Click(IDC_DELETE_CONFIG);
  Click(IDOK);
  EXPECT_TRUE(view_.ended());
  EXPECT_EQ(view_.endResult(), IDOK);
  CMonitorConfig expected = dlg_->m_config;
  expected.RemoveAt(0, 1);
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
  EXPECT_TRUE(view_.ended());
  EXPECT_EQ(view_.endResult(), IDCANCEL);
  EXPECT_EQ(ReadBytes(path_), before);
}

TEST_F(DlgMonitorTest, Close_WhenTheFileCannotBeWritten_TellsTheUserAndStaysOpen) {
  path_ = dir_.File("missing-folder/MonitorInfo.dat");
  Open();
  names_.answers.push_back({IDOK, "kept"});
  Click(IDC_ADD_CONFIG);
  Click(IDOK);
  EXPECT_FALSE(view_.ended());
  ASSERT_EQ(view_.messageBoxes().size(), 1u);
  const std::string text = Cp932ToUtf8(view_.messageBoxes()[0].text);
  EXPECT_NE(text.find("設定を保存できませんでした"), std::string::npos) << text;
  EXPECT_NE(text.find(path_), std::string::npos) << text;
  // Nothing the user did is lost: the list is as it was, live row included.
  EXPECT_EQ(Names(), (std::vector<std::string>{kCurrentMonitorStateName, "kept"}));
  // Once the folder exists, the same button saves.
  ASSERT_EQ(::mkdir(dir_.File("missing-folder").c_str(), 0700), 0);
  Click(IDOK);
  EXPECT_TRUE(view_.ended());
}

TEST_F(DlgMonitorTest, DamagedFile_IsToldOnce_AndKeptAsBakBeforeItIsReplaced) {
  SaveThree();
  std::string damaged = ReadBytes(path_);
  damaged.resize(damaged.size() - 10);
  WriteBytes(path_, damaged);
  Open();
  ASSERT_EQ(view_.messageBoxes().size(), 1u);
  const std::string text = Cp932ToUtf8(view_.messageBoxes()[0].text);
  EXPECT_NE(text.find(path_ + ".bak"), std::string::npos) << text;
  EXPECT_EQ(Names(), (std::vector<std::string>{kCurrentMonitorStateName, "one", "two"}));
  Click(IDOK);
  EXPECT_TRUE(view_.ended());
  EXPECT_EQ(ReadBytes(path_ + ".bak"), damaged);
  EXPECT_EQ(view_.messageBoxes().size(), 1u);
}

TEST(ScreenSettingsTextsTest, TheShiftJisTextsSpellWhatTheyMean) {
  namespace t = screen_settings_texts;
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
    {t::kWriteFailedReason, "書き込めませんでした"},
  };
  for (const auto& [bytes, utf8] : texts) EXPECT_EQ(Cp932ToUtf8(bytes), utf8);
}

TEST(ScreenSettingsTextsTest, Placeholders_AreFilled_AndTrailBytesAreNotTakenForThem) {
  using screen_settings_texts::FillPlaceholders;
  EXPECT_EQ(FillPlaceholders("{0}: {1} {0} {5}", {"a", "b"}), "a: b a {5}");
  // 0x83 0x7B is a character whose second byte is '{'; "{0}" after its lead byte is no placeholder.
  EXPECT_EQ(FillPlaceholders("\x83{0}", {"x"}), "\x83{0}");
}

}  // namespace
