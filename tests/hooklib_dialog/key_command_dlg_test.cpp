// The key assignment dialog's logic on the in-memory dialog: the controls are
// set up as template 2002 has them, and the user's actions raise what the
// real controls would.
#include "hooklib/key_command_dlg.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <tuple>
#include <string>
#include <vector>

#include "hooklib/chord_msg.h"
#include "hooklib/cmd_name_map.h"
#include "hooklib/cmd_text_map.h"
#include "hooklib/hotkey_probe.h"
#include "hooklib/key_code_map.h"
#include "hooklib/key_dialog_texts.h"
#include "hooklib/keyhold_ids.h"
#include "platform/placeholders.h"
#include "platform/text_catalog.h"
#include "tests/fakes/fake_dialog_view.h"
#include "tests/support/test_files.h"

using vantry::CCmdNameMap;
using vantry::CCmdTextMap;
using vantry::CKeyCodeMap;
using vantry::CKeyCommandDlg;
using vantry::CMD_ICONIC;
using vantry::CMD_MAXIMIZE;
using vantry::CMD_MOVENEXTSCREEN;
using vantry::CMD_MOVEPREVSCREEN;
using vantry::CMD_MOVESCREENNUM2;
using vantry::CMD_NORMAL;

namespace {

using vantry::test::Utf8ToCp932;
using vantry::FakeComboBox;
using vantry::FakeDialogView;
using vantry::FakeListView;

// FakeHotkeyProbe counts every probe and reports a chord as taken elsewhere only when both its
// modifiers and its key equal the configured pair. The window argument is ignored. With the
// defaults of 0 and 0, only a chord with no modifiers on key 0 would read as taken.
class FakeHotkeyProbe : public vantry::IHotkeyProbe {
 public:
  bool IsTakenElsewhere(HWND, UINT modifiers, UINT virtKey) override {
    ++probes;
    return modifiers == takenModifiers && virtKey == takenKey;
  }
  UINT takenModifiers = 0;
  UINT takenKey = 0;
  int probes = 0;
};

class KeyCommandDlgTest : public ::testing::Test {
 protected:
  KeyCommandDlgTest() {
    // The table holds four aliases of built-in commands and one program line. The alias written in
    // Japanese goes through Utf8ToCp932 because the map and the combo compare Shift_JIS bytes.
    for (const char* line : {"Next,CMD_MOVENEXTSCREEN", "Prev,CMD_MOVEPREVSCREEN", "Min,CMD_ICONIC"}) {
      aliases.AddLine(line);
    }
    aliases.AddLine(Utf8ToCp932("最大化,CMD_MAXIMIZE"));
    // "Memo" names a program with an argument: everything after the alias is its command, and the
    // English test expects "notepad.exe,C:\memo.txt".
    aliases.AddLine("Memo,notepad.exe,C:\\memo.txt");
    // These style flags mirror the dialog template, so the fake list and combo behave as the real
    // controls would: sorted single-selection list and drop-down key list.
    list().sortAscending = true;
    list().singleSelection = true;
    keyCombo().dropDownList = true;
    view.Control(IDC_COMMAND_FILTER).Show(false);
  }

  // The assignments of "key,shift,ctrl,alt,win,command" texts, the command
  // given by its alias or as it stands, as the key map hands them over.
  std::vector<vantry::KeyAssignment> Assignments(const std::vector<std::string>& lines) const {
    // The first five comma fields are key and four flags; the rest of the line, commas included,
    // is the command. Example: "z,1,1,0,0,notepad.exe,C:\memo.txt" gives key "z", Shift and Ctrl
    // set, and command "notepad.exe,C:\memo.txt".
    std::vector<vantry::KeyAssignment> assignments;
    for (const std::string& line : lines) {
      std::vector<std::string> fields;
      std::size_t start = 0;
      for (int i = 0; i < 5; ++i) {
        const std::size_t comma = line.find(',', start);
        fields.push_back(line.substr(start, comma - start));
        start = comma + 1;
      }
      std::string command = line.substr(start);
      // An alias such as "Min" is replaced in place by its command, "CMD_ICONIC", as the Ok test
      // expects. Any other text stays as typed.
      aliases.LookupAlias(command.c_str(), command);
      // Only the text "1" sets a modifier; any other field value reads as false.
      assignments.push_back(vantry::KeyAssignment{fields[0], fields[1] == "1", fields[2] == "1", fields[3] == "1",
                                                  fields[4] == "1", command});
    }
    return assignments;
  }

