#include "hooklib/key_command_dlg.h"

#include <cstdlib>
#include <utility>

#include "hooklib/chord_key.h"
#include "hooklib/chord_msg.h"
#include "hooklib/cmd_name_map.h"
#include "hooklib/cmd_text_map.h"
#include "hooklib/hotkey_probe.h"
#include "hooklib/key_dialog_texts.h"
#include "hooklib/key_names.h"
#include "hooklib/keyhold_ids.h"
#include "hooklib/text_utils.h"
#include "platform/cp932.h"
#include "platform/placeholders.h"

namespace {

struct ColumnLayout {
  const char* heading;
  int width;
};
constexpr ColumnLayout kColumns[] = {{"Key", 45}, {"Shift", 50}, {"Ctrl", 45},
                                   {"Alt", 35}, {"Win", 35},   {"Command", 400}};

// Like atoi, without its undefined overflow: only zero or not matters.
bool IsFlagSet(const std::string& field) { return std::strtol(field.c_str(), nullptr, 10) != 0; }

// `text` contains `part` starting at a character boundary (a trail byte never
// starts a match).
bool ContainsText(const std::string& text, const std::string& part) {
  if (part.empty()) return true;
  for (std::size_t i = 0; i + part.size() <= text.size();
       i += vantry::cp932::CharLength(text.data(), i, text.size())) {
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
    if (!filled && format.compare(i, 2, "%d") == 0) {
      caption += std::to_string(count);
      filled = true;
      i += 2;
      continue;
    }
    const std::size_t n = vantry::cp932::CharLength(format.data(), i, format.size());
    caption.append(format, i, n);
    i += n;
  }
  return caption;
}

}  // namespace

CKeyCommandDlg::CKeyCommandDlg(vantry::IDialogView& view, int monitors, std::string captionFormat,
                               vantry::CommandTables tables, vantry::IHotkeyProbe* probe)
    : m_nMonitors(monitors),
      view_(view),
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
      m_staticNote(view.Control(IDC_CHORD_NOTE)) {}

BOOL CKeyCommandDlg::OnInitDialog() {
  view_.SetCaption(FormatCaption(captionFormat_, m_nMonitors));
  int index = 0;
  for (const ColumnLayout& column : kColumns) {
    m_listKeys.InsertColumn(index++, column.heading, column.width);
  }
  FillKeyCombo();
  FillCommandCombo();
  FillList();
  SyncEditorsFromChord();
  m_listKeys.SetExtendedStyle(m_listKeys.GetExtendedStyle() | vantry::kLvsExGridLines |
                              vantry::kLvsExFullRowSelect);
  return TRUE;
}

bool CKeyCommandDlg::OnCommand(int id, int code) {
  switch (id) {
    case IDC_CHK_SHIFT:
    case IDC_CHK_CTRL:
    case IDC_CHK_ALT:
    case IDC_CHK_WIN:
      if (code == vantry::kBnClicked) SyncEditorsFromChord();
      return true;
    case IDC_KEY_COMBO:
      if (code == vantry::kCbnSelChange) SyncEditorsFromChord();
      return true;
    case IDC_ADD_UPDATE:
      if (code == vantry::kBnClicked) OnAddUpdate();
      return true;
    case IDC_DELETE_ROW:
      if (code == vantry::kBnClicked) OnDeleteRow();
      return true;
    case IDOK:
      if (code == vantry::kBnClicked) OnBnClickedOk();
      return true;
    case IDC_COMMAND_FILTER:
      if (code == vantry::kEnChange) {
        FillCommandCombo();
        SelectRowByCommand();
        view_.Post(CHORD_MSG_KEYDLG_REFRESH, 0, 0);
      }
      return true;
    case IDC_COMMAND_COMBO:
      if (code == vantry::kCbnSelChange || code == vantry::kCbnEditChange ||
          code == vantry::kCbnEditUpdate) {
        SelectRowByCommand();
        view_.Post(CHORD_MSG_KEYDLG_REFRESH, 0, 0);
      }
      return true;
    default:
      return false;  // Cancel, Esc and the close box: the base ends with IDCANCEL
  }
}

bool CKeyCommandDlg::OnNotify(int id, int code, LRESULT* result) {
  if (id != IDC_KEY_LIST) return false;
  switch (code) {
    case vantry::kNmClick:
    case vantry::kNmRClick:
      LoadSelectedRow();
      break;
    case vantry::kLvnKeyDown:
      // The list moves its selection only after this notification: the
      // posted key-down loads the row once it has.
      view_.Post(WM_KEYDOWN, 0, 0);
      break;
    default:
      return false;
  }
  if (result) *result = 0;
  return true;
}

bool CKeyCommandDlg::OnMessage(UINT message, WPARAM, LPARAM) {
  if (message == WM_KEYDOWN) {
    LoadSelectedRow();
    return true;
  }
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
  m_comboKey.SetCurSel(0);
}

