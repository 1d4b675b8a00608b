// The Win32 dialog view and controls on a real dialog under Wine: list views
// (sorted and not, single selection, item data, sub-item texts), combo boxes,
// a check box, an edit, a missing id, the caption, posting, timers, message
// boxes, ending a modeless and a modal dialog, WM_NOTIFY reaching the
// dialog through DialogBase, and the generic dialog forwarding every handler
// of the dialog contract to its logic, run over an owner that it disables.
#include <windows.h>
#include <commctrl.h>

#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "e2e/dialogs/probe_ids.h"
#include "e2e/support/checks.h"
#include "e2e/support/message_pump.h"
#include "platform/dialog_base_win32.h"
#include "platform/dialog_controls.h"
#include "platform/dialog_view_win32.h"
#include "platform/dialog_window_win32.h"

namespace {

// Private message the probe dialog records by wParam, so the order in which entries arrive shows
// that posts queue in order and wait for the pump.
constexpr UINT kProbeMessage = WM_APP + 1;
// Private message whose lParam becomes the dialog's end result through view.End, so a check can
// end a dialog from inside its own loop, as CheckModelessEnd does with 42 and CheckModalEnd with
// 7.
constexpr UINT kEndMessage = WM_APP + 2;
// An id with no child in the dialog; CheckMissingId expects every wrapper made for it to do
// nothing and to answer empty, -1 or false.
constexpr int kMissingId = 999;

// Dialog of the probe resource that records what DialogBase hands to its handlers, so a check can
// drive a control through view and then read notifies, commands, probes or timerTicks; checks
// clear the vector they read before acting.
class ProbeDialog : public vantry::DialogBase {
 public:
  // view is built on *this, so its controls act on this dialog's window; once the dialog has
  // ended, CheckModalEnd expects the view to reach nothing.
  explicit ProbeDialog(HINSTANCE instance) : vantry::DialogBase(instance, IDD_PROBE), view(*this) {}

  vantry::Win32DialogView view;
  std::vector<std::pair<int, int>> notifies;  // control id, code
  std::vector<std::pair<int, int>> commands;  // control id, code
  std::vector<WPARAM> probes;                 // kProbeMessage's wParam, in arrival order
  // WM_TIMER ids in arrival order, cleared by a check before it sets a timer.
  std::vector<UINT_PTR> timerTicks;
  // Runs inside WM_INITDIALOG, and on a WM_TIMER, when set.
  std::function<void()> onInit;
  std::function<void(UINT_PTR)> onTimer;

 protected:
  // onInit runs before TRUE is returned, so CheckModalEnd can post kEndMessage while the dialog is
  // still starting.
  BOOL OnInitDialog() override {
    if (onInit) onInit();
    return TRUE;
  }
  void OnCommand(int id, int code, HWND) override { commands.emplace_back(id, code); }
  // Records a notification only when the header's idFrom matches id, and reports it handled with
  // result 0; a null or mismatched header returns false.
  bool OnNotify(int id, int code, NMHDR* header, LRESULT* result) override {
    if (header == nullptr || static_cast<int>(header->idFrom) != id) return false;
    notifies.emplace_back(id, code);
    *result = 0;
    return true;
  }
  // Returns true for the two private messages and WM_TIMER, and false for every other message.
  bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT*) override {
    switch (message) {
      case kProbeMessage:
        probes.push_back(wParam);
        return true;
      case kEndMessage:
        view.End(static_cast<int>(lParam));
        return true;
      case WM_TIMER:
        // The tick is recorded before onTimer runs, so ticks that onTimer ignores still count.
        timerTicks.push_back(wParam);
        if (onTimer) onTimer(wParam);
        return true;
      default:
        return false;
    }
  }
};

// Counts entries matching both id and code; for example, two LVN_ITEMCHANGED from one selection
// give 2.
int CountNotifies(const ProbeDialog& dialog, int id, int code) {
  int count = 0;
  for (const auto& [from, what] : dialog.notifies) count += (from == id && what == code) ? 1 : 0;
  return count;
}