  // Opens the dialog over the assignments of `lines` and handles what the opening posted.
  void Open(const std::vector<std::string>& lines, int monitors = 3) {
    // The caption format's %d takes the monitor count: with the default 3 the caption reads "×3
    // Vantry". The tables and probe are the fixture's members, and they must outlive the dialog.
    dlg = std::make_unique<CKeyCommandDlg>(view, monitors, Utf8ToCp932("×%d Vantry"),
                                           vantry::CommandTables{&aliases, &texts}, &probe);
    // Attach comes before anything is raised, so every message from the fake controls reaches this
    // dialog.
    view.Attach(*dlg);
    // Every notification the dialog handles returns 0 to the list.
    view.onNotify = [this, forward = view.onNotify](int id, int code) {
      forward(id, code);
      if (view.lastNotifyResult()) {
        EXPECT_EQ(*view.lastNotifyResult(), 0);
      }
    };
    // The assignments are handed over before InitDialog because the opening fills the list from
    // them.
    dlg->SetAssignments(Assignments(lines));
    EXPECT_EQ(view.InitDialog(), TRUE);
    // The opening posts follow-up work, such as updating the editors. Until it is pumped, the
    // editors and the Add button are not yet settled.
    view.PumpPosted();
  }

  FakeListView& list() { return view.ListView(IDC_KEY_LIST); }
  FakeComboBox& keyCombo() { return view.ComboBox(IDC_KEY_COMBO); }
  FakeComboBox& commandCombo() { return view.ComboBox(IDC_COMMAND_COMBO); }
  // The Add button's enabled state is how these tests read the dialog's decision on whether the
  // chord and command are acceptable.
  bool AddEnabled() { return view.Control(IDC_ADD_UPDATE).IsEnabled(); }
  std::string Note() { return view.Control(IDC_CHORD_NOTE).GetText(); }

  // The user sets up a chord in the editors, as clicks would.
  void ChooseChord(const std::string& key, bool shift, bool ctrl, bool alt, bool win) {
    // The key is matched by its exact entry name, so "." and ">" are different entries even where
    // they share a physical key.
    const int entry = keyCombo().FindStringExact(key);
    ASSERT_GE(entry, 0) << key;
    // The key is selected and each box toggled only when it differs, as a user's clicks would do.
    // Re-choosing the same chord raises nothing, and one pump afterwards lets the dialog's posted
    // work see the final chord.
    if (keyCombo().GetCurSel() != entry) keyCombo().UserSelect(entry);
    const std::pair<int, bool> boxes[] = {
        {IDC_CHK_SHIFT, shift}, {IDC_CHK_CTRL, ctrl}, {IDC_CHK_ALT, alt}, {IDC_CHK_WIN, win}};
    for (const auto& [id, wanted] : boxes) {
      if (view.CheckBox(id).IsChecked() != wanted) view.CheckBox(id).UserToggle();
    }
    view.PumpPosted();
  }
  void TypeCommand(const std::string& text) {
    // Typing replaces the edit text and raises the edit notification. The pump then runs whatever
    // the dialog posted in response.
    commandCombo().UserType(text);
    view.PumpPosted();
  }
  void ClickAdd() {
    // The click must be accepted by the control; otherwise the test stops here.
    ASSERT_TRUE(view.Control(IDC_ADD_UPDATE).UserClick());
    view.PumpPosted();
  }

  // One row as "key|marks|command", marks as the four columns joined.
  std::vector<std::string> Rows() {
    // Columns 1 to 4 are Shift, Ctrl, Alt and Win, each "o" when set and a space otherwise. For
    // example, "F4|o o |Min" is Shift+Alt+F4 bound to Min.
    std::vector<std::string> rows;
    for (int i = 0; i < list().GetItemCount(); ++i) {
      rows.push_back(list().GetItemText(i, 0) + "|" + list().GetItemText(i, 1) +
                     list().GetItemText(i, 2) + list().GetItemText(i, 3) + list().GetItemText(i, 4) +
                     "|" + list().GetItemText(i, 5));
    }
    return rows;
  }

