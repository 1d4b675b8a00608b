// The controls that the dialogs' logic works with, and the dialog view that
// hands them out by control id. The logic of every dialog (screen settings,
// configuration name, key assignment) is written against these interfaces
// only; the Windows build implements them over the dialog's child windows
// with the wide (W) control messages, the unit tests with an in-memory fake
// that behaves like the real controls wherever the logic depends on it.
//
// Texts are Shift_JIS bytes; the Windows build converts them to and from
// UTF-16 with code page 932, whatever the system's ANSI code page is.
#pragma once

#include <string>

#include "platform/win_types.h"

namespace vantry {

// List-view notification codes that the dialogs handle (WM_NOTIFY's code).
constexpr int kNmClick = -2;
constexpr int kNmDblClk = -3;
constexpr int kNmRClick = -5;
constexpr int kNmKillFocus = -8;
constexpr int kLvnItemChanged = -101;
constexpr int kLvnKeyDown = -155;

// WM_COMMAND notification codes of the controls the dialogs use.
constexpr int kBnClicked = 0;
constexpr int kCbnSelChange = 1;
constexpr int kCbnEditChange = 5;
constexpr int kCbnEditUpdate = 6;
constexpr int kEnChange = 0x300;

// List-view extended styles the dialogs add.
constexpr DWORD kLvsExGridLines = 0x1;
constexpr DWORD kLvsExFullRowSelect = 0x20;

// Any child control: its enabled state, its window text, focus, visibility.
class IControl {
 public:
  virtual ~IControl() = default;

  virtual void Enable(bool enabled) = 0;
  virtual bool IsEnabled() const = 0;
  // SetWindowTextW / GetWindowTextW: for a combo box with an edit field this
  // is the edit field's text; for an edit, static or button its text.
  virtual void SetText(const std::string& text) = 0;
  virtual std::string GetText() const = 0;
  virtual void SetFocus() = 0;
  // EM_SETSEL(0, -1): an edit's whole text selected, so that what the user
  // types replaces it. Other controls ignore it.
  virtual void SelectAllText() = 0;
  virtual void Show(bool visible) = 0;
  virtual bool IsVisible() const = 0;
};

// A check box (BS_AUTOCHECKBOX). Setting the state raises no notification.
class ICheckBox : public virtual IControl {
 public:
  virtual bool IsChecked() const = 0;
  virtual void SetChecked(bool checked) = 0;
};

// A list view in report view. Items and columns count from 0.
class IListView : public virtual IControl {
 public:
  // A left-aligned column (LVCFMT_LEFT) `width` pixels wide at 96 DPI, wider
  // on a display with more dots per inch (as much as the dialog itself grows);
  // returns its index or -1.
  virtual int InsertColumn(int index, const std::string& heading, int width) = 0;
  virtual DWORD GetExtendedStyle() const = 0;
  virtual void SetExtendedStyle(DWORD style) = 0;

  virtual int GetItemCount() const = 0;
  // Inserts an item with its text in column 0. A list with LVS_SORTASCENDING
  // puts it at its sorted place instead of `index`: the returned index is
  // where it landed (-1 on failure), and is the one to use afterwards.
  virtual int InsertItem(int index, const std::string& text) = 0;
  virtual bool SetItemText(int item, int subItem, const std::string& text) = 0;
  // Empty for an item or column that does not exist.
  virtual std::string GetItemText(int item, int subItem) const = 0;
  virtual bool SetItemData(int item, LPARAM data) = 0;
  // 0 for an item that does not exist.
  virtual LPARAM GetItemData(int item) const = 0;
  virtual bool DeleteItem(int item) = 0;
  virtual bool DeleteAllItems() = 0;

  // GetNextItem(start, LVNI_SELECTED): the first selected item after `start`
  // (-1 searches from the beginning), or -1 when there is none.
  virtual int GetNextSelected(int start = -1) const = 0;
  // Sets or clears LVIS_SELECTED (state mask LVIS_SELECTED only). A change of
  // state raises LVN_ITEMCHANGED to the dialog; in a single-selection list,
  // selecting an item first deselects the one that was selected.
  virtual bool SetSelected(int item, bool selected) = 0;
  virtual bool EnsureVisible(int item, bool partialOk) = 0;
};

// A combo box: CBS_DROPDOWNLIST (no edit field) or CBS_DROPDOWN (with one).
// Changing the list or the selection from the program raises no notification.
class IComboBox : public virtual IControl {
 public:
  virtual int GetCount() const = 0;
  // Appends to an unsorted list; returns the new entry's index or -1.
  virtual int AddString(const std::string& text) = 0;
  virtual bool DeleteString(int index) = 0;
  virtual void ResetContent() = 0;
  // CB_GETCURSEL: -1 when nothing is selected.
  virtual int GetCurSel() const = 0;
  // CB_SETCURSEL: -1 clears the selection. Selecting an entry also puts its
  // text into the edit field; false when `index` names no entry.
  virtual bool SetCurSel(int index) = 0;
  // CB_GETLBTEXT: empty for an index that names no entry.
  virtual std::string GetLBText(int index) const = 0;
  // CB_FINDSTRINGEXACT: the first entry after `start` (-1: from the
  // beginning, wrapping around) equal to `text` ignoring letter case, or -1.
  virtual int FindStringExact(const std::string& text, int start = -1) const = 0;
};

// The dialog as its logic sees it.
class IDialogView {
 public:
  virtual ~IDialogView() = default;

  // The child controls by id. The reference stays valid while the dialog
  // exists; asking for an id the template lacks gives a control whose
  // operations do nothing and whose queries return empty results.
  virtual IControl& Control(int id) = 0;
  virtual ICheckBox& CheckBox(int id) = 0;
  virtual IListView& ListView(int id) = 0;
  virtual IComboBox& ComboBox(int id) = 0;

  virtual HWND Window() const = 0;
  virtual void SetCaption(const std::string& text) = 0;
  virtual std::string GetCaption() const = 0;
  // PostMessageA to the dialog's own window; the message is handled after
  // the current one, in posting order.
  virtual bool Post(UINT message, WPARAM wParam, LPARAM lParam) = 0;
  // Ends the modal dialog with `result` once the current message returns.
  virtual void End(int result) = 0;
  // MessageBoxW owned by the dialog; returns the button pressed (IDOK...).
  virtual int ShowMessage(const std::string& text, const std::string& caption, UINT type) = 0;
  // SetTimer / KillTimer on the dialog's window (WM_TIMER with the id).
  virtual bool SetTimer(UINT_PTR id, UINT milliseconds) = 0;
  virtual void KillTimer(UINT_PTR id) = 0;
};

}  // namespace vantry
