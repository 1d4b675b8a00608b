// The in-memory dialog must behave like the real controls wherever the
// dialogs' logic relies on it; these tests pin those behaviours down.
#include "tests/fakes/fake_dialog_view.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace vantry {
namespace {

// Each callback the view raises is kept as its control id and code, and the equality operator lets
// whole sequences be compared in one EXPECT_EQ.
struct Event {
  int id;
  int code;
  bool operator==(const Event& other) const { return id == other.id && code == other.code; }
};

// The constructor routes every notification and command into two vectors; tests that must look at
// a control while a callback runs replace the handler with their own.
class FakeDialogViewTest : public ::testing::Test {
 protected:
  FakeDialogViewTest() {
    // The lambdas capture this, so they stay valid only while the fixture lives; the fixture is
    // never copied, and the vectors exist before the body runs.
    view.onNotify = [this](int id, int code) { notifications.push_back({id, code}); };
    view.onCommand = [this](int id, int code) { commands.push_back({id, code}); };
  }
  FakeDialogView view;
  std::vector<Event> notifications;
  std::vector<Event> commands;
};

TEST_F(FakeDialogViewTest, SortedList_PlacesItemsInOrder_AndReturnsWhereTheyLanded) {
  // In a sorted list the index passed to InsertItem is ignored: after "Left", "a" and "F1" the
  // list is a, F1, Left, so "Enter" lands at 1 even when asked for 99.
  FakeListView& list = view.ListView(2004);
  list.sortAscending = true;
  EXPECT_EQ(list.InsertItem(0, "Left"), 0);
  EXPECT_EQ(list.InsertItem(1, "a"), 0);
  EXPECT_EQ(list.InsertItem(0, "F1"), 1);
  EXPECT_EQ(list.InsertItem(99, "Enter"), 1);
  // An item lands before those that sort equal to it, as comctl32 inserts it;
  // texts equal but for letter case put lower case first.
  list.SetItemText(2, 1, "first F1");
  // The new "F1" goes to 2, ahead of the equal one; "f1" then also goes to 2, ahead of both
  // upper-case ones, leaving the old item at 4.
  EXPECT_EQ(list.InsertItem(0, "F1"), 2);
  EXPECT_EQ(list.InsertItem(0, "f1"), 2);
  EXPECT_EQ(list.ColumnTexts(0), (std::vector<std::string>{"a", "Enter", "f1", "F1", "F1", "Left"}));
  EXPECT_EQ(list.GetItemText(4, 1), "first F1");
}

// The order Wine's list view gave the 90 key names, inserted in table order
// into a list with LVS_SORTASCENDING (measured under Wine 8).
TEST_F(FakeDialogViewTest, SortedList_OrdersTheKeyNamesAsWinesListView) {
  // The table order is the insertion order; the Wine order is the order the fake's comparison must
  // give. It is not byte order: "~" comes before "\\" and "<", and "Num-" before "Num*".
  const std::vector<std::string> tableOrder = {
      "Enter", "Esc", "Left", "Right", "Up", "Down", "Space", "Del", "Back", "TAB", "F1", "F2", "F3",
      "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12", "Num0", "Num1", "Num2", "Num3", "Num4",
      "Num5", "Num6", "Num7", "Num8", "Num9", "Num*", "Num+", "NumENT", "Num-", "Num.", "Num/", "0",
      "1", "2", "3", "4", "5", "6", "7", "8", "9", "a", "b", "c", "d", "e", "f", "g", "h", "i", "j",
      "k", "l", "m", "n", "o", "p", "q", "r", "s", "t", "u", "v", "w", "x", "y", "z", "<", ">", ".",
      "/", "?", "_", ";", ":", ":", "]", "@", "[", "-", "^", "~", "\\"};
  const std::vector<std::string> wineOrder = {
      "-", ".", "/", ":", ":", ";", "?", "@", "[", "]", "^", "_", "~", "\\", "<", ">", "0", "1", "2",
      "3", "4", "5", "6", "7", "8", "9", "a", "b", "Back", "c", "d", "Del", "Down", "e", "Enter", "Esc",
      "f", "F1", "F10", "F11", "F12", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "g", "h", "i",
      "j", "k", "l", "Left", "m", "n", "Num-", "Num*", "Num.", "Num/", "Num+", "Num0", "Num1", "Num2",
      "Num3", "Num4", "Num5", "Num6", "Num7", "Num8", "Num9", "NumENT", "o", "p", "q", "r", "Right",
      "s", "Space", "t", "TAB", "u", "Up", "v", "w", "x", "y", "z"};
  FakeListView& list = view.ListView(2004);
  list.sortAscending = true;
  // Each name is appended at the end index, which the sorted list ignores; the duplicated ":"
  // shows equal texts are both kept.
  for (const std::string& name : tableOrder) list.InsertItem(list.GetItemCount(), name);
  EXPECT_EQ(list.ColumnTexts(0), wineOrder);
}

TEST_F(FakeDialogViewTest, UnsortedList_InsertsAtTheIndex_ClampedToTheEnd) {
  FakeListView& list = view.ListView(1017);
  EXPECT_EQ(list.InsertItem(0, "b"), 0);
  EXPECT_EQ(list.InsertItem(0, "a"), 0);
  // With two items, index 7 is clamped to 2, while the negative index is refused with -1 and adds
  // nothing.
  EXPECT_EQ(list.InsertItem(7, "c"), 2);
  EXPECT_EQ(list.InsertItem(-1, "x"), -1);
  EXPECT_EQ(list.ColumnTexts(0), (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(FakeDialogViewTest, SingleSelectionList_DeselectsTheOtherItem_RaisingAChangeForEach) {
  FakeListView& list = view.ListView(1017);
  list.singleSelection = true;
  for (const char* text : {"0", "1", "2"}) list.InsertItem(list.GetItemCount(), text);
  list.SetSelected(0, true);
  // The selection of item 0 already raised its own change, so the record is cleared to keep only
  // what selecting 2 causes: one change for deselecting 0 and one for selecting 2.
  notifications.clear();
  list.SetSelected(2, true);
  EXPECT_EQ(list.SelectedItems(), std::vector<int>{2});
  EXPECT_EQ(notifications, (std::vector<Event>{{1017, kLvnItemChanged}, {1017, kLvnItemChanged}}));
  // Selecting the selected item again changes nothing and raises nothing.
  notifications.clear();
  list.SetSelected(2, true);
  EXPECT_TRUE(notifications.empty());
}

// Without singleSelection each selected item stays selected; GetNextSelected with no argument
// searches from the start, with an index it searches after that item, and it gives -1 when none is
// left.
TEST_F(FakeDialogViewTest, MultipleSelectionList_KeepsEverySelectedItem) {
  FakeListView& list = view.ListView(1016);
  for (const char* text : {"0", "1", "2"}) list.InsertItem(list.GetItemCount(), text);
  list.SetSelected(0, true);
  list.SetSelected(2, true);
  EXPECT_EQ(list.SelectedItems(), (std::vector<int>{0, 2}));
  EXPECT_EQ(list.GetNextSelected(), 0);
  EXPECT_EQ(list.GetNextSelected(0), 2);
  EXPECT_EQ(list.GetNextSelected(2), -1);
}

// Rows outside the list are refused and read as empty text or 0, but any subitem column of an
// existing row can be written, and unwritten columns read empty.
TEST_F(FakeDialogViewTest, ListItems_OutsideTheList_AreRefusedAndReadEmpty) {
  FakeListView& list = view.ListView(1017);
  list.InsertItem(0, "only");
  EXPECT_FALSE(list.SetItemText(1, 0, "x"));
  EXPECT_FALSE(list.SetSelected(-1, true));
  EXPECT_FALSE(list.DeleteItem(3));
  EXPECT_EQ(list.GetItemText(0, 4), "");
  EXPECT_EQ(list.GetItemText(5, 0), "");
  EXPECT_EQ(list.GetItemData(5), 0);
  EXPECT_TRUE(list.SetItemText(0, 3, "sub"));
  EXPECT_EQ(list.GetItemText(0, 3), "sub");
  EXPECT_EQ(list.GetItemText(0, 2), "");
}

TEST_F(FakeDialogViewTest, UserClickOnAnItem_SelectsItThenRaisesTheClick) {
  FakeListView& list = view.ListView(1017);
  list.singleSelection = true;
  for (const char* text : {"0", "1"}) list.InsertItem(list.GetItemCount(), text);
  list.SetSelected(0, true);
  notifications.clear();
  // The click first moves the selection, giving the same two changes as SetSelected, then raises
  // the click, and the list takes the focus.
  list.UserClickItem(1);
  EXPECT_EQ(notifications, (std::vector<Event>{{1017, kLvnItemChanged},
                                               {1017, kLvnItemChanged},
                                               {1017, kNmClick}}));
  EXPECT_EQ(view.focusedControl(), 1017);
}

TEST_F(FakeDialogViewTest, UserArrowKey_RaisesKeyDownBeforeTheSelectionMoves) {
  FakeListView& list = view.ListView(2004);
  list.singleSelection = true;
  for (const char* text : {"0", "1", "2"}) list.InsertItem(list.GetItemCount(), text);
  list.SetSelected(1, true);
  int selectedAtKeyDown = -2;
  // The handler reads the selection at the moment of the key-down notification, which must still
  // be item 1; only afterwards does the selection move to 2.
  view.onNotify = [&](int, int code) {
    if (code == kLvnKeyDown) selectedAtKeyDown = list.GetNextSelected();
  };
  list.UserArrowKey(+1);
  EXPECT_EQ(selectedAtKeyDown, 1);
  EXPECT_EQ(list.GetNextSelected(), 2);
  list.UserArrowKey(+1);  // at the end it stays
  EXPECT_EQ(list.GetNextSelected(), 2);
}

TEST_F(FakeDialogViewTest, ComboBox_SelectionFillsTheEditField_AndMinusOneClearsIt) {
  FakeComboBox& combo = view.ComboBox(2009);
  combo.AddString("次のモニタ");
  combo.AddString("Prev");
  // Selecting an entry copies its text into the edit field; typing text later leaves the selection
  // as it was.
  EXPECT_TRUE(combo.SetCurSel(1));
  EXPECT_EQ(combo.GetText(), "Prev");
  combo.SetText("typed");
  EXPECT_EQ(combo.GetCurSel(), 1);
  // SetCurSel(-1) returns false, yet it still clears both the selection and the text; none of
  // these programmatic calls raise a command.
  EXPECT_FALSE(combo.SetCurSel(-1));
  EXPECT_EQ(combo.GetCurSel(), -1);
  EXPECT_EQ(combo.GetText(), "");
  EXPECT_TRUE(commands.empty());
}

TEST_F(FakeDialogViewTest, ComboBox_FindStringExact_IgnoresCaseAndWrapsFromStart) {
  FakeComboBox& combo = view.ComboBox(2005);
  combo.dropDownList = true;
  for (const char* text : {"Enter", "a", "F1", "A"}) combo.AddString(text);
  // Matching ignores case but must be exact, so "F" finds nothing. The start index searches after
  // that entry: "A" after 1 finds 3, and "a" after 3 wraps round to 1.
  EXPECT_EQ(combo.FindStringExact("f1"), 2);
  EXPECT_EQ(combo.FindStringExact("A"), 1);
  EXPECT_EQ(combo.FindStringExact("A", 1), 3);
  EXPECT_EQ(combo.FindStringExact("a", 3), 1);
  EXPECT_EQ(combo.FindStringExact("F"), -1);
}

// As Wine's combo box does (measured with the Down key on a CBS_DROPDOWN box):
// during CBN_SELCHANGE the selection is new, the edit field's text still old.
TEST_F(FakeDialogViewTest, UserSelect_EditFieldStillHoldsTheOldTextDuringSelChange) {
  FakeComboBox& combo = view.ComboBox(2009);
  combo.AddString("one");
  combo.AddString("two");
  // The edit field holds "typed" before the selection so the old and new texts can be told apart
  // inside the handler.
  combo.SetText("typed");
  std::string textAtSelChange;
  int selectionAtSelChange = -2;
  view.onCommand = [&](int, int code) {
    if (code != kCbnSelChange) return;
    textAtSelChange = combo.GetText();
    selectionAtSelChange = combo.GetCurSel();
  };
  combo.UserSelect(1);
  EXPECT_EQ(selectionAtSelChange, 1);
  EXPECT_EQ(textAtSelChange, "typed");
  EXPECT_EQ(combo.GetText(), "two");
}

TEST_F(FakeDialogViewTest, DropDownList_TextIsTheSelectedEntry) {
  FakeComboBox& combo = view.ComboBox(2005);
  // In a drop-down list the text comes only from the selected entry: SetText is ignored, no
  // selection reads empty, and deleting entry 0 shifts the selection from 1 to 0 with "F1" kept.
  combo.dropDownList = true;
  combo.AddString("Enter");
  combo.AddString("F1");
  combo.SetText("ignored");
  EXPECT_EQ(combo.GetText(), "");
  combo.SetCurSel(1);
  EXPECT_EQ(combo.GetText(), "F1");
  combo.DeleteString(0);
  EXPECT_EQ(combo.GetCurSel(), 0);
  EXPECT_EQ(combo.GetText(), "F1");
}

TEST_F(FakeDialogViewTest, UserActions_RaiseTheNotificationsOfTheRealControls) {
  FakeComboBox& combo = view.ComboBox(2009);
  combo.AddString("one");
  combo.UserSelect(0);
  // Typing raises an edit update then an edit change and drops the selection, since the text no
  // longer names an entry.
  combo.UserType("on");
  EXPECT_EQ(combo.GetCurSel(), -1);
  EXPECT_EQ(combo.GetText(), "on");
  FakeCheckBox& check = view.CheckBox(2006);
  EXPECT_TRUE(check.UserToggle());
  EXPECT_TRUE(check.IsChecked());
  // A disabled control refuses the click by returning false and raises no command, so the expected
  // commands end with the check box's click.
  view.Control(1022).Enable(false);
  EXPECT_FALSE(view.Control(1022).UserClick());
  EXPECT_EQ(commands, (std::vector<Event>{{2009, kCbnSelChange},
                                          {2009, kCbnEditUpdate},
                                          {2009, kCbnEditChange},
                                          {2006, kBnClicked}}));
}

TEST_F(FakeDialogViewTest, PostedMessages_WaitUntilPumped_InOrder_IncludingThosePostedMeanwhile) {
  std::vector<UINT> handled;
  // Posting only queues a message; PumpPosted delivers in posting order and counts each, including
  // 32799, which the handler posts while 32797 is handled and which is delivered after 0x100.
  view.onPosted = [&](UINT message, WPARAM, LPARAM) {
    handled.push_back(message);
    if (message == 32797) view.Post(32799, 0, 0);
  };
  view.Post(32797, 0, 0);
  view.Post(0x100, 0, 0);
  EXPECT_TRUE(handled.empty());
  EXPECT_EQ(view.PumpPosted(), 3);
  EXPECT_EQ(handled, (std::vector<UINT>{32797, 0x100, 32799}));
}

TEST_F(FakeDialogViewTest, PostingLoop_IsReportedInsteadOfHanging) {
  // Each delivered message posts itself again; PumpPosted must throw a logic_error rather than
  // pump forever.
  view.onPosted = [&](UINT message, WPARAM, LPARAM) { view.Post(message, 0, 0); };
  view.Post(32797, 0, 0);
  EXPECT_THROW(view.PumpPosted(), std::logic_error);
}

TEST_F(FakeDialogViewTest, AControlAskedForAsAnotherKind_IsATestError) {
  // An id keeps the kind of control it was first asked for; asking again for the same kind gives
  // back the same object.
  view.ListView(1017);
  EXPECT_THROW(view.ComboBox(1017), std::logic_error);
  EXPECT_EQ(&view.ListView(1017), &view.ListView(1017));
}

TEST_F(FakeDialogViewTest, MessageBoxesAndTimers_AreRecorded) {
  // The answer function sees the recorded box and picks the value ShowMessage returns: No for a
  // yes/no box, OK otherwise.
  view.answerMessageBox = [](const FakeDialogView::ShownMessageBox& box) {
    return box.type == MB_YESNO ? IDNO : IDOK;
  };
  EXPECT_EQ(view.ShowMessage("保存できません", "Vantry", MB_OK | MB_ICONERROR), IDOK);
  EXPECT_EQ(view.ShowMessage("?", "Vantry", MB_YESNO), IDNO);
  ASSERT_EQ(view.messageBoxes().size(), 2u);
  EXPECT_EQ(view.messageBoxes()[0].text, "保存できません");
  // Timers are recorded as id to interval; KillTimer removes the entry, and End records that the
  // dialog ended and with which result.
  view.SetTimer(1, 1000);
  EXPECT_EQ(view.timers().at(1), 1000u);
  view.KillTimer(1);
  EXPECT_TRUE(view.timers().empty());
  view.End(IDCANCEL);
  EXPECT_TRUE(view.ended());
  EXPECT_EQ(view.endResult(), IDCANCEL);
}

// A logic attached to the view hears what the Windows dialog would forward:
// commands, notifications, its own private messages and running timers only.
class RecordingLogic final : public IDialogLogic {
 public:
  std::vector<std::string> heard;

 private:
  // Returning FALSE here must reach the caller unchanged, as InitDialog's result shows.
  BOOL OnInitDialog() override {
    heard.push_back("init");
    return FALSE;
  }
  void OnCommand(int id, int code) override { heard.push_back("command " + std::to_string(id) + "," + std::to_string(code)); }
  // Only notifications from control 11 are handled, with a result of 0; for any other id false
  // leaves the view's last result empty.
  bool OnNotify(int id, int code, LRESULT* result) override {
    heard.push_back("notify " + std::to_string(id) + "," + std::to_string(code));
    if (id != 11) return false;
    *result = 0;
    return true;
  }
  void OnTimer(UINT_PTR id) override { heard.push_back("timer " + std::to_string(id)); }
  // Every private message is handled, and its number and wParam are recorded.
  bool OnPrivateMessage(UINT message, WPARAM wParam, LPARAM) override {
    heard.push_back("private " + std::to_string(message) + "," + std::to_string(wParam));
    return true;
  }
  void OnDestroy() override { heard.push_back("destroy"); }
};

TEST(FakeDialogViewAttachTest, ForwardsEveryHandlerOfTheContract_AndOnlyPrivateMessagesAndRunningTimers) {
  FakeDialogView view;
  RecordingLogic logic;
  view.Attach(logic);
  EXPECT_EQ(view.InitDialog(), FALSE);
  // A click is recorded as command 10 with code 0. A double click on list 11 raises the selection
  // change, the click and then -3; the click on list 12 raises the first two only.
  view.Control(10).UserClick();
  view.ListView(11).InsertItem(0, "a");
  view.ListView(11).UserDoubleClickItem(0);
  EXPECT_EQ(view.lastNotifyResult(), std::optional<LRESULT>(0));
  view.ListView(12).InsertItem(0, "b");
  view.ListView(12).UserClickItem(0);
  EXPECT_EQ(view.lastNotifyResult(), std::nullopt);  // left unhandled
  // 0x0400 + 7 reaches the logic as private message 1031 with wParam 3, while 0x0113 is not
  // forwarded and leaves no entry.
  view.Post(0x0400 + 7, 3, 0);
  view.Post(0x0113, 9, 0);  // WM_TIMER is no private message
  view.PumpPosted();
  view.SetTimer(5, 100);
  // FireTimer returns true and reaches the logic only while timer 5 runs; after KillTimer it
  // returns false and adds nothing.
  EXPECT_TRUE(view.FireTimer(5));
  view.KillTimer(5);
  EXPECT_FALSE(view.FireTimer(5));
  view.Destroy();
  EXPECT_EQ(logic.heard, (std::vector<std::string>{"init", "command 10,0", "notify 11,-101", "notify 11,-2", "notify 11,-3",
                                                   "notify 12,-101", "notify 12,-2", "private 1031,3", "timer 5",
                                                   "destroy"}));
}

}  // namespace
}  // namespace vantry