void CheckSortedSingleSelectionList(ProbeDialog& dialog) {
  vantry::IListView& list = dialog.view.ListView(IDC_SORTED_LIST);
  E2E_CHECK(list.InsertColumn(0, "Name", 100) == 0);
  E2E_CHECK(list.InsertColumn(1, "Size", 80) == 1);
  list.SetExtendedStyle(vantry::kLvsExGridLines | vantry::kLvsExFullRowSelect);
  const DWORD style = list.GetExtendedStyle();
  // Only the two bits that were set are compared, so other extended style bits do not matter.
  E2E_CHECK_THAT((style & (vantry::kLvsExGridLines | vantry::kLvsExFullRowSelect)) ==
                     (vantry::kLvsExGridLines | vantry::kLvsExFullRowSelect),
                 "extended style 0x%lx", static_cast<unsigned long>(style));

  // The sorted list puts each item at its place and says where.
  E2E_CHECK(list.InsertItem(0, "b") == 0);
  // In a sorted list the requested index is ignored: 'a' sorts before 'b', so asking for 5 yields
  // 0, and 'c' asked at 0 lands after both at 2.
  const int a = list.InsertItem(5, "a");
  E2E_CHECK_THAT(a == 0, "'a' landed at %d", a);
  const int c = list.InsertItem(0, "c");
  E2E_CHECK_THAT(c == 2, "'c' landed at %d", c);
  E2E_CHECK(list.GetItemCount() == 3);
  // a holds the index the insert returned (0), so the sub-item text goes to the row that holds
  // 'a'.
  E2E_CHECK(list.SetItemText(a, 1, "1 KB"));
  E2E_CHECK(list.GetItemText(0, 0) == "a");
  E2E_CHECK(list.GetItemText(0, 1) == "1 KB");
  E2E_CHECK(list.GetItemText(1, 0) == "b");
  // A sub-item that was never set reads as empty, and so does a row past the end (7 of 3).
  E2E_CHECK(list.GetItemText(1, 1).empty());
  E2E_CHECK(list.GetItemText(7, 0).empty());
  // At 1500 characters, the read-back must return the whole text and not a shortened prefix.
  const std::string longText(1500, 'x');
  E2E_CHECK(list.SetItemText(2, 1, longText));
  E2E_CHECK_THAT(list.GetItemText(2, 1) == longText, "a long sub-item text came back with %zu bytes",
                 list.GetItemText(2, 1).size());
  // Runs only under that ANSI code page, where the byte string must come back unchanged.
  if (::GetACP() == 932) {
    const std::string japanese = "\x90\x56\x82\xb5\x82\xa2\x90\xdd\x92\xe8";  // 新しい設定
    E2E_CHECK(list.SetItemText(1, 1, japanese));
    E2E_CHECK(list.GetItemText(1, 1) == japanese);
  }

  // The data stays with row 1 ('b'); a row never given data reads 0, and so does row 42, which is
  // out of range.
  E2E_CHECK(list.SetItemData(1, 0x1234));
  E2E_CHECK(list.GetItemData(1) == 0x1234);
  E2E_CHECK(list.GetItemData(0) == 0);
  E2E_CHECK(list.GetItemData(42) == 0);

  // Selecting raises LVN_ITEMCHANGED through WM_NOTIFY at once; in a
  // single-selection list the item selected before is deselected.
  dialog.notifies.clear();
  // With nothing selected, the search from the start yields -1.
  E2E_CHECK(list.GetNextSelected() == -1);
  E2E_CHECK(list.SetSelected(0, true));
  E2E_CHECK_THAT(CountNotifies(dialog, IDC_SORTED_LIST, vantry::kLvnItemChanged) >= 1,
                 "%zu notifications after selecting", dialog.notifies.size());
  E2E_CHECK(list.GetNextSelected() == 0);
  // Selecting row 2 must deselect row 0 in this single-selection list, so 2 is the first selected
  // and nothing follows it.
  E2E_CHECK(list.SetSelected(2, true));
  E2E_CHECK_THAT(list.GetNextSelected() == 2, "selected: %d", list.GetNextSelected());
  E2E_CHECK(list.GetNextSelected(2) == -1);
  E2E_CHECK(list.SetSelected(2, false));
  E2E_CHECK(list.GetNextSelected() == -1);
  E2E_CHECK(list.EnsureVisible(2, false));

  // Deleting row 0 ('a') moves 'b' up to 0, and its item data 0x1234 moves with it.
  E2E_CHECK(list.DeleteItem(0));
  E2E_CHECK(list.GetItemCount() == 2);
  E2E_CHECK(list.GetItemText(0, 0) == "b");
  E2E_CHECK(list.GetItemData(0) == 0x1234);
  // Index 9 is past the two remaining rows, so the delete fails.
  E2E_CHECK(!list.DeleteItem(9));
  E2E_CHECK(list.DeleteAllItems());
  E2E_CHECK(list.GetItemCount() == 0);
}