  // Members are destroyed in reverse order, so dlg goes first, then view, and the maps and probe
  // the dialog points to outlive both.
  CCmdNameMap aliases;
  CCmdTextMap texts;
  FakeHotkeyProbe probe;
  FakeDialogView view;
  std::unique_ptr<CKeyCommandDlg> dlg;
};

TEST_F(KeyCommandDlgTest, Opening_SetsCaptionColumnsListsAndStyles) {
  // Two monitors are passed here, so the caption reads "×2 Vantry".
  Open({"F1,0,1,0,0,Min"}, 2);
  EXPECT_EQ(view.GetCaption(), Utf8ToCp932("×2 Vantry"));
  const auto& columns = list().columns();
  ASSERT_EQ(columns.size(), 6u);
  const std::pair<const char*, int> expected[] = {{"Key", 45}, {"Shift", 50}, {"Ctrl", 45},
                                                  {"Alt", 35}, {"Win", 35},   {"Command", 400}};
  for (std::size_t i = 0; i < columns.size(); ++i) {
    EXPECT_EQ(columns[i].heading, expected[i].first);
    EXPECT_EQ(columns[i].width, expected[i].second);
  }
  // The key list has 90 entries, and the editor starts on the first one, "Enter".
  ASSERT_EQ(keyCombo().GetCount(), 90);
  EXPECT_EQ(keyCombo().GetText(), "Enter");
  // Two adjacent entries carry the same name ":", and the test pins both.
  EXPECT_EQ(keyCombo().GetLBText(81), ":");
  EXPECT_EQ(keyCombo().GetLBText(82), ":");
  // The command combo offers the alias names in table order; the program line "Memo" appears like
  // any other alias.
  EXPECT_EQ(commandCombo().entries(),
            (std::vector<std::string>{"Next", "Prev", "Min", Utf8ToCp932("最大化"), "Memo"}));
  EXPECT_EQ(commandCombo().GetCurSel(), 0);
  // The list's extended style is pinned as the number the dialog sets.
  EXPECT_EQ(list().GetExtendedStyle(), 0x21u);
  // Enter without modifiers has no row: the command editor is empty, Add off.
  EXPECT_EQ(commandCombo().GetText(), "");
  EXPECT_FALSE(AddEnabled());
}

TEST_F(KeyCommandDlgTest, Columns_AreLaidOutAt96Dpi_TheControlLayerScalesThem) {
  FakeDialogView other;
  // An empty caption format, default command tables and no probe are enough to open the dialog.
  // The fake view reports the widths exactly as the dialog set them.
  CKeyCommandDlg dialog(other, 1, "", {}, nullptr);
  other.Attach(dialog);
  other.InitDialog();
  std::vector<int> got;
  for (const auto& column : other.ListView(IDC_KEY_LIST).columns()) got.push_back(column.width);
  EXPECT_EQ(got, (std::vector<int>{45, 50, 45, 35, 35, 400}));
}

TEST_F(KeyCommandDlgTest, Caption_FollowsTheMonitorCount_AndReadsNothingElseAsAFormat) {
  for (int monitors : {1, 4}) {
    FakeDialogView other;
    // Only the first %d is filled. For 4 monitors, "%s %d %d" becomes "%s 4 %d", and the %s and
    // the second %d stay literal.
    CKeyCommandDlg dialog(other, monitors, "%s %d %d", {}, nullptr);
    other.Attach(dialog);
    other.InitDialog();
    EXPECT_EQ(other.GetCaption(), "%s " + std::to_string(monitors) + " %d");
  }
}

TEST_F(KeyCommandDlgTest, Rows_AreSortedByKeyName_WhateverTheLineOrder) {
  // The order is by key name regardless of case: plain ASCII would put "Enter" and "F1" before
  // "a". Aliased commands display as their alias again ("Min"), and "CMD_NORMAL", which no alias
  // names, shows as it stands.
  Open({"z,0,1,0,0,Min", "Enter,1,0,0,0,Next", "a,0,0,1,0,Prev", "F1,0,1,0,0,CMD_NORMAL"});
  EXPECT_EQ(Rows(), (std::vector<std::string>{"a|  o |Prev", "Enter|o   |Next",
                                              "F1| o  |CMD_NORMAL", "z| o  |Min"}));
}

TEST_F(KeyCommandDlgTest, CommandColumn_KeepsCommasQuotesAndJapaneseWhole) {
  const std::string command = "\"C:\\Program Files\\" + Utf8ToCp932("表計算") + "\\x.exe\",\"a, b\",c";
  // Everything after the fifth comma is the command, so quoted commas, Shift_JIS bytes and the
  // trailing comma of "x,y," all survive into the column.
  Open({"F2,1,1,0,0," + command, "F3,0,0,1,0,x,y,"});
  EXPECT_EQ(list().GetItemText(0, 5), command);
  EXPECT_EQ(list().GetItemText(1, 5), "x,y,");
}

TEST_F(KeyCommandDlgTest, AddButton_EnablesOnlyForAChordWithASuitableModifierAndACommand) {
  struct Case {
    const char* key;
    bool shift, ctrl, alt, win;
    const char* command;
    bool enabled;
  };
  // The cases run on one dialog in sequence, each changing only what differs from the previous
  // case. A one-character key needs a modifier other than Shift alone, a named key accepts Shift
  // alone, and any non-empty command, alias or not, is enough.
  const Case cases[] = {
      {"a", true, false, false, false, "Min", false},   // Shift alone is typing
      {"a", false, true, false, false, "Min", true},
      {"a", false, false, true, false, "Min", true},
      {"a", false, false, false, true, "Min", true},
      {"7", true, false, false, true, "Min", true},
      {"F1", true, false, false, false, "Min", true},   // a named key takes Shift alone
      {"Enter", false, false, false, false, "Min", false},
      {"a", false, false, false, false, "Min", false},
      {"F1", false, true, false, false, "", false},     // no command
      {"F1", false, true, false, false, "notepad.exe", true},
  };
  Open({});
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " " + c.command);
    ChooseChord(c.key, c.shift, c.ctrl, c.alt, c.win);
    TypeCommand(c.command);
    EXPECT_EQ(AddEnabled(), c.enabled);
  }
}