void CKeyCommandDlg::FillCommandCombo() {
  for (int n = m_comboCommand.GetCount(); n > 0; --n) m_comboCommand.DeleteString(0);
  std::vector<std::string> aliases;
  if (tables_.aliases) tables_.aliases->GetAliasList(aliases);
  const std::string filter = m_editFilter.GetText();
  for (const std::string& alias : aliases) {
    if (ContainsText(alias, filter)) m_comboCommand.AddString(alias);
  }
  m_comboCommand.SetCurSel(0);
}

void CKeyCommandDlg::FillList() {
  std::string field;
  for (const std::string& line : m_lines) {
    std::size_t pos = GetToken(line, 0, field, ',', false);
    const int row = m_listKeys.InsertItem(m_listKeys.GetItemCount(), field);
    bool flags[4] = {};
    for (bool& flag : flags) {
      pos += GetToken(line, pos, field, ',', false);
      flag = IsFlagSet(field);
    }
    if (row < 0) continue;
    for (int i = 0; i < 4; ++i) m_listKeys.SetItemText(row, kColShift + i, FlagMark(flags[i]));
    m_listKeys.SetItemText(row, kColCommand, pos < line.size() ? line.substr(pos) : std::string());
  }
}

CKeyCommandDlg::RowData CKeyCommandDlg::ReadRow(int row) const {
  RowData data;
  data.key = m_listKeys.GetItemText(row, kColKey);
  data.shift = m_listKeys.GetItemText(row, kColShift) == "o";
  data.ctrl = m_listKeys.GetItemText(row, kColCtrl) == "o";
  data.alt = m_listKeys.GetItemText(row, kColAlt) == "o";
  data.win = m_listKeys.GetItemText(row, kColWin) == "o";
  data.command = m_listKeys.GetItemText(row, kColCommand);
  return data;
}

int CKeyCommandDlg::FindRowByChord(const std::string& key, bool shift, bool ctrl, bool alt,
                                   bool win) const {
  const int count = m_listKeys.GetItemCount();
  for (int row = 0; row < count; ++row) {
    const RowData data = ReadRow(row);
    if (data.key == key && data.shift == shift && data.ctrl == ctrl && data.alt == alt &&
        data.win == win) {
      return row;
    }
  }
  return -1;
}

CKeyCommandDlg::Editors CKeyCommandDlg::ReadEditors() const {
  return Editors{m_comboKey.GetText(), m_chkShift.IsChecked(), m_chkCtrl.IsChecked(),
                 m_chkAlt.IsChecked(), m_chkWin.IsChecked()};
}

void CKeyCommandDlg::SelectRow(int row) {
  m_listKeys.EnsureVisible(row, true);
  m_listKeys.SetSelected(row, true);
}

void CKeyCommandDlg::SyncEditorsFromChord() {
  const Editors editors = ReadEditors();
  const int row = FindRowByChord(editors.key, editors.shift, editors.ctrl, editors.alt, editors.win);
  if (row >= 0) {
    m_comboCommand.SetText(ReadRow(row).command);
    SelectRow(row);
  } else {
    m_comboCommand.SetText(std::string());
  }
  view_.Post(CHORD_MSG_KEYDLG_REFRESH, 0, 0);
}

void CKeyCommandDlg::LoadSelectedRow() {
  const int row = m_listKeys.GetNextSelected(-1);
  if (row < 0) return;
  const RowData data = ReadRow(row);
  const int entry = m_comboKey.FindStringExact(data.key, -1);
  if (entry >= 0) m_comboKey.SetCurSel(entry);
  m_chkAlt.SetChecked(data.alt);
  m_chkCtrl.SetChecked(data.ctrl);
  m_chkShift.SetChecked(data.shift);
  m_chkWin.SetChecked(data.win);
  m_comboCommand.SetText(data.command);
  view_.Post(CHORD_MSG_KEYDLG_REFRESH, 0, 0);
}

void CKeyCommandDlg::SelectRowByCommand() {
  const int entry = m_comboCommand.GetCurSel();
  if (entry < 0) return;
  const std::string alias = m_comboCommand.GetLBText(entry);
  const int count = m_listKeys.GetItemCount();
  for (int row = 0; row < count; ++row) {
    if (m_listKeys.GetItemText(row, kColCommand) == alias) {
      SelectRow(row);
      return;
    }
  }
}

void CKeyCommandDlg::OnAddUpdate() {
  const Editors editors = ReadEditors();
  const std::string command = m_comboCommand.GetText();
  const std::string chordName =
      ChordName(editors.key, editors.shift, editors.ctrl, editors.alt, editors.win);
  bool replacedOne = false;
  std::string replaced;

  int row = FindRowByChord(editors.key, editors.shift, editors.ctrl, editors.alt, editors.win);
  if (row >= 0) {
    replaced = ReadRow(row).command;
    replacedOne = replaced != command;
  } else {
    // Another name of the same key (">" and ".") makes the same chord: its
    // row would silently win or lose in the key map, so it gives way here.
    const int code = KeyNameToCode(editors.key.c_str());
    const int count = m_listKeys.GetItemCount();
    for (int other = 0; code != 0 && other < count; ++other) {
      const RowData data = ReadRow(other);
      if (KeyNameToCode(data.key.c_str()) == code && data.shift == editors.shift &&
          data.ctrl == editors.ctrl && data.alt == editors.alt && data.win == editors.win) {
        replaced = data.command;
        replacedOne = true;
        m_listKeys.DeleteItem(other);
        break;
      }
    }
    row = m_listKeys.InsertItem(m_listKeys.GetItemCount(), editors.key);
    if (row < 0) return;
    m_listKeys.SetItemText(row, kColShift, FlagMark(editors.shift));
    m_listKeys.SetItemText(row, kColCtrl, FlagMark(editors.ctrl));
    m_listKeys.SetItemText(row, kColAlt, FlagMark(editors.alt));
    m_listKeys.SetItemText(row, kColWin, FlagMark(editors.win));
  }
  m_listKeys.SetItemText(row, kColCommand, command);
  SelectRow(row);
  if (replacedOne) {
    m_staticNote.SetText(vantry::FillPlaceholders(vantry::keytext::kReplacedNotice, {chordName, replaced}));
  }
}