// Unsorted list that allows several selections: each insert lands where asked, so 'c' at 0 pushes
// 'b' and 'a' down to rows 1 and 2.
void CheckUnsortedMultiSelectionList(ProbeDialog& dialog) {
  vantry::IListView& list = dialog.view.ListView(IDC_PLAIN_LIST);
  E2E_CHECK(list.InsertColumn(0, "Name", 100) == 0);
  E2E_CHECK(list.InsertItem(0, "b") == 0);
  E2E_CHECK(list.InsertItem(1, "a") == 1);
  E2E_CHECK(list.InsertItem(0, "c") == 0);
  E2E_CHECK(list.GetItemText(0, 0) == "c" && list.GetItemText(2, 0) == "a");
  E2E_CHECK(list.SetSelected(0, true) && list.SetSelected(2, true));
  E2E_CHECK(list.GetNextSelected() == 0);
  // The search after row 0 skips row 1 and finds row 2, so both selections hold at once.
  E2E_CHECK(list.GetNextSelected(0) == 2);
}

void CheckComboBoxes(ProbeDialog& dialog) {
  vantry::IComboBox& combo = dialog.view.ComboBox(IDC_COMBO);
  E2E_CHECK(combo.GetCount() == 0);
  E2E_CHECK(combo.GetCurSel() == -1);
  E2E_CHECK(combo.AddString("One") == 0);
  E2E_CHECK(combo.AddString("Two") == 1);
  E2E_CHECK(combo.AddString("three") == 2);
  E2E_CHECK(combo.GetCount() == 3);
  // The exact search ignores case ('TWO' finds 'Two') but not length ('Tw' finds nothing).
  E2E_CHECK(combo.FindStringExact("TWO") == 1);
  E2E_CHECK(combo.FindStringExact("Tw") == -1);
  // The search starts after index 0, reaches the end and wraps around, so 'One' at 0 is still
  // found.
  E2E_CHECK_THAT(combo.FindStringExact("One", 0) == 0, "searching after 0 wraps around: %d",
                 combo.FindStringExact("One", 0));
  // Cleared so the scan at the end sees only commands raised by the selections made below.
  dialog.commands.clear();
  E2E_CHECK(combo.SetCurSel(1));
  E2E_CHECK(combo.GetCurSel() == 1);
  E2E_CHECK_THAT(combo.GetText() == "Two", "edit field '%s'", combo.GetText().c_str());
  // -1 clears the selection and counts as success; 7 is past the three items, so that call fails.
  E2E_CHECK(combo.SetCurSel(-1));
  E2E_CHECK(combo.GetCurSel() == -1);
  E2E_CHECK(!combo.SetCurSel(7));
  E2E_CHECK(combo.GetLBText(2) == "three");
  E2E_CHECK(combo.GetLBText(9).empty());
  combo.SetText("typed");
  E2E_CHECK(combo.GetText() == "typed");
  E2E_CHECK(combo.DeleteString(0));
  E2E_CHECK(combo.GetCount() == 2 && combo.GetLBText(0) == "Two");
  E2E_CHECK(!combo.DeleteString(5));
  combo.ResetContent();
  E2E_CHECK(combo.GetCount() == 0);

  // A drop-down list has no edit field, yet GetText still returns the selected item's text.
  vantry::IComboBox& dropList = dialog.view.ComboBox(IDC_DROPLIST);
  E2E_CHECK(dropList.AddString("first") == 0 && dropList.AddString("second") == 1);
  E2E_CHECK(dropList.SetCurSel(1));
  E2E_CHECK_THAT(dropList.GetText() == "second", "drop-down list text '%s'", dropList.GetText().c_str());
  // Pumping delivers anything posted before the commands are scanned; a selection made by the
  // program must raise no CBN_SELCHANGE.
  e2e::PumpPendingMessages();
  bool selChange = false;
  for (const auto& [id, code] : dialog.commands) selChange |= code == vantry::kCbnSelChange;
  E2E_CHECK_THAT(!selChange, "the program's own selection raised CBN_SELCHANGE");
}