TEST_F(KeyCommandDlgTest, AddButton_IsWorkedOutAfterTheNotification_WhenAnAliasIsChosen) {
  Open({});
  ChooseChord("F5", false, true, false, false);
  ASSERT_FALSE(AddEnabled());
  commandCombo().UserSelect(2);  // the edit text changes only after CBN_SELCHANGE
  // The selection change has been raised but its posted follow-up has not run, so the edit text is
  // still empty and Add stays off.
  EXPECT_FALSE(AddEnabled());
  view.PumpPosted();
  EXPECT_TRUE(AddEnabled());
}

TEST_F(KeyCommandDlgTest, Add_NewChord_LandsAtItsSortedPlaceWithItsMarks_AliasKept) {
  Open({"a,0,1,0,0,Next", "z,0,1,0,0,Prev"});
  // Shift+Alt+F4 sorts between "a" and "z", landing at index 1. It is selected and scrolled into
  // view, and the note stays empty because nothing was replaced.
  ChooseChord("F4", true, false, true, false);
  commandCombo().UserSelect(2);
  view.PumpPosted();
  ClickAdd();
  EXPECT_EQ(Rows(), (std::vector<std::string>{"a| o  |Next", "F4|o o |Min", "z| o  |Prev"}));
  EXPECT_EQ(list().SelectedItems(), std::vector<int>{1});
  EXPECT_EQ(list().ensuredVisible().back(), 1);
  EXPECT_EQ(Note(), "");
}