void CKeyCommandDlg::OnDeleteRow() {
  const int row = m_listKeys.GetNextSelected(-1);
  if (row >= 0) m_listKeys.DeleteItem(row);
}

void CKeyCommandDlg::OnUpdateAddButton() {
  const Editors editors = ReadEditors();
  const std::string command = m_comboCommand.GetText();
  const bool anyModifier = editors.shift || editors.ctrl || editors.alt || editors.win;
  // A letter or digit with Shift alone is just typing; it needs Ctrl, Alt or Win.
  const bool assignable =
      editors.key.size() > 1 ? anyModifier : (editors.ctrl || editors.alt || editors.win);
  const bool noCommand = command.empty() && TextToMsg(AliasToCommand(command)) == CHORD_MSG_RUNPROGRAM;
  m_btnAdd.Enable(!noCommand && assignable);
  UpdateChordNote(editors, assignable);
}

void CKeyCommandDlg::UpdateChordNote(const Editors& editors, bool assignable) {
  const int code = KeyNameToCode(editors.key.c_str());
  const std::uint32_t chord =
      CChordKey(code, editors.shift, editors.ctrl, editors.alt, editors.win).GetChordValue();
  if (chord == notedChord_ && assignable == notedAssignable_) return;
  notedChord_ = chord;
  notedAssignable_ = assignable;

  std::string note;
  if (assignable && code != 0) {
    const std::string name = ChordName(editors.key, editors.shift, editors.ctrl, editors.alt, editors.win);
    if (IsReservedBySystem(code, editors.shift, editors.ctrl, editors.alt, editors.win)) {
      note = vantry::FillPlaceholders(vantry::keytext::kReservedChordWarning, {name});
    } else if (probe_) {
      const UINT modifiers = (editors.alt ? vantry::kHotkeyAlt : 0) |
                             (editors.ctrl ? vantry::kHotkeyControl : 0) |
                             (editors.shift ? vantry::kHotkeyShift : 0) |
                             (editors.win ? vantry::kHotkeyWin : 0);
      if (probe_->IsTakenElsewhere(view_.Window(), modifiers, static_cast<UINT>(code))) {
        note = vantry::FillPlaceholders(vantry::keytext::kTakenChordWarning, {name});
      }
    }
  }
  m_staticNote.SetText(note);
}

void CKeyCommandDlg::OnBnClickedOk() {
  m_lines.clear();
  const int count = m_listKeys.GetItemCount();
  for (int row = 0; row < count; ++row) m_lines.push_back(BuildLine(row));
  view_.End(IDOK);
}

std::string CKeyCommandDlg::BuildLine(int row) const {
  const RowData data = ReadRow(row);
  std::string line = "\"" + data.key + "\",";
  for (bool flag : {data.shift, data.ctrl, data.alt, data.win}) {
    line += flag ? '1' : '0';
    line += ',';
  }
  return line + AliasToCommand(data.command);
}

std::string CKeyCommandDlg::ChordName(const std::string& key, bool shift, bool ctrl, bool alt,
                                      bool win) {
  std::string name;
  if (ctrl) name += "Ctrl+";
  if (alt) name += "Alt+";
  if (shift) name += "Shift+";
  if (win) name += "Win+";
  return name + key;
}

bool CKeyCommandDlg::IsReservedBySystem(int virtKey, bool /*shift*/, bool ctrl, bool alt, bool win) {
  constexpr int kVkDelete = 46, kVkDecimal = 110, kVkL = 76;
  // Shift changes none of these.
  switch (virtKey) {
    case kVkDelete:
    case kVkDecimal:
      return ctrl && alt;  // the secure attention sequence, also with the keypad's Del
    case kVkL:
      return win;  // locks the workstation
    case VK_TAB:
      return alt || win;  // switching windows
    default:
      return false;
  }
}

std::string CKeyCommandDlg::AliasToCommand(const std::string& text) const {
  std::string command;
  if (tables_.aliases && tables_.aliases->LookupAlias(text.c_str(), command)) return command;
  return text;
}

int CKeyCommandDlg::TextToMsg(const std::string& text) const {
  return tables_.texts ? tables_.texts->TextToMsg(text.c_str()) : CHORD_MSG_RUNPROGRAM;
}