void CheckPlainControls(ProbeDialog& dialog) {
  vantry::ICheckBox& check = dialog.view.CheckBox(IDC_CHECK);
  dialog.commands.clear();
  E2E_CHECK(!check.IsChecked());
  check.SetChecked(true);
  E2E_CHECK(check.IsChecked());
  check.SetChecked(false);
  E2E_CHECK(!check.IsChecked());
  // Setting the check from code must produce no WM_COMMAND, including any that arrive only after
  // the pump runs.
  e2e::PumpPendingMessages();
  E2E_CHECK_THAT(dialog.commands.empty(), "setting the check raised %zu commands", dialog.commands.size());

  vantry::IControl& edit = dialog.view.Control(IDC_EDIT);
  edit.SetText("hello");
  E2E_CHECK(edit.GetText() == "hello");
  E2E_CHECK(edit.IsEnabled());
  edit.Enable(false);
  E2E_CHECK(!edit.IsEnabled());
  edit.Enable(true);
  E2E_CHECK(edit.IsVisible());
  edit.Show(false);
  E2E_CHECK(!edit.IsVisible());
  edit.Show(true);
  edit.SetFocus();
  // The focus is compared with the child looked up by id, which shows the wrapper acts on the real
  // edit window.
  E2E_CHECK(::GetFocus() == ::GetDlgItem(dialog.hwnd(), IDC_EDIT));

  // The same child asked for as a plain control and as a list view.
  vantry::IControl& listAsControl = dialog.view.Control(IDC_PLAIN_LIST);
  listAsControl.Enable(false);
  // Disabling the child through one wrapper shows through the other, so both wrappers act on the
  // same window.
  E2E_CHECK(!dialog.view.ListView(IDC_PLAIN_LIST).IsEnabled());
  listAsControl.Enable(true);

  dialog.view.SetCaption("Probe caption");
  E2E_CHECK(dialog.view.GetCaption() == "Probe caption");
  E2E_CHECK(dialog.view.Window() == dialog.hwnd());
}

void CheckMissingId(ProbeDialog& dialog) {
  vantry::IControl& control = dialog.view.Control(kMissingId);
  // The writes come first, so the reads below show that nothing was stored.
  control.SetText("x");
  control.Enable(true);
  E2E_CHECK(control.GetText().empty());
  E2E_CHECK(!control.IsEnabled() && !control.IsVisible());
  vantry::IListView& list = dialog.view.ListView(kMissingId);
  E2E_CHECK(list.InsertItem(0, "x") == -1 && list.InsertColumn(0, "x", 10) == -1);
  E2E_CHECK(list.GetItemCount() == 0 && list.GetNextSelected() == -1 && list.GetItemText(0, 0).empty());
  vantry::IComboBox& combo = dialog.view.ComboBox(kMissingId);
  E2E_CHECK(combo.AddString("x") == -1);
  E2E_CHECK(combo.GetCurSel() == -1 && combo.GetCount() == 0 && combo.FindStringExact("x") == -1);
  E2E_CHECK(!dialog.view.CheckBox(kMissingId).IsChecked());
}