TEST_F(KeyCommandDlgTest, Add_ExistingChord_ReplacesOnlyItsCommand_AndSaysWhatItReplaced) {
  Open({"F1,0,1,0,0,Min", "F1,1,0,0,0,Next", "a,0,1,0,0,Prev"});
  // Two F1 rows differ only in modifiers, so only the Ctrl+F1 row matches this chord.
  ChooseChord("F1", false, true, false, false);
  // Choosing the chord of a row shows that row's command and selects it.
  EXPECT_EQ(commandCombo().GetText(), "Min");
  const int row = list().SelectedItems().at(0);
  EXPECT_EQ(list().GetItemText(row, 5), "Min");
  TypeCommand("calc.exe");
  ClickAdd();
  EXPECT_EQ(list().GetItemCount(), 3);
  EXPECT_EQ(list().GetItemText(row, 5), "calc.exe");
  EXPECT_EQ(list().SelectedItems(), std::vector<int>{row});
  // The note names the chord as "Ctrl+F1" and the command it held before, "Min".
  EXPECT_EQ(Note(), vantry::FillPlaceholders(vantry::keytext::kReplacedNotice, {"Ctrl+F1", "Min"}));
}

TEST_F(KeyCommandDlgTest, Add_SameChordUnderAnotherKeyName_ReplacesThatRow) {
  // Ctrl+">" and Ctrl+"." are matched on Add as one chord, yet the editors found no row for "." by
  // name. Add replaces the ">" row and the row takes the new key name.
  Open({">,0,1,0,0,Next"});
  ChooseChord(".", false, true, false, false);
  EXPECT_EQ(commandCombo().GetText(), "");  // the editors look the name up as it is
  TypeCommand("Prev");
  ClickAdd();
  EXPECT_EQ(Rows(), std::vector<std::string>{".| o  |Prev"});
  EXPECT_EQ(Note(), vantry::FillPlaceholders(vantry::keytext::kReplacedNotice, {"Ctrl+.", "Next"}));
}

// ">" is Shift+"." on a Japanese keyboard: Ctrl+"." is another chord than
// Ctrl+Shift+">", and adding it leaves that row alone. The note says
// "replaced" only when a row's command really changed.
TEST_F(KeyCommandDlgTest, Add_LeavesTheChordWithShiftOfTheSameKeyAlone_AndNotesOnlyRealReplacements) {
  Open({">,1,1,0,0,Next"});
  ChooseChord(".", false, true, false, false);
  TypeCommand("Prev");
  ClickAdd();
  // "." sorts before ">", and the Ctrl+Shift row keeps its command.
  EXPECT_EQ(Rows(), (std::vector<std::string>{".| o  |Prev", ">|oo  |Next"}));
  EXPECT_EQ(Note(), "");

  // The same command again for Ctrl+".": nothing is replaced.
  TypeCommand("Prev");
  ClickAdd();
  EXPECT_EQ(Note(), "");
  EXPECT_EQ(list().GetItemCount(), 2);
  // Another command for it: now the note names the old one.
  TypeCommand("Min");
  ClickAdd();
  EXPECT_EQ(Note(), vantry::FillPlaceholders(vantry::keytext::kReplacedNotice, {"Ctrl+.", "Prev"}));
  EXPECT_EQ(Rows(), (std::vector<std::string>{".| o  |Min", ">|oo  |Next"}));
  // And that note goes with the next Add that replaces nothing.
  ClickAdd();
  EXPECT_EQ(Note(), "");
}

TEST_F(KeyCommandDlgTest, ChordWithoutARow_ClearsTheCommandEditor_AndAddMakesASecondRow) {
  Open({"F1,0,1,0,0,Min"});
  // Choosing Ctrl+F1 loads its row's command. Adding Win then leaves no matching row, so the
  // editor is cleared.
  ChooseChord("F1", false, true, false, false);
  ASSERT_EQ(commandCombo().GetText(), "Min");
  ChooseChord("F1", false, true, false, true);
  EXPECT_EQ(commandCombo().GetText(), "");
  TypeCommand("Next");
  ClickAdd();
  // The new Ctrl+Win+F1 row sorts before the Ctrl+F1 row under the same key name. Both chords stay
  // distinct.
  EXPECT_EQ(Rows(), (std::vector<std::string>{"F1| o o|Next", "F1| o  |Min"}));
}

TEST_F(KeyCommandDlgTest, Delete_RemovesTheSelectedRow_AndWithoutSelectionNothing) {
  Open({"a,0,1,0,0,Next", "b,0,1,0,0,Prev"});
  ASSERT_TRUE(list().SelectedItems().empty());
  // With nothing selected, the delete click changes nothing.
  view.Control(IDC_DELETE_ROW).UserClick();
  EXPECT_EQ(list().GetItemCount(), 2);
  list().UserClickItem(0);
  view.PumpPosted();
  const std::string editorBefore = commandCombo().GetText();
  view.Control(IDC_DELETE_ROW).UserClick();
  EXPECT_EQ(Rows(), std::vector<std::string>{"b| o  |Prev"});
  // Deleting a row leaves the editors as they were before the delete.
  EXPECT_EQ(commandCombo().GetText(), editorBefore);  // the editors stay
}

