/*
 * Runs the key assignment dialog through an abstract view. result_ carries the assignments in
 * before OnInitDialog and out after OK, and each list row holds an id that rows_ maps to the row's
 * own KeyAssignment. Changing the key combo or a modifier box finds the row with that chord and
 * loads its command; clicking a row loads its chord into the editors. The add button and the chord
 * note are recomputed from a posted refresh message, once the notification that asked for it has
 * returned. Commands are shown by alias, in English with a description, and turned back into
 * command text when a row is added or updated.
 */
#include "hooklib/key_command_dlg.h"

#include <utility>

#include "hooklib/chord_key.h"
#include "hooklib/chord_msg.h"
#include "hooklib/cmd_name_map.h"
#include "hooklib/cmd_text_map.h"
#include "hooklib/hotkey_probe.h"
#include "hooklib/key_dialog_texts.h"
#include "hooklib/key_names.h"
#include "hooklib/keyhold_ids.h"
#include "platform/cp932.h"
#include "platform/placeholders.h"
#include "platform/private_messages.h"
#include "platform/text_catalog.h"

namespace vantry {

namespace {

// One list column: its heading and the width handed to InsertColumn.
struct ColumnLayout {
  const char* heading;
  int width;
};
// Inserted in this order at indices 0 to 5, so the kColShift to kColCommand indices used by
// InsertRow must name the same positions.
constexpr ColumnLayout kColumns[] = {{"Key", 45}, {"Shift", 50}, {"Ctrl", 45},
                                   {"Alt", 35}, {"Win", 35},   {"Command", 400}};

// "o" for a set flag, " " for a clear one.
const char* FlagMark(bool set) { return set ? "o" : " "; }

// "Ctrl+Alt+Del", "Win+L": how a chord is named in the dialog's notes, a
// letter as the keyboard shows it.
std::string ChordName(const std::string& key, bool shift, bool ctrl, bool alt, bool win) {
  std::string name;
  // The modifiers always come in the order Ctrl, Alt, Shift, Win, whatever order the boxes were
  // checked in.
  if (ctrl) name += "Ctrl+";
  if (alt) name += "Alt+";
  if (shift) name += "Shift+";
  if (win) name += "Win+";
  // Only a single lowercase letter is raised: "l" with Win gives "Win+L", while a longer name such
  // as "Num0" or a symbol such as ">" is kept as it stands.
  if (key.size() == 1 && key[0] >= 'a' && key[0] <= 'z') return name + static_cast<char>(key[0] - 'a' + 'A');
  return name + key;
}

// What a built-in command does, in the user's language; empty for any other
// text (a program).
std::string DescriptionOf(const std::string& command) {
  static const struct {
    const char* command;
    const char* const* description;
  } kFixed[] = {
      {"CMD_MOVENEXTSCREEN", &keytext::kDescribeNextMonitor},
      {"CMD_MOVEPREVSCREEN", &keytext::kDescribePrevMonitor},
      {"CMD_ALLMOVESCREEN", &keytext::kDescribeAllToFirstMonitor},
      {"CMD_ICONIC", &keytext::kDescribeMinimize},
      {"CMD_MAXIMIZE", &keytext::kDescribeMaximize},
      {"CMD_NORMAL", &keytext::kDescribeRestore},
      {"CMD_MAXIMIZE_NORMAL", &keytext::kDescribeMaximizeOrRestore},
      {"CMD_MINIMIZE_NORMAL", &keytext::kDescribeMinimizeOrRestore},
  };
  // Whole-text comparison: a command that merely starts with one of these names gets no fixed
  // description.
  for (const auto& fixed : kFixed) {
    if (command == fixed.command) return *fixed.description;
  }
  static const struct {
    const char* prefix;
    const char* const* description;
  } kNumbered[] = {
      {"CMD_MOVESCREENNUM", &keytext::kDescribeToMonitor},
      {"CMD_ALLMOVESCREENNUM", &keytext::kDescribeAllToMonitor},
  };
  for (const auto& numbered : kNumbered) {
    const std::string prefix = numbered.prefix;
    // Exactly one digit from 0 to 8 after the prefix: "CMD_MOVESCREENNUM3" fills the placeholder
    // with "3", while "CMD_MOVESCREENNUM9" or "CMD_MOVESCREENNUM12" gets no description.
    if (command.size() == prefix.size() + 1 && command.compare(0, prefix.size(), prefix) == 0 &&
        command.back() >= '0' && command.back() <= '8') {
      return FillPlaceholders(*numbered.description, {command.substr(prefix.size())});
    }
  }
  // An empty description makes Described show the alias alone.
  return std::string();
}

// True for the chords that Windows keeps for itself (Ctrl+Alt+Del, Win+L...).
bool IsReservedBySystem(int virtKey, bool ctrl, bool alt, bool win) {
  constexpr int kVkDelete = 46, kVkDecimal = 110, kVkL = 76;
  // Shift changes none of these.
  switch (virtKey) {
    case kVkDelete:
    case kVkDecimal:
      // Delete and the keypad's decimal key are handled alike.
      return ctrl && alt;  // the secure attention sequence, also with the keypad's Del
    case kVkL:
      return win;  // locks the workstation
    case VK_TAB:
      return alt || win;  // switching windows
    default:
      return false;
  }
}

// `text` contains `part` starting at a character boundary (a trail byte never
// starts a match).
bool ContainsText(const std::string& text, const std::string& part) {
  // An empty filter matches every shown command, so a cleared filter edit lists them all again.
  if (part.empty()) return true;
  for (std::size_t i = 0; i + part.size() <= text.size();
       i += cp932::CharLength(text.data(), i, text.size())) {
    if (text.compare(i, part.size(), part) == 0) return true;
  }
  return false;
}

// The caption format with its first "%d" replaced by the count; nothing else
// in the resource text is read as a format.
std::string FormatCaption(const std::string& format, int count) {
  std::string caption;
  bool filled = false;
  for (std::size_t i = 0; i < format.size();) {
    // Only the first "%d" is filled: "Keys (%d)" with 2 gives "Keys (2)", and any later "%d" or
    // "%%" is copied as plain text.
    if (!filled && format.compare(i, 2, "%d") == 0) {
      caption += std::to_string(count);
      filled = true;
      i += 2;
      continue;
    }
    // Copies a whole character at a time, so no "%d" is looked for starting inside a double-byte
    // character.
    const std::size_t n = cp932::CharLength(format.data(), i, format.size());
    caption.append(format, i, n);
    i += n;
  }
  return caption;
}

}  // namespace

// Every control wrapper is fetched once here; `probe` may be null, and then UpdateChordNote never
// checks for hotkeys held by other programs.
CKeyCommandDlg::CKeyCommandDlg(IDialogView& view, int monitors, std::string captionFormat,
                               CommandTables tables, IHotkeyProbe* probe)
    : view_(view),
      m_nMonitors(monitors),
      captionFormat_(std::move(captionFormat)),
      tables_(tables),
      probe_(probe),
      m_chkAlt(view.CheckBox(IDC_CHK_ALT)),
      m_chkCtrl(view.CheckBox(IDC_CHK_CTRL)),
      m_chkShift(view.CheckBox(IDC_CHK_SHIFT)),
      m_chkWin(view.CheckBox(IDC_CHK_WIN)),
      m_btnAdd(view.Control(IDC_ADD_UPDATE)),
      m_comboKey(view.ComboBox(IDC_KEY_COMBO)),
      m_comboCommand(view.ComboBox(IDC_COMMAND_COMBO)),
      m_listKeys(view.ListView(IDC_KEY_LIST)),
      m_editFilter(view.Control(IDC_COMMAND_FILTER)),
      staticNote_(view.Control(IDC_CHORD_NOTE)) {}

void CKeyCommandDlg::SetAssignments(std::vector<KeyAssignment> assignments) {
  // Must be called before OnInitDialog, whose FillList builds the rows from result_.
  result_ = std::move(assignments);
}

BOOL CKeyCommandDlg::OnInitDialog() {
  // The caption format's first "%d" becomes the monitor count.
  view_.SetCaption(FormatCaption(captionFormat_, m_nMonitors));
  int index = 0;
  for (const ColumnLayout& column : kColumns) {
    m_listKeys.InsertColumn(index++, column.heading, column.width);
  }
  FillKeyCombo();
  FillCommandCombo();
  FillList();
  // Runs after FillList so that the chord the editors start with can find and select its row.
  SyncEditorsFromChord();
  m_listKeys.SetExtendedStyle(m_listKeys.GetExtendedStyle() | kLvsExGridLines |
                              kLvsExFullRowSelect);
  return TRUE;
}

void CKeyCommandDlg::OnCommand(int id, int code) {
  switch (id) {
    case IDC_CHK_SHIFT:
    case IDC_CHK_CTRL:
    case IDC_CHK_ALT:
    case IDC_CHK_WIN:
      // A changed modifier makes a different chord, so its row's command, or an empty command, is
      // loaded.
      if (code == kBnClicked) SyncEditorsFromChord();
      break;
    case IDC_KEY_COMBO:
      if (code == kCbnSelChange) SyncEditorsFromChord();
      break;
    case IDC_ADD_UPDATE:
      if (code == kBnClicked) OnAddUpdate();
      break;
    case IDC_DELETE_ROW:
      if (code == kBnClicked) OnDeleteRow();
      break;
    case IDOK:
      if (code == kBnClicked) OnBnClickedOk();
      break;
    case IDC_COMMAND_FILTER:
      if (code == kEnChange) {
        // The combo is rebuilt from the filter before a row is matched to its new first entry.
        FillCommandCombo();
        SelectRowByCommand();
        view_.Post(CHORD_MSG_KEYDLG_REFRESH, 0, 0);
      }
      break;
    case IDC_COMMAND_COMBO:
      // Selecting, typing and the pre-display edit update all count, so the button follows every
      // keystroke.
      if (code == kCbnSelChange || code == kCbnEditChange ||
          code == kCbnEditUpdate) {
        SelectRowByCommand();
        view_.Post(CHORD_MSG_KEYDLG_REFRESH, 0, 0);
      }
      break;
    case IDCANCEL:
      // Cancel, Esc and the close box alike: the assignments stay as given.
      view_.End(IDCANCEL);
      break;
    default:
      break;
  }
}

// Returns false for any other control or code, so the caller handles those; a handled notification
// answers 0.
bool CKeyCommandDlg::OnNotify(int id, int code, LRESULT* result) {
  if (id != IDC_KEY_LIST) return false;
  switch (code) {
    case kNmClick:
    case kNmRClick:
      // Left and right clicks alike load the selected row into the editors.
      LoadSelectedRow();
      break;
    case kLvnKeyDown:
      // The list moves its selection only after this notification: the
      // posted signal loads the row once it has.
      view_.Post(kMsgKeyDialogSelectionSettled, 0, 0);
      break;
    default:
      return false;
  }
  if (result) *result = 0;
  return true;
}

bool CKeyCommandDlg::OnPrivateMessage(UINT message, WPARAM, LPARAM) {
  if (message == kMsgKeyDialogSelectionSettled) {
    LoadSelectedRow();
    return true;
  }
  // The refresh is always posted, so several requests in one burst each recompute the same current
  // state.
  if (message == CHORD_MSG_KEYDLG_REFRESH) {
    OnUpdateAddButton();
    return true;
  }
  return false;
}

void CKeyCommandDlg::FillKeyCombo() {
  std::vector<std::string> names;
  GetKeyNameList(names);
  for (const std::string& name : names) m_comboKey.AddString(name);
  // The first key name starts selected.
  m_comboKey.SetCurSel(0);
}

void CKeyCommandDlg::FillCommandCombo() {
  // Deleting index 0 as many times as there were entries empties the combo.
  for (int n = m_comboCommand.GetCount(); n > 0; --n) m_comboCommand.DeleteString(0);
  std::vector<std::string> aliases;
  // Without an alias table the list stays empty; the unchecked use of tables_.aliases below only
  // runs when this filled the list.
  if (tables_.aliases) tables_.aliases->GetAliasList(aliases);
  const std::string filter = m_editFilter.GetText();
  for (const std::string& alias : aliases) {
    std::string command = alias;
    // A failed lookup leaves the alias itself as the command.
    tables_.aliases->LookupAlias(alias.c_str(), command);
    const std::string shown = Described(alias, command);
    // The filter is matched against the shown text, description included, so an English user can
    // filter by what a command does.
    if (ContainsText(shown, filter)) m_comboCommand.AddString(shown);
  }
  m_comboCommand.SetCurSel(0);
}

void CKeyCommandDlg::FillList() {
  for (const KeyAssignment& assignment : result_) InsertRow(assignment);
}

// Appends the row at the end of the list.
int CKeyCommandDlg::InsertRow(const KeyAssignment& assignment) {
  const int row = m_listKeys.InsertItem(m_listKeys.GetItemCount(), assignment.key);
  // A row the list refused leaves rows_ untouched.
  if (row < 0) return -1;
  // Ids only grow, so a deleted row's id never comes to stand for another assignment, whereas row
  // indices shift after each deletion.
  const LPARAM id = nextRowId_++;
  rows_[id] = assignment;
  m_listKeys.SetItemData(row, id);
  m_listKeys.SetItemText(row, kColShift, FlagMark(assignment.shift));
  m_listKeys.SetItemText(row, kColCtrl, FlagMark(assignment.ctrl));
  m_listKeys.SetItemText(row, kColAlt, FlagMark(assignment.alt));
  m_listKeys.SetItemText(row, kColWin, FlagMark(assignment.win));
  ShowCommand(row, assignment);
  return row;
}

void CKeyCommandDlg::ShowCommand(int row, const KeyAssignment& assignment) {
  m_listKeys.SetItemText(row, kColCommand, CommandToAlias(assignment.command));
}

const KeyAssignment* CKeyCommandDlg::AssignmentOfRow(int row) const {
  // Null for an index outside the list or a row whose id rows_ does not hold.
  if (row < 0 || row >= m_listKeys.GetItemCount()) return nullptr;
  const auto found = rows_.find(m_listKeys.GetItemData(row));
  return found == rows_.end() ? nullptr : &found->second;
}

KeyAssignment* CKeyCommandDlg::AssignmentOfRow(int row) {
  return const_cast<KeyAssignment*>(static_cast<const CKeyCommandDlg&>(*this).AssignmentOfRow(row));
}

// Matches the key by its name text, so ">" and "." are different rows here; OnAddUpdate compares
// key codes separately.
int CKeyCommandDlg::FindRowByChord(const Editors& editors) const {
  const int count = m_listKeys.GetItemCount();
  for (int row = 0; row < count; ++row) {
    const KeyAssignment* assignment = AssignmentOfRow(row);
    if (assignment && assignment->key == editors.key && assignment->shift == editors.shift &&
        assignment->ctrl == editors.ctrl && assignment->alt == editors.alt && assignment->win == editors.win) {
      return row;
    }
  }
  return -1;
}

void CKeyCommandDlg::DeleteRow(int row) {
  // The id is read before the item goes, because it is read from the row itself.
  rows_.erase(m_listKeys.GetItemData(row));
  m_listKeys.DeleteItem(row);
}

CKeyCommandDlg::Editors CKeyCommandDlg::ReadEditors() const {
  return Editors{m_comboKey.GetText(), m_chkShift.IsChecked(), m_chkCtrl.IsChecked(),
                 m_chkAlt.IsChecked(), m_chkWin.IsChecked()};
}

void CKeyCommandDlg::SelectRow(int row) {
  m_listKeys.EnsureVisible(row, true);
  m_listKeys.SetSelected(row, true);
}

// With no row for the chord the command combo is emptied, so a new chord never inherits the
// previous command.
void CKeyCommandDlg::SyncEditorsFromChord() {
  const int row = FindRowByChord(ReadEditors());
  if (row >= 0) {
    m_comboCommand.SetText(CommandToAlias(AssignmentOfRow(row)->command));
    SelectRow(row);
  } else {
    m_comboCommand.SetText(std::string());
  }
  view_.Post(CHORD_MSG_KEYDLG_REFRESH, 0, 0);
}

void CKeyCommandDlg::LoadSelectedRow() {
  // The first selected row; nothing happens when no row is selected.
  const KeyAssignment* assignment = AssignmentOfRow(m_listKeys.GetNextSelected(-1));
  if (!assignment) return;
  const int entry = m_comboKey.FindStringExact(assignment->key, -1);
  // A key name the combo lacks leaves the previous key selected.
  if (entry >= 0) m_comboKey.SetCurSel(entry);
  m_chkAlt.SetChecked(assignment->alt);
  m_chkCtrl.SetChecked(assignment->ctrl);
  m_chkShift.SetChecked(assignment->shift);
  m_chkWin.SetChecked(assignment->win);
  m_comboCommand.SetText(CommandToAlias(assignment->command));
  view_.Post(CHORD_MSG_KEYDLG_REFRESH, 0, 0);
}

void CKeyCommandDlg::SelectRowByCommand() {
  // Uses the combo's selected entry, not text typed into it; with no selection no row is chosen.
  const int entry = m_comboCommand.GetCurSel();
  if (entry < 0) return;
  const std::string alias = m_comboCommand.GetLBText(entry);
  const int count = m_listKeys.GetItemCount();
  for (int row = 0; row < count; ++row) {
    const KeyAssignment* assignment = AssignmentOfRow(row);
    // The first row whose shown command equals the entry; both go through Described, so a
    // described entry matches a row shown the same way.
    if (assignment && CommandToAlias(assignment->command) == alias) {
      SelectRow(row);
      return;
    }
  }
}

void CKeyCommandDlg::OnAddUpdate() {
  const Editors editors = ReadEditors();
  // The combo text, alias or described form, is turned back into the stored command text.
  const std::string command = AliasToCommand(m_comboCommand.GetText());
  bool replacedOne = false;
  std::string replaced;

  int row = FindRowByChord(editors);
  if (row >= 0) {
    KeyAssignment& assignment = *AssignmentOfRow(row);
    // Only a different command counts as a replacement; adding the same command again leaves the
    // chord note unchanged.
    replacedOne = assignment.command != command;
    replaced = CommandToAlias(assignment.command);
    assignment.command = command;
    ShowCommand(row, assignment);
  } else {
    // Another name of the same key (">" and ".") makes the same chord: its
    // row would silently win or lose in the key map, so it gives way here.
    const int code = KeyNameToCode(editors.key.c_str());
    const int count = m_listKeys.GetItemCount();
    // An unknown key name (code 0) skips the search, and at most one other row is removed.
    for (int other = 0; code != 0 && other < count; ++other) {
      const KeyAssignment* assignment = AssignmentOfRow(other);
      if (assignment && KeyNameToCode(assignment->key.c_str()) == code && assignment->shift == editors.shift &&
          assignment->ctrl == editors.ctrl && assignment->alt == editors.alt && assignment->win == editors.win) {
        replaced = CommandToAlias(assignment->command);
        replacedOne = true;
        DeleteRow(other);
        break;
      }
    }
    row = InsertRow(KeyAssignment{editors.key, editors.shift, editors.ctrl, editors.alt, editors.win, command});
    // When the list refuses the row, neither selection nor note changes.
    if (row < 0) return;
  }
  SelectRow(row);
  if (replacedOne) {
    const std::string chordName = ChordName(editors.key, editors.shift, editors.ctrl, editors.alt, editors.win);
    // For example, Ctrl+F1 taking over a chord gives a notice naming "Ctrl+F1" and the alias of
    // the command it replaced.
    staticNote_.SetText(FillPlaceholders(keytext::kReplacedNotice, {chordName, replaced}));
  } else {
    // A note of an earlier replacement would claim this one replaced something.
    staticNote_.SetText(chordNote_);
  }
}

void CKeyCommandDlg::OnDeleteRow() {
  // Only the first selected row is deleted.
  const int row = m_listKeys.GetNextSelected(-1);
  if (row >= 0) DeleteRow(row);
}

void CKeyCommandDlg::OnUpdateAddButton() {
  const Editors editors = ReadEditors();
  const std::string command = m_comboCommand.GetText();
  const bool anyModifier = editors.shift || editors.ctrl || editors.alt || editors.win;
  // A letter or digit with Shift alone is just typing; it needs Ctrl, Alt or Win.
  const bool assignable =
      editors.key.size() > 1 ? anyModifier : (editors.ctrl || editors.alt || editors.win);
  // Empty text counts as no command only when, resolved through the alias and text tables, it
  // would run a program.
  const bool noCommand = command.empty() && TextToMsg(AliasToCommand(command)) == CHORD_MSG_RUNPROGRAM;
  m_btnAdd.Enable(!noCommand && assignable);
  UpdateChordNote(editors, assignable);
}

void CKeyCommandDlg::UpdateChordNote(const Editors& editors, bool assignable) {
  const int code = KeyNameToCode(editors.key.c_str());
  const std::uint32_t chord =
      CChordKey(code, editors.shift, editors.ctrl, editors.alt, editors.win).GetChordValue();
  // Skips the rebuild while the chord and its assignability are unchanged, which saves a hotkey
  // probe on each refresh and keeps a replacement notice from OnAddUpdate on screen until the
  // chord changes.
  if (chord == notedChord_ && assignable == notedAssignable_) return;
  notedChord_ = chord;
  notedAssignable_ = assignable;

  std::string note;
  // Chords that are not assignable, and key names without a code, get no note.
  if (assignable && code != 0) {
    const std::string name = ChordName(editors.key, editors.shift, editors.ctrl, editors.alt, editors.win);
    // A chord Windows reserves is warned about without being probed.
    if (IsReservedBySystem(code, editors.ctrl, editors.alt, editors.win)) {
      note = FillPlaceholders(keytext::kReservedChordWarning, {name});
    } else if (probe_) {
      // Each checked box maps to its RegisterHotKey modifier bit: Alt and Win give kHotkeyAlt |
      // kHotkeyWin.
      const UINT modifiers = (editors.alt ? kHotkeyAlt : 0) |
                             (editors.ctrl ? kHotkeyControl : 0) |
                             (editors.shift ? kHotkeyShift : 0) |
                             (editors.win ? kHotkeyWin : 0);
      if (probe_->IsTakenElsewhere(view_.Window(), modifiers, static_cast<UINT>(code))) {
        note = FillPlaceholders(keytext::kTakenChordWarning, {name});
      }
    }
  }
  // Kept so that OnAddUpdate can bring this note back after a notice that replaced it.
  chordNote_ = note;
  staticNote_.SetText(note);
}

void CKeyCommandDlg::OnBnClickedOk() {
  std::vector<KeyAssignment> assignments;
  const int count = m_listKeys.GetItemCount();
  // Rows are collected in the list's display order, which becomes the order of the assignments
  // handed back.
  for (int row = 0; row < count; ++row) {
    if (const KeyAssignment* assignment = AssignmentOfRow(row)) assignments.push_back(*assignment);
  }
  result_ = std::move(assignments);
  view_.End(IDOK);
}

std::string CKeyCommandDlg::Described(const std::string& alias, const std::string& command) const {
  // A Japanese user reads the shipped aliases; anyone else is told what each
  // command does. Only the dialog shows it: keymap.dat keeps the command.
  if (catalog::SelectedLanguage() != catalog::Language::kEnglish) return alias;
  const std::string description = DescriptionOf(command);
  if (description.empty()) return alias;
  // The shown text ends in ')' after a " (", the form AliasToCommand splits and checks by building
  // it again.
  return FillPlaceholders(keytext::kCommandWithDescription, {alias, description});
}

std::string CKeyCommandDlg::CommandToAlias(const std::string& command) const {
  // Without an alias table the command text itself is shown, still with its description in
  // English.
  return Described(tables_.aliases ? tables_.aliases->GetAlias(command.c_str()) : command, command);
}

std::string CKeyCommandDlg::AliasToCommand(const std::string& text) const {
  std::string command;
  // An exact alias wins before any splitting.
  if (tables_.aliases && tables_.aliases->LookupAlias(text.c_str(), command)) return command;
  // An alias or a command shown with its description: the text before the
  // description names a command whose description is exactly that one.
  // Anything else (a program, parentheses and all) is taken as it stands.
  const std::size_t opening = text.rfind(" (");
  if (opening != std::string::npos && !text.empty() && text.back() == ')') {
    std::string named = text.substr(0, opening);
    if (tables_.aliases) tables_.aliases->LookupAlias(named.c_str(), named);
    // Only a split that rebuilds the exact text is accepted: "app (x86)" gives "app", which has no
    // description and so shows as "app", so the whole text is kept.
    if (CommandToAlias(named) == text) return named;
  }
  return text;
}

int CKeyCommandDlg::TextToMsg(const std::string& text) const {
  // Without a text table every text counts as a program to run.
  return tables_.texts ? tables_.texts->TextToMsg(text.c_str()) : CHORD_MSG_RUNPROGRAM;
}

}  // namespace vantry
