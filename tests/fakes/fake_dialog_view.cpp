/*
 * Implements the in-memory controls and dialog. Each control keeps its own state and reports user
 * actions through its owning FakeDialogView, which passes the WM_COMMAND and WM_NOTIFY codes to
 * whatever handlers are wired, usually by Attach to an IDialogLogic. Controls are created by id on
 * first lookup and stay in the view's map, so a later lookup must ask for a kind the stored
 * control is. The list view can place items by a comparison that follows the sorted list view's
 * word order, and the combo box follows the order in which selection, notification and edit text
 * change. Posted messages, timers and message boxes are only recorded until a test pumps, fires or
 * answers them.
 */
#include "tests/fakes/fake_dialog_view.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <stdexcept>

namespace vantry {

namespace {

// Compares byte by byte after tolower, and returns -1, 0 or 1; a text that is a prefix of the
// other sorts first. The cast to unsigned char keeps bytes above 0x7F from reaching tolower as
// negative values. FindStringExact uses only the zero result, so "Foo" and "fOO" match.
int CompareIgnoringCase(const std::string& a, const std::string& b) {
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    const int ca = std::tolower(static_cast<unsigned char>(a[i]));
    const int cb = std::tolower(static_cast<unsigned char>(b[i]));
    if (ca != cb) return ca < cb ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

// The order in which comctl32's sorted list view places item texts, for the
// ASCII texts the dialogs put there: Wine compares them with lstrcmpW, a
// word sort (measured under Wine 8 with every printable character):
// - apostrophe and hyphen count only when the texts are otherwise equal;
// - then symbols, in the order below, before digits before letters;
// - letters compare ignoring case first; among texts equal so, lower case
//   comes first.
// Bytes outside ASCII (Shift_JIS) follow, by their value.
constexpr char kSymbolOrder[] = " !\"#$%&()*,./:;?@[]^_`{|}~\\+<=>";

// These characters are dropped for the first passes of CompareAsListView, so they decide order
// only through the final raw comparison.
bool IsIgnorable(char c) { return c == '\'' || c == '-'; }

// Symbols weigh their position in kSymbolOrder (all below 100), digits 100 to 109, ASCII letters
// 200 to 225 whatever their case, and any other byte 300 plus its value, so bytes above 0x7F sort
// last. The c != 0 test is needed because strchr finds the terminator when it searches for NUL.
// For example 'b' and 'B' both weigh 201, which leaves case to a later pass.
int PrimaryWeight(unsigned char c) {
  if (const char* at = std::strchr(kSymbolOrder, c); at != nullptr && c != 0) return static_cast<int>(at - kSymbolOrder);
  if (c >= '0' && c <= '9') return 100 + (c - '0');
  if (std::isalpha(c) && c < 0x80) return 200 + (std::tolower(c) - 'a');
  return 300 + c;
}

// Turns any difference into -1, 0 or 1; for example Sign(201 - 205) is -1.
int Sign(int value) { return (value > 0) - (value < 0); }

// Works in passes, and each pass decides only when the ones before it left the texts equal. The
// passes are: weights of the texts with apostrophes and hyphens removed, then the lengths of those
// texts, then case, where lower case wins at the first differing position, then the original
// lengths, and last plain byte order. For example "ab" sorts before "aB" by the case pass. "co-op"
// and "coop" tie through the case pass, and the longer "co-op" then sorts after.
int CompareAsListView(const std::string& a, const std::string& b) {
  std::string pa, pb;
  for (char c : a) if (!IsIgnorable(c)) pa += c;
  for (char c : b) if (!IsIgnorable(c)) pb += c;
  const std::size_t n = std::min(pa.size(), pb.size());
  for (std::size_t i = 0; i < n; ++i) {
    const int wa = PrimaryWeight(static_cast<unsigned char>(pa[i]));
    const int wb = PrimaryWeight(static_cast<unsigned char>(pb[i]));
    if (wa != wb) return Sign(wa - wb);
  }
  if (pa.size() != pb.size()) return pa.size() < pb.size() ? -1 : 1;
  // The stripped texts are now known to be of equal length n, so case can be compared position by
  // position.
  for (std::size_t i = 0; i < n; ++i) {
    const bool lowerA = std::islower(static_cast<unsigned char>(pa[i])) != 0;
    const bool lowerB = std::islower(static_cast<unsigned char>(pb[i])) != 0;
    if (lowerA != lowerB) return lowerA ? -1 : 1;
  }
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  // Only texts that differ just in where their ignorable characters sit get this far, for example
  // "a-b" and "ab-"; byte order then decides.
  return Sign(a.compare(b));
}

}  // namespace

// --- FakeControl ----------------------------------------------------------------

void FakeControl::SetFocus() { view_.SetFocusedControl(id_); }

// A hidden control takes no click either, just like a disabled one.
bool FakeControl::UserClick() {
  if (!enabled_ || !visible_) return false;
  view_.RaiseCommand(id_, kBnClicked);
  return true;
}

// The state flips before BN_CLICKED is raised, so a handler that reads IsChecked sees the new
// state. A disabled or hidden box keeps its state.
bool FakeCheckBox::UserToggle() {
  if (!enabled_ || !visible_) return false;
  checked_ = !checked_;
  view_.RaiseCommand(id_, kBnClicked);
  return true;
}

// --- FakeListView ---------------------------------------------------------------

int FakeListView::InsertColumn(int index, const std::string& heading, int width) {
  // A negative index fails with -1. An index past the end appends: index 9 with 2 columns inserts
  // at 2 and returns 2.
  if (index < 0) return -1;
  const int at = std::min(index, static_cast<int>(columns_.size()));
  columns_.insert(columns_.begin() + at, Column{heading, width});
  return at;
}

// A negative index always fails. Without sortAscending the item goes at the index, clamped to the
// end. With it the index is ignored, and a linear scan over the column-0 texts finds the place.
// Example: with "a", "b", "b", inserting "b" lands at 1, ahead of both equal items. The caller
// must use the returned position for SetItemText and SetItemData.
int FakeListView::InsertItem(int index, const std::string& text) {
  if (index < 0) return -1;
  int at = std::min(index, GetItemCount());
  if (sortAscending) {
    // Before the first item that does not sort lower, as comctl32 places it:
    // among items that sort equal the newest comes first.
    at = 0;
    while (at < GetItemCount() && CompareAsListView(rows_[at].texts[0], text) < 0) ++at;
  }
  Row row;
  row.texts.push_back(text);
  rows_.insert(rows_.begin() + at, std::move(row));
  return at;
}

bool FakeListView::SetItemText(int item, int subItem, const std::string& text) {
  if (!ValidItem(item) || subItem < 0) return false;
  auto& texts = rows_[item].texts;
  // Missing sub-items up to the one being set are created as empty strings, so setting column 3 of
  // a row with one text gives that row four texts.
  if (static_cast<size_t>(subItem) >= texts.size()) texts.resize(subItem + 1);
  texts[subItem] = text;
  // Sorting happens on insertion only; changing column 0 later does not move the item.
  return true;
}

std::string FakeListView::GetItemText(int item, int subItem) const {
  if (!ValidItem(item) || subItem < 0) return {};
  const auto& texts = rows_[item].texts;
  // A column that was never set reads as empty, the same as an invalid item does.
  return static_cast<size_t>(subItem) < texts.size() ? texts[subItem] : std::string();
}

bool FakeListView::SetItemData(int item, LPARAM data) {
  if (!ValidItem(item)) return false;
  rows_[item].data = data;
  return true;
}

// An invalid item reads as 0, the same as an item whose data was never set.
LPARAM FakeListView::GetItemData(int item) const { return ValidItem(item) ? rows_[item].data : 0; }

bool FakeListView::DeleteItem(int item) {
  if (!ValidItem(item)) return false;
  // Every later item moves up by one, so indexes held elsewhere shift. Selection moves with its
  // row, and no notification is raised.
  rows_.erase(rows_.begin() + item);
  return true;
}

bool FakeListView::DeleteAllItems() {
  rows_.clear();
  return true;
}

// The search starts after start, so the default -1 begins at item 0, and any start below -1 is
// clamped to 0 as well. Returns -1 when no later item is selected.
int FakeListView::GetNextSelected(int start) const {
  for (int i = std::max(start + 1, 0); i < GetItemCount(); ++i) {
    if (rows_[i].selected) return i;
  }
  return -1;
}

// LVN_ITEMCHANGED is raised only when the state actually changes, so selecting an item that is
// already selected raises nothing. Callers must pass a valid item.
void FakeListView::ChangeSelection(int item, bool selected) {
  if (rows_[item].selected == selected) return;
  rows_[item].selected = selected;
  view_.RaiseNotify(id_, kLvnItemChanged);
}

// In a single-selection list, selecting an item first deselects every other item, and each of
// those raises its own notification before the chosen item's. Deselecting never touches the other
// items.
bool FakeListView::SetSelected(int item, bool selected) {
  if (!ValidItem(item)) return false;
  if (selected && singleSelection) {
    for (int i = 0; i < GetItemCount(); ++i) {
      if (i != item) ChangeSelection(i, false);
    }
  }
  ChangeSelection(item, selected);
  return true;
}

// Only records the request; the partial flag is ignored.
bool FakeListView::EnsureVisible(int item, bool) {
  if (!ValidItem(item)) return false;
  ensuredVisible_.push_back(item);
  return true;
}

std::vector<std::string> FakeListView::ColumnTexts(int subItem) const {
  std::vector<std::string> texts;
  for (int i = 0; i < GetItemCount(); ++i) texts.push_back(GetItemText(i, subItem));
  return texts;
}

std::vector<int> FakeListView::SelectedItems() const {
  std::vector<int> items;
  for (int i = 0; i < GetItemCount(); ++i) {
    if (rows_[i].selected) items.push_back(i);
  }
  return items;
}

// Unlike SetSelected, an invalid item here is a test error and throws. Deselections come first,
// then the selection, then focus, then NM_CLICK, so an NM_CLICK handler sees the final selection.
void FakeListView::UserClickItem(int item) {
  if (!ValidItem(item)) throw std::logic_error("click on a list item that does not exist");
  // A plain click leaves only the clicked item selected, in either kind of list.
  for (int i = 0; i < GetItemCount(); ++i) {
    if (i != item) ChangeSelection(i, false);
  }
  ChangeSelection(item, true);
  SetFocus();
  view_.RaiseNotify(id_, kNmClick);
}

// The full single click, with all its notifications, comes before NM_DBLCLK.
void FakeListView::UserDoubleClickItem(int item) {
  UserClickItem(item);
  view_.RaiseNotify(id_, kNmDblClk);
}

// LVN_KEYDOWN is raised even for an empty list. The move starts from the first selected item; with
// none selected it goes to item 0 whatever the step. With 5 items and item 3 selected, a step of
// +4 clamps to 4 and a step of -10 clamps to 0. Afterwards only the target is selected.
void FakeListView::UserArrowKey(int step) {
  view_.RaiseNotify(id_, kLvnKeyDown);
  if (GetItemCount() == 0) return;
  const int from = GetNextSelected();
  const int to = std::clamp(from < 0 ? 0 : from + step, 0, GetItemCount() - 1);
  for (int i = 0; i < GetItemCount(); ++i) {
    if (i != to) ChangeSelection(i, false);
  }
  ChangeSelection(to, true);
}

// --- FakeComboBox ---------------------------------------------------------------

std::string FakeComboBox::GetText() const {
  // A drop-down list's text is the selected entry, or empty when nothing is selected; text_ plays
  // no part.
  if (dropDownList) return curSel_ >= 0 ? entries_[curSel_] : std::string();
  return text_;
}

void FakeComboBox::SetText(const std::string& text) {
  // A drop-down list has no edit field to take the text.
  if (!dropDownList) text_ = text;
}

// Appends without sorting and returns the new entry's index.
int FakeComboBox::AddString(const std::string& text) {
  entries_.push_back(text);
  return GetCount() - 1;
}

// Keeps curSel_ on the same entry: deleting the selected entry clears the selection, and deleting
// an earlier one shifts it down. For example, with entry 3 selected, deleting 1 leaves 2 selected.
// The edit text is left unchanged.
bool FakeComboBox::DeleteString(int index) {
  if (index < 0 || index >= GetCount()) return false;
  entries_.erase(entries_.begin() + index);
  if (curSel_ == index) {
    curSel_ = -1;
  } else if (curSel_ > index) {
    --curSel_;
  }
  return true;
}

void FakeComboBox::ResetContent() {
  entries_.clear();
  curSel_ = -1;
  text_.clear();
}

// An index out of range still changes state, yet returns false.
bool FakeComboBox::SetCurSel(int index) {
  if (index < 0 || index >= GetCount()) {
    // -1 (or any index outside the list) removes the selection and clears the edit field.
    curSel_ = -1;
    text_.clear();
    return false;
  }
  curSel_ = index;
  text_ = entries_[index];
  return true;
}

std::string FakeComboBox::GetLBText(int index) const {
  return index >= 0 && index < GetCount() ? entries_[index] : std::string();
}

// The search starts after start and wraps round, so each entry is tried once and the one at start
// comes last. A start of -1, or any start out of range, searches from 0. With entries "a", "B",
// "b" and start 1, searching for "b" finds 2 before it wraps.
int FakeComboBox::FindStringExact(const std::string& text, int start) const {
  const int n = GetCount();
  if (n == 0) return -1;
  const int first = (start < 0 || start >= n) ? 0 : start + 1;
  for (int k = 0; k < n; ++k) {
    const int i = (first + k) % n;
    if (CompareIgnoringCase(entries_[i], text) == 0) return i;
  }
  return -1;
}

void FakeComboBox::UserSelect(int index) {
  if (index < 0 || index >= GetCount()) throw std::logic_error("choice of a combo entry that does not exist");
  // The list's selection changes first; the edit field takes the entry's text
  // only after CBN_SELCHANGE has been handled.
  curSel_ = index;
  view_.RaiseCommand(id_, kCbnSelChange);
  // The handler may have cleared, deleted or reselected entries, so the text is taken from
  // whatever selection is current. If none is valid, the text is left as the handler left it.
  if (curSel_ >= 0 && curSel_ < GetCount()) text_ = entries_[curSel_];
}

// The selection is cleared before the notifications, so handlers see GetCurSel() return -1.
void FakeComboBox::UserType(const std::string& text) {
  if (dropDownList) throw std::logic_error("typing into a drop-down list");
  text_ = text;
  curSel_ = -1;
  view_.RaiseCommand(id_, kCbnEditUpdate);
  view_.RaiseCommand(id_, kCbnEditChange);
}

// --- FakeDialogView -------------------------------------------------------------

FakeDialogView::FakeDialogView() = default;
FakeDialogView::~FakeDialogView() = default;

// Creates the control of the requested kind on the first use of an id. dynamic_cast then checks
// the stored kind. So an id first used as a check box can still be fetched as a plain control, but
// an id first used as a plain control throws when asked for as a list view. The map owns each
// control through a unique_ptr, and insertions do not move the controls, so references stay valid.
template <typename T>
T& FakeDialogView::Get(int id) {
  auto it = controls_.find(id);
  if (it == controls_.end()) {
    it = controls_.emplace(id, std::make_unique<T>(*this, id)).first;
  }
  auto* control = dynamic_cast<T*>(it->second.get());
  if (control == nullptr) throw std::logic_error("control " + std::to_string(id) + " is of another kind");
  return *control;
}

FakeControl& FakeDialogView::Control(int id) { return Get<FakeControl>(id); }
FakeCheckBox& FakeDialogView::CheckBox(int id) { return Get<FakeCheckBox>(id); }
FakeListView& FakeDialogView::ListView(int id) { return Get<FakeListView>(id); }
FakeComboBox& FakeDialogView::ComboBox(int id) { return Get<FakeComboBox>(id); }

// With postSucceeds false the message is dropped and the call fails. Otherwise the message waits
// in posted_ until PumpPosted.
bool FakeDialogView::Post(UINT message, WPARAM wParam, LPARAM lParam) {
  if (!postSucceeds) return false;
  posted_.push_back(Posted{message, wParam, lParam});
  return true;
}

// Only records the result; the logic keeps receiving calls, and Destroy is a separate step.
void FakeDialogView::End(int result) {
  ended_ = true;
  endResult_ = result;
}

// The box is recorded before it is answered, so answerMessageBox sees it as the last entry of
// messageBoxes().
int FakeDialogView::ShowMessage(const std::string& text, const std::string& caption, UINT type) {
  messageBoxes_.push_back(ShownMessageBox{text, caption, type});
  return answerMessageBox ? answerMessageBox(messageBoxes_.back()) : IDOK;
}

// Setting an id that is already running replaces its period; the call never fails.
bool FakeDialogView::SetTimer(UINT_PTR id, UINT milliseconds) {
  timers_[id] = milliseconds;
  return true;
}

void FakeDialogView::KillTimer(UINT_PTR id) { timers_.erase(id); }

// Each message leaves the queue before its handler runs, so a message posted by a handler goes
// behind the rest. The limit is checked before a message is taken, so 10,000 messages are handled
// and the throw comes at the next. Without onPosted the messages are still drained and counted.
int FakeDialogView::PumpPosted() {
  int handled = 0;
  while (!posted_.empty()) {
    if (handled == 10000) throw std::logic_error("posted messages never stop: a posting loop");
    const Posted message = posted_.front();
    posted_.pop_front();
    ++handled;
    if (onPosted) onPosted(message.message, message.wParam, message.lParam);
  }
  return handled;
}

// Replaces all four handlers, including any the test set. The lambdas hold the logic by reference,
// so the logic must outlive the view's use of them.
void FakeDialogView::Attach(IDialogLogic& logic) {
  attached_ = &logic;
  onCommand = [&logic](int id, int code) { logic.OnCommand(id, code); };
  onNotify = [this, &logic](int id, int code) {
    // Not 0, so that a handler that forgets to set it is seen.
    LRESULT result = -1;
    // lastNotifyResult_ holds a value only when OnNotify reports the notification as handled.
    if (logic.OnNotify(id, code, &result)) {
      lastNotifyResult_ = result;
    } else {
      lastNotifyResult_.reset();
    }
  };
  onPosted = [&logic](UINT message, WPARAM wParam, LPARAM lParam) {
    // Only messages that IsPrivateMessage accepts reach the logic; the rest leave the queue
    // unhandled.
    if (IsPrivateMessage(message)) logic.OnPrivateMessage(message, wParam, lParam);
  };
  onTimer = [&logic](UINT_PTR id) { logic.OnTimer(id); };
}

BOOL FakeDialogView::InitDialog() {
  if (attached_ == nullptr) throw std::logic_error("InitDialog before Attach");
  return attached_->OnInitDialog();
}

void FakeDialogView::Destroy() {
  if (attached_ == nullptr) throw std::logic_error("Destroy before Attach");
  attached_->OnDestroy();
}

// Only an id that was set and not killed fires. The timer keeps running, so it can fire again.
bool FakeDialogView::FireTimer(UINT_PTR id) {
  if (timers_.count(id) == 0) return false;
  if (onTimer) onTimer(id);
  return true;
}

// Without a handler, the command is dropped and nothing reports it.
void FakeDialogView::RaiseCommand(int id, int code) {
  if (onCommand) onCommand(id, code);
}

void FakeDialogView::RaiseNotify(int id, int code) {
  if (onNotify) onNotify(id, code);
}

}  // namespace vantry