TEST_F(KeyCommandDlgTest, ClickingARow_FillsTheEditors) {
  Open({"Enter,0,1,1,0,Next", "q,1,0,1,1,Memo"});
  // Row 1 is loaded before row 0, so each load must overwrite every editor and checkbox the
  // previous one set.
  for (const auto& [row, key, shift, ctrl, alt, win, command] :
       std::vector<std::tuple<int, const char*, bool, bool, bool, bool, const char*>>{
           {1, "q", true, false, true, true, "Memo"}, {0, "Enter", false, true, true, false, "Next"}}) {
    SCOPED_TRACE(key);
    list().UserClickItem(row);
    view.PumpPosted();
    EXPECT_EQ(keyCombo().GetText(), key);
    EXPECT_EQ(view.CheckBox(IDC_CHK_SHIFT).IsChecked(), shift);
    EXPECT_EQ(view.CheckBox(IDC_CHK_CTRL).IsChecked(), ctrl);
    EXPECT_EQ(view.CheckBox(IDC_CHK_ALT).IsChecked(), alt);
    EXPECT_EQ(view.CheckBox(IDC_CHK_WIN).IsChecked(), win);
    EXPECT_EQ(commandCombo().GetText(), command);
    EXPECT_TRUE(AddEnabled());
  }
  EXPECT_EQ(keyCombo().GetCurSel(), 0);  // "Enter" is the key list's first entry
}

TEST_F(KeyCommandDlgTest, ArrowKeys_LoadEachNewlySelectedRow) {
  Open({"a,0,1,0,0,Next", "b,0,1,0,0,Prev", "c,0,1,0,0,Min"});
  list().UserClickItem(0);
  view.PumpPosted();
  // The third step down starts on the last row and stays there, so "Min" shows twice. The step up
  // then returns to "b".
  for (const char* expected : {"Prev", "Min", "Min"}) {
    list().UserArrowKey(+1);
    view.PumpPosted();
    EXPECT_EQ(commandCombo().GetText(), expected);
  }
  list().UserArrowKey(-1);
  view.PumpPosted();
  EXPECT_EQ(keyCombo().GetText(), "b");
}

TEST_F(KeyCommandDlgTest, ChoosingAnAlias_SelectsTheFirstRowWithIt_TypingSelectsNothing) {
  Open({"a,0,1,0,0,Prev", "b,0,1,0,0,Min", "c,0,1,0,0,Min"});
  // Two rows hold Min. Only the first of them, row 1, is selected and scrolled to.
  commandCombo().UserSelect(2);  // "Min"
  view.PumpPosted();
  EXPECT_EQ(list().SelectedItems(), std::vector<int>{1});
  EXPECT_EQ(list().ensuredVisible().back(), 1);
  list().UserClickItem(0);
  view.PumpPosted();
  // Typing, unlike choosing from the list, does not search the rows, so the click's selection of
  // row 0 remains.
  TypeCommand("Min");  // typed: the list has no selection, so nothing is looked up
  EXPECT_EQ(list().SelectedItems(), std::vector<int>{0});
}

TEST_F(KeyCommandDlgTest, Filter_OffersOnlyTheAliasesContainingIt) {
  Open({});
  // Only the names containing "e" remain, and the editor takes the first of them.
  view.Control(IDC_COMMAND_FILTER).SetText("e");
  view.RaiseCommand(IDC_COMMAND_FILTER, vantry::kEnChange);
  view.PumpPosted();
  EXPECT_EQ(commandCombo().entries(), (std::vector<std::string>{"Next", "Prev", "Memo"}));
  EXPECT_EQ(commandCombo().GetText(), "Next");
  // A trail byte never starts a match: 表 is 0x95 0x5C, the filter a lone backslash.
  view.Control(IDC_COMMAND_FILTER).SetText("\\");
  // This alias is added after the dialog opened. The list is rebuilt from the map during the
  // change notification itself, without a pump, and the lone backslash still matches nothing.
  aliases.AddLine(Utf8ToCp932("表,CMD_NORMAL"));
  view.RaiseCommand(IDC_COMMAND_FILTER, vantry::kEnChange);
  EXPECT_EQ(commandCombo().GetCount(), 0);
}