void CheckPostsTimersAndMessageBox(ProbeDialog& dialog) {
  dialog.probes.clear();
  E2E_CHECK(dialog.view.Post(kProbeMessage, 1, 0));
  E2E_CHECK(dialog.view.Post(kProbeMessage, 2, 0));
  // Post only queues: nothing arrives until the pump runs, and then both messages arrive in the
  // order posted.
  E2E_CHECK(dialog.probes.empty());
  e2e::PumpPendingMessages();
  E2E_CHECK_THAT(dialog.probes == (std::vector<WPARAM>{1, 2}), "%zu posts arrived", dialog.probes.size());

  dialog.timerTicks.clear();
  E2E_CHECK(dialog.view.SetTimer(7, 10));
  // Waits up to 2000 ms for two ticks of the 10 ms timer.
  E2E_CHECK(e2e::PumpUntil([&] { return dialog.timerTicks.size() >= 2; }, 2000));
  dialog.view.KillTimer(7);
  // Ticks already queued when KillTimer ran are drained first, so the 100 ms that follow must add
  // none.
  e2e::PumpPendingMessages();
  const std::size_t ticks = dialog.timerTicks.size();
  e2e::PumpFor(100);
  E2E_CHECK_THAT(dialog.timerTicks.size() == ticks, "%zu ticks after KillTimer", dialog.timerTicks.size() - ticks);

  // The message box runs its own loop; a timer of the dialog answers it.
  dialog.onTimer = [&](UINT_PTR id) {
    // Only timer 9 answers; the box is found by its class and caption, and if it is not up yet the
    // timer stays set and tries again on the next tick.
    if (id != 9) return;
    HWND box = ::FindWindowA("#32770", "Probe question");
    if (box == nullptr) return;
    // The timer is killed before answering, so a later tick cannot post a second IDNO.
    dialog.view.KillTimer(9);
    ::PostMessageA(box, WM_COMMAND, IDNO, 0);
  };
  // ShowMessage blocks in its own loop, which still delivers this dialog's WM_TIMER, and the
  // handler then answers No.
  E2E_CHECK(dialog.view.SetTimer(9, 50));
  const int answer = dialog.view.ShowMessage("Keep it?", "Probe question", MB_YESNO | MB_ICONWARNING);
  E2E_CHECK_THAT(answer == IDNO, "the message box returned %d", answer);
  // Cleared because the lambda captures dialog by reference and later timers must not call it.
  dialog.onTimer = nullptr;
}

void CheckModelessEnd(ProbeDialog& dialog) {
  E2E_CHECK(dialog.view.Post(kEndMessage, 0, 42));
  // The loop handles the kEndMessage posted before it started and returns that message's lParam,
  // 42.
  const int result = dialog.RunModalLoop();
  E2E_CHECK_THAT(result == 42, "the modeless loop ended with %d", result);
}

void CheckModalEnd(HINSTANCE instance) {
  // A separate modal instance: onInit posts kEndMessage from WM_INITDIALOG, so DoModal returns 7
  // and leaves hwnd() null.
  ProbeDialog modal(instance);
  modal.onInit = [&] { modal.view.Post(kEndMessage, 0, 7); };
  const INT_PTR result = modal.DoModal(nullptr);
  E2E_CHECK_THAT(result == 7, "the modal dialog ended with %lld", static_cast<long long>(result));
  E2E_CHECK(modal.hwnd() == nullptr);
  // Without its window the view reaches nothing.
  E2E_CHECK(!modal.view.Post(kProbeMessage, 0, 0));
  E2E_CHECK(modal.view.ListView(IDC_SORTED_LIST).GetItemCount() == 0);
}

// Logic as the dialogs write it: made with its view, told everything through
// the contract's handlers. It notes what arrived, and what it saw of its
// window and its owner while running.
class ProbeLogic final : public vantry::IDialogLogic {
 public:
  // Only a reference to the caller's vector is kept, so the log must outlive the logic.
  ProbeLogic(vantry::IDialogView& view, std::vector<std::string>* log) : view_(view), log_(*log) {}

  HWND owner = nullptr;
  // Starts true, so the check fails if OnInitDialog never runs to record the owner's state.
  bool ownerEnabledWhileOpen = true;

