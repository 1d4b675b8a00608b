// The key assignment dialog's logic: one list row per assignment, the editors
// for one chord and its command (key list, four modifier boxes, command combo
// box), Add/Update, Delete and OK. It works on the dialog's controls through
// IDialogView only; the Windows dialog forwards its messages here.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/dialog_controls.h"
#include "platform/win_types.h"

class CCmdNameMap;
class CCmdTextMap;

namespace vantry {

class IHotkeyProbe;

// What the dialog reads of the library's command tables; either may be null.
struct CommandTables {
  const CCmdNameMap* aliases = nullptr;
  const CCmdTextMap* texts = nullptr;
};

}  // namespace vantry

class CKeyCommandDlg {
 public:
  // The list columns: key name, four marks, command.
  enum Column { kColKey = 0, kColShift, kColCtrl, kColAlt, kColWin, kColCommand };

  struct RowData {
    std::string key;
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
    bool win = false;
    std::string command;
  };

  // `captionFormat` is string 102 of the library ("×%d Vantry"); its first
  // "%d" takes the monitor count. `probe` may be null (no conflict probe).
  CKeyCommandDlg(vantry::IDialogView& view, int monitors, std::string captionFormat,
                 vantry::CommandTables tables, vantry::IHotkeyProbe* probe);
  CKeyCommandDlg(const CKeyCommandDlg&) = delete;
  CKeyCommandDlg& operator=(const CKeyCommandDlg&) = delete;

  void SetLines(const std::vector<std::string>& lines) { m_lines = lines; }
  void GetLines(std::vector<std::string>& lines) const { lines = m_lines; }

  // WM_INITDIALOG; TRUE.
  BOOL OnInitDialog();
  // WM_COMMAND from a control; false for what the dialog leaves to the base.
  bool OnCommand(int id, int code);
  // WM_NOTIFY from a control; true (with *result) when handled.
  bool OnNotify(int id, int code, LRESULT* result);
  // WM_KEYDOWN (after which the default handling still runs) and the private
  // refresh message; true when it was one of them.
  bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam);

  // The handlers, in the order the dialog uses them.
  void FillKeyCombo();
  void FillCommandCombo();
  void FillList();
  RowData ReadRow(int row) const;
  int FindRowByChord(const std::string& key, bool shift, bool ctrl, bool alt, bool win) const;
  void SyncEditorsFromChord();
  void LoadSelectedRow();
  void SelectRowByCommand();
  void OnAddUpdate();
  void OnDeleteRow();
  void OnUpdateAddButton();
  void OnBnClickedOk();
  std::string BuildLine(int row) const;

  // "o" for a set flag, " " for a clear one.
  static const char* FlagMark(bool set) { return set ? "o" : " "; }
  // "Ctrl+Alt+Del": how a chord is named in the dialog's notes.
  static std::string ChordName(const std::string& key, bool shift, bool ctrl, bool alt, bool win);
  // True for the chords that Windows keeps for itself (Ctrl+Alt+Del, Win+L...).
  static bool IsReservedBySystem(int virtKey, bool shift, bool ctrl, bool alt, bool win);

  int m_nMonitors;
  std::vector<std::string> m_lines;

 private:
  struct Editors {
    std::string key;
    bool shift, ctrl, alt, win;
  };
  Editors ReadEditors() const;
  void SelectRow(int row);
  void UpdateChordNote(const Editors& editors, bool assignable);
  std::string AliasToCommand(const std::string& text) const;
  int TextToMsg(const std::string& text) const;

  vantry::IDialogView& view_;
  std::string captionFormat_;
  vantry::CommandTables tables_;
  vantry::IHotkeyProbe* probe_;

  vantry::ICheckBox& m_chkAlt;
  vantry::ICheckBox& m_chkCtrl;
  vantry::ICheckBox& m_chkShift;
  vantry::ICheckBox& m_chkWin;
  vantry::IControl& m_btnAdd;
  vantry::IComboBox& m_comboKey;
  vantry::IComboBox& m_comboCommand;
  vantry::IListView& m_listKeys;
  vantry::IControl& m_editFilter;
  vantry::IControl& m_staticNote;

  // The chord the note was last worked out for, so that typing a command
  // does not probe the system again for every character.
  std::uint32_t notedChord_ = 0;
  bool notedAssignable_ = false;
};