TEST_F(KeyCommandDlgTest, Ok_GivesTheRowsAssignmentsThatTheKeyMapTakesBackWhole) {
  const std::string program = "\"C:\\Tools\\" + Utf8ToCp932("表示") + ".exe\",\"a, b\",\"c\"";
  Open({"F1,0,1,0,0,Min", "z,1,1,0,0,notepad.exe,C:\\memo.txt", "Left,1,0,0,1,CMD_MOVEPREVSCREEN",
        "q,0,0,1,0," + program});
  EXPECT_TRUE(view.Control(IDOK).UserClick());
  EXPECT_TRUE(view.ended());
  EXPECT_EQ(view.endResult(), IDOK);
  // Rows in list order, aliases turned into their commands.
  const std::vector<vantry::KeyAssignment> expected = {
      {"F1", false, true, false, false, "CMD_ICONIC"},
      {"Left", true, false, false, true, "CMD_MOVEPREVSCREEN"},
      {"q", false, false, true, false, program},
      {"z", true, true, false, false, "notepad.exe,C:\\memo.txt"}};
  // Assignments come out in list order, sorted by key, and aliases become their commands.
  EXPECT_EQ(dlg->Assignments(), expected);
  CKeyCodeMap keyMap;
  EXPECT_TRUE(keyMap.ReplaceAssignments(dlg->Assignments()));
  std::vector<std::string> exported;
  keyMap.ExportLines(exported);
  // The exported lines are sorted before the comparison so the test does not depend on the key
  // map's export order.
  std::sort(exported.begin(), exported.end());
  EXPECT_EQ(exported, (std::vector<std::string>{"F1,0,1,0,0,CMD_ICONIC", "Left,1,0,0,1,CMD_MOVEPREVSCREEN",
                                                "q,0,0,1,0," + program,
                                                "z,1,1,0,0,notepad.exe,C:\\memo.txt"}));
}

TEST_F(KeyCommandDlgTest, Cancel_EndsWithoutTouchingTheAssignments) {
  const std::vector<std::string> lines = {"F1,0,1,0,0,Min"};
  Open(lines);
  ChooseChord("F2", false, true, false, false);
  TypeCommand("Next");
  ClickAdd();
  view.Control(IDCANCEL).UserClick();
  EXPECT_EQ(view.endResult(), IDCANCEL);
  // The Add before Cancel does not reach the assignments; they still equal what SetAssignments was
  // given.
  EXPECT_EQ(dlg->Assignments(), Assignments(lines));
}