 private:
  BOOL OnInitDialog() override {
    log_.push_back("init");
    // The owner is read while the dialog is open, so the test can see whether it was disabled
    // during the run.
    owner = ::GetWindow(view_.Window(), GW_OWNER);
    ownerEnabledWhileOpen = ::IsWindowEnabled(owner) != FALSE;
    // Starts the chain: private message 5, then timer 3, whose handler raises the notification and
    // the OK click, giving init, private 5, timer 3, notify, command.
    view_.Post(kProbeMessage, 5, 0);
    view_.SetTimer(3, 10);
    return TRUE;
  }
  void OnCommand(int id, int code) override {
    log_.push_back("command " + std::to_string(id) + "," + std::to_string(code));
    // OK ends the dialog with 11, the result the check expects.
    if (id == IDOK) view_.End(11);
  }
  bool OnNotify(int id, int code, LRESULT* result) override {
    if (id != IDC_PLAIN_LIST || code != vantry::kLvnItemChanged) return false;
    log_.push_back("notify");
    *result = 0;
    return true;
  }
  void OnTimer(UINT_PTR id) override {
    // The timer is killed first, so it fires once and the log holds a single 'timer 3'.
    view_.KillTimer(id);
    log_.push_back("timer " + std::to_string(id));
    // Raises LVN_ITEMCHANGED, then asks to end through a click of OK.
    vantry::IListView& list = view_.ListView(IDC_PLAIN_LIST);
    list.InsertColumn(0, "c", 50);
    // The index InsertItem returns feeds SetSelected, whose LVN_ITEMCHANGED reaches OnNotify
    // before the OK click posted next.
    list.SetSelected(list.InsertItem(0, "row"), true);
    ::PostMessageA(view_.Window(), WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  }
  bool OnPrivateMessage(UINT message, WPARAM wParam, LPARAM) override {
    if (message != kProbeMessage) return false;
    log_.push_back("private " + std::to_string(wParam));
    return true;
  }

  vantry::IDialogView& view_;
  std::vector<std::string>& log_;
};

// Runs the generic dialog modally over the probe dialog, then checks the order of handler calls,
// who owned it, and that its owner was disabled during the run and enabled afterwards.
void CheckGenericDialogForwardsTheContract(ProbeDialog& owner, HINSTANCE instance) {
  std::vector<std::string> log;
  vantry::DialogWindow<ProbeLogic> dialog(instance, IDD_PROBE, &log);
  const INT_PTR result = dialog.DoModal(owner.hwnd());
  E2E_CHECK_THAT(result == 11, "the generic dialog ended with %lld", static_cast<long long>(result));
  // The list may notify more than once for one selection: repeats count once.
  std::vector<std::string> told;
  std::string seen;
  for (const std::string& entry : log) {
    // Only consecutive repeats collapse; for example, [init][notify][notify] gives init, notify,
    // while seen keeps every entry for the failure message.
    if (told.empty() || told.back() != entry) told.push_back(entry);
    seen += "[" + entry + "]";
  }
  // 'command 1,0' is IDOK (1) with BN_CLICKED (0), as posted by OnTimer.
  const std::vector<std::string> expected = {"init", "private 5", "timer 3", "notify", "command 1,0"};
  E2E_CHECK_THAT(told == expected, "the logic was told %s", seen.c_str());
  E2E_CHECK_THAT(dialog.logic().owner == owner.hwnd(), "the dialog was owned by the window it was run over");
  E2E_CHECK_THAT(!dialog.logic().ownerEnabledWhileOpen, "its owner was disabled while it ran");
  E2E_CHECK_THAT(::IsWindowEnabled(owner.hwnd()), "its owner is enabled again");
}

}  // namespace

int main() {
  // ICC_WIN95_CLASSES registers the list view class before any dialog that uses one is created.
  INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_WIN95_CLASSES};
  ::InitCommonControlsEx(&controls);
  HINSTANCE instance = ::GetModuleHandleA(nullptr);

  ProbeDialog dialog(instance);
  // One modeless dialog serves every check in this order; the generic dialog runs over it while it
  // exists, and CheckModelessEnd comes last because it ends the loop before the window is
  // destroyed.
  if (E2E_CHECK(dialog.Create(nullptr))) {
    e2e::PumpPendingMessages();
    CheckSortedSingleSelectionList(dialog);
    CheckUnsortedMultiSelectionList(dialog);
    CheckComboBoxes(dialog);
    CheckPlainControls(dialog);
    CheckMissingId(dialog);
    CheckPostsTimersAndMessageBox(dialog);
    CheckGenericDialogForwardsTheContract(dialog, instance);
    CheckModelessEnd(dialog);
    dialog.DestroyWindow();
  }
  // Runs after the modeless dialog is gone, and also when Create failed.
  CheckModalEnd(instance);
  return e2e::ExitCode("dialog_controls_e2e");
}
