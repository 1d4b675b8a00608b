// The key assignment dialog's logic: one list row per assignment, the editors
// for one chord and its command (key list, four modifier boxes, command combo
// box), Add/Update, Delete, OK and Cancel. It works on the dialog's controls
// through IDialogView only; the generic Windows dialog forwards its messages
// here (platform/dialog_logic.h).
//
// The assignments live in a list of their own, typed; the list view only
// shows them, each row carrying the id of its assignment as item data.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "hooklib/key_assignment_entry.h"
#include "platform/dialog_controls.h"
#include "platform/dialog_logic.h"
#include "platform/win_types.h"

namespace vantry {

class CCmdNameMap;
class CCmdTextMap;

class IHotkeyProbe;

// What the dialog reads of the library's command tables; either may be null.
struct CommandTables {
  const CCmdNameMap* aliases = nullptr;
  const CCmdTextMap* texts = nullptr;
};

class CKeyCommandDlg final : public IDialogLogic {
 public:
  // `captionFormat` is string 102 of the library ("×%d Vantry"); its first
  // "%d" takes the monitor count. `probe` may be null (no conflict probe).
  CKeyCommandDlg(IDialogView& view, int monitors, std::string captionFormat,
                 CommandTables tables, IHotkeyProbe* probe);
  CKeyCommandDlg(const CKeyCommandDlg&) = delete;
  CKeyCommandDlg& operator=(const CKeyCommandDlg&) = delete;

  // The assignments the dialog opens with (before OnInitDialog).
  void SetAssignments(std::vector<KeyAssignment> assignments);
  // After OK: the list's assignments in the list's order; before, or after
  // Cancel: those it was given.
  const std::vector<KeyAssignment>& Assignments() const { return result_; }


 private:
  // WM_INITDIALOG; TRUE.
  BOOL OnInitDialog() override;
  // OK ends with IDOK and the list's assignments; Cancel, Esc and the close
  // box end with IDCANCEL and leave them as they were given.
  void OnCommand(int id, int code) override;
  // The list's clicks and keys; true (with *result 0) when handled.
  bool OnNotify(int id, int code, LRESULT* result) override;
  // The dialog's own posted messages (kMsgKeyDialogSelectionSettled,
  // CHORD_MSG_KEYDLG_REFRESH); true when it was one of them.
  bool OnPrivateMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

  // The list's columns: key name, four marks, command.
  enum Column { kColKey = 0, kColShift, kColCtrl, kColAlt, kColWin, kColCommand };
  struct Editors {
    std::string key;
    bool shift, ctrl, alt, win;
  };

  void FillKeyCombo();
  void FillCommandCombo();
  void FillList();
  // Adds a row for the assignment at its sorted place; its index, or -1.
  int InsertRow(const KeyAssignment& assignment);
  // Shows the assignment's command in the row.
  void ShowCommand(int row, const KeyAssignment& assignment);
  // The assignment behind a row, or null.
  const KeyAssignment* AssignmentOfRow(int row) const;
  KeyAssignment* AssignmentOfRow(int row);
  // The row of the assignment with this key name and these modifiers, or -1.
  int FindRowByChord(const Editors& editors) const;
  void DeleteRow(int row);

  Editors ReadEditors() const;
  void SelectRow(int row);
  void SyncEditorsFromChord();
  void LoadSelectedRow();
  void SelectRowByCommand();
  void OnAddUpdate();
  void OnDeleteRow();
  void OnUpdateAddButton();
  void UpdateChordNote(const Editors& editors, bool assignable);
  void OnBnClickedOk();

  // `alias` as the dialog shows it: in the English UI with the English
  // description of `command` when it is a built-in command.
  std::string Described(const std::string& alias, const std::string& command) const;
  std::string CommandToAlias(const std::string& command) const;
  std::string AliasToCommand(const std::string& text) const;
  int TextToMsg(const std::string& text) const;

  IDialogView& view_;
  int m_nMonitors;
  std::string captionFormat_;
  CommandTables tables_;
  IHotkeyProbe* probe_;

  ICheckBox& m_chkAlt;
  ICheckBox& m_chkCtrl;
  ICheckBox& m_chkShift;
  ICheckBox& m_chkWin;
  IControl& m_btnAdd;
  IComboBox& m_comboKey;
  IComboBox& m_comboCommand;
  IListView& m_listKeys;
  IControl& m_editFilter;
  IControl& staticNote_;

  // The assignments the rows show, by the id each row carries as item data.
  std::map<LPARAM, KeyAssignment> rows_;
  LPARAM nextRowId_ = 1;
  // What the dialog was given, and after OK what it gives back.
  std::vector<KeyAssignment> result_;

  // The chord the note was last worked out for, so that typing a command
  // does not probe the system again for every character.
  std::uint32_t notedChord_ = 0;
  bool notedAssignable_ = false;
  // What the note says of the chord itself (a warning, or nothing).
  std::string chordNote_;
};

}  // namespace vantry