TEST_F(KeyCommandDlgTest, ChordNote_WarnsOfReservedAndTakenChords_WithoutRefusingThem) {
  // The probe reports only Ctrl+Shift+F5 as taken, with exact modifiers, so Ctrl+F5 alone is not
  // taken.
  probe.takenModifiers = vantry::kHotkeyControl | vantry::kHotkeyShift;
  probe.takenKey = 116;  // F5
  Open({});
  struct Case {
    const char* key;
    bool shift, ctrl, alt, win;
    std::string note;
  };
  using vantry::FillPlaceholders;
  // Win+L is reserved but Ctrl+L is not, so the warning depends on the modifiers as well as the
  // key. In every case the note only warns and Add stays enabled.
  const Case cases[] = {
      {"l", false, false, false, true, FillPlaceholders(vantry::keytext::kReservedChordWarning, {"Win+L"})},
      {"Del", false, true, true, false, FillPlaceholders(vantry::keytext::kReservedChordWarning, {"Ctrl+Alt+Del"})},
      {"TAB", false, false, true, false, FillPlaceholders(vantry::keytext::kReservedChordWarning, {"Alt+TAB"})},
      {"F5", true, true, false, false, FillPlaceholders(vantry::keytext::kTakenChordWarning, {"Ctrl+Shift+F5"})},
      {"F5", false, true, false, false, ""},
      {"l", false, true, false, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    ChooseChord(c.key, c.shift, c.ctrl, c.alt, c.win);
    TypeCommand("Min");
    EXPECT_EQ(Note(), c.note);
    EXPECT_TRUE(AddEnabled());
  }
}

TEST_F(KeyCommandDlgTest, ChordNote_ProbesOncePerChord_NotForEveryTypedCharacter) {
  Open({});
  ChooseChord("F7", false, true, false, false);
  // Choosing the chord probes at least once. Typing afterwards must not probe again, while one
  // modifier change probes exactly once more.
  const int probes = probe.probes;
  EXPECT_GE(probes, 1);
  for (const char* typed : {"n", "no", "not"}) TypeCommand(typed);
  EXPECT_EQ(probe.probes, probes);
  ChooseChord("F7", false, true, true, false);
  EXPECT_EQ(probe.probes, probes + 1);
}

// The English UI for as long as a test runs.
class EnglishForThisTest {
 public:
  EnglishForThisTest() { vantry::catalog::SelectLanguage(vantry::catalog::Language::kEnglish); }
  // The destructor sets Japanese back, not whatever language was selected before, and it runs
  // however the test ends.
  ~EnglishForThisTest() { vantry::catalog::SelectLanguage(vantry::catalog::Language::kJapanese); }
};

// A user who reads no Japanese chooses a command by what it does: in the
// English UI every built-in command shows its English description beside its
// alias (or its command text, where command.tbl gives it none), in the combo
// box and in the list. What the dialog gives back, and keymap.dat stores, is
// the command; a program's text, parentheses and all, is left as typed.
TEST_F(KeyCommandDlgTest, InEnglish_CommandsShowTheirDescription_TheAssignmentsKeepTheCommand) {
  // The object lives to the end of the test, so every step below runs with the English texts.
  const EnglishForThisTest english;
  const std::string maximize = Utf8ToCp932("最大化");
  Open({"F1,0,1,0,0,Min", "z,1,1,0,0,Memo", "Num2,0,1,1,0,CMD_MOVESCREENNUM2"});
  // Built-in commands show as the alias or command text followed by the description in
  // parentheses. The program alias "Memo" gets no description.
  EXPECT_EQ(commandCombo().entries(),
            (std::vector<std::string>{"Next (Move to the next monitor)", "Prev (Move to the previous monitor)",
                                      "Min (Minimize)", maximize + " (Maximize)", "Memo"}));
  EXPECT_EQ(Rows(), (std::vector<std::string>{"F1| o  |Min (Minimize)",
                                              "Num2| oo |CMD_MOVESCREENNUM2 (Move to monitor 2)",
                                              "z|oo  |Memo"}));

  ChooseChord("F3", false, true, false, false);
  // Entry 3 is the Japanese alias of CMD_MAXIMIZE; it comes back as that command.
  commandCombo().UserSelect(3);
  view.PumpPosted();
  ClickAdd();
  // The program's text contains "(Minimize)", which must not be read as a description; it is kept
  // exactly as typed.
  const std::string program = "C:\\Program Files (x86)\\Tool (Minimize).exe";
  ChooseChord("F4", false, true, false, false);
  TypeCommand(program);
  ClickAdd();
  // The description is read, not trusted: an alias with another command's
  // description is no alias.
  ChooseChord("F5", false, true, false, false);
  // "Min" with Maximize's description matches no entry, so the whole text is stored as a command,
  // unchanged.
  TypeCommand("Min (Maximize)");
  ClickAdd();
  EXPECT_TRUE(view.Control(IDOK).UserClick());
  std::vector<std::string> commands;
  for (const vantry::KeyAssignment& a : dlg->Assignments()) commands.push_back(a.key + "=" + a.command);
  // The order is the rows' sorted key order: F1, F3, F4, F5, Num2, z.
  EXPECT_EQ(commands, (std::vector<std::string>{"F1=CMD_ICONIC", "F3=CMD_MAXIMIZE", "F4=" + program,
                                                "F5=Min (Maximize)", "Num2=CMD_MOVESCREENNUM2",
                                                "z=notepad.exe,C:\\memo.txt"}));
}

}  // namespace
