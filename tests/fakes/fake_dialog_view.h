// An in-memory dialog for the dialogs' logic: controls by id that behave like
// the real ones where the logic depends on it, and user actions that raise the
// notifications a real dialog would get.
//
// - A list view keeps LVS_SORTASCENDING order when asked to, places inserted
//   items as the control does (before the items that sort equal) and returns
//   where they landed; selecting an item
//   raises LVN_ITEMCHANGED at once (a single-selection list first deselects the
//   other item, raising its own LVN_ITEMCHANGED).
// - Setting texts, check states or combo selections from the program raises
//   nothing, as with the real controls; the User* actions raise what a click or
//   typing would.
// - Posted messages wait in a queue until the test pumps them.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/dialog_controls.h"
#include "platform/dialog_logic.h"

namespace vantry {

class FakeDialogView;

class FakeControl : public virtual IControl {
 public:
  FakeControl(FakeDialogView& view, int id) : view_(view), id_(id) {}

  void Enable(bool enabled) override { enabled_ = enabled; }
  bool IsEnabled() const override { return enabled_; }
  // Like WM_SETTEXT on an edit, a new text leaves nothing selected.
  void SetText(const std::string& text) override {
    text_ = text;
    allTextSelected_ = false;
  }
  std::string GetText() const override { return text_; }
  void SetFocus() override;
  void SelectAllText() override { allTextSelected_ = true; }
  bool allTextSelected() const { return allTextSelected_; }
  void Show(bool visible) override { visible_ = visible; }
  bool IsVisible() const override { return visible_; }

  int id() const { return id_; }
  // A click on a button or check box: BN_CLICKED to the dialog when enabled.
  // Returns false (and raises nothing) when the control is disabled.
  bool UserClick();

 protected:
  FakeDialogView& view_;
  int id_;
  bool enabled_ = true;
  bool visible_ = true;
  bool allTextSelected_ = false;
  std::string text_;
};

class FakeCheckBox : public FakeControl, public ICheckBox {
 public:
  using FakeControl::FakeControl;
  bool IsChecked() const override { return checked_; }
  void SetChecked(bool checked) override { checked_ = checked; }
  // The user ticks or unticks it: the state flips, then BN_CLICKED.
  bool UserToggle();

 private:
  bool checked_ = false;
};

class FakeListView : public FakeControl, public IListView {
 public:
  struct Column {
    std::string heading;
    int width;
  };
  struct Row {
    std::vector<std::string> texts;  // by column; may be shorter than the columns
    LPARAM data = 0;
    bool selected = false;
  };

  using FakeControl::FakeControl;

  // The styles of the template, set by the test as the resource has them.
  bool singleSelection = false;
  bool sortAscending = false;

  int InsertColumn(int index, const std::string& heading, int width) override;
  DWORD GetExtendedStyle() const override { return extendedStyle_; }
  void SetExtendedStyle(DWORD style) override { extendedStyle_ = style; }
  int GetItemCount() const override { return static_cast<int>(rows_.size()); }
  int InsertItem(int index, const std::string& text) override;
  bool SetItemText(int item, int subItem, const std::string& text) override;
  std::string GetItemText(int item, int subItem) const override;
  bool SetItemData(int item, LPARAM data) override;
  LPARAM GetItemData(int item) const override;
  bool DeleteItem(int item) override;
  bool DeleteAllItems() override;
  int GetNextSelected(int start = -1) const override;
  bool SetSelected(int item, bool selected) override;
  bool EnsureVisible(int item, bool partialOk) override;

  const std::vector<Column>& columns() const { return columns_; }
  const std::vector<Row>& rows() const { return rows_; }
  // Column `subItem` of every row, top to bottom.
  std::vector<std::string> ColumnTexts(int subItem) const;
  std::vector<int> SelectedItems() const;
  // The items EnsureVisible was called with, in order.
  const std::vector<int>& ensuredVisible() const { return ensuredVisible_; }

  // A left click on an item: the control selects it (LVN_ITEMCHANGED for
  // every item whose state changes), then NM_CLICK.
  void UserClickItem(int item);
  void UserDoubleClickItem(int item);
  // An arrow key: LVN_KEYDOWN first, then the control moves the selection
  // by `step` items (bounded by the list), as the real control does.
  void UserArrowKey(int step);

 private:
  bool ValidItem(int item) const { return item >= 0 && item < GetItemCount(); }
  void ChangeSelection(int item, bool selected);

  std::vector<Column> columns_;
  std::vector<Row> rows_;
  DWORD extendedStyle_ = 0;
  std::vector<int> ensuredVisible_;
};

class FakeComboBox : public FakeControl, public IComboBox {
 public:
  using FakeControl::FakeControl;

  // CBS_DROPDOWNLIST: no edit field; the text is the selected entry's.
  bool dropDownList = false;

  std::string GetText() const override;
  void SetText(const std::string& text) override;
  int GetCount() const override { return static_cast<int>(entries_.size()); }
  int AddString(const std::string& text) override;
  bool DeleteString(int index) override;
  void ResetContent() override;
  int GetCurSel() const override { return curSel_; }
  bool SetCurSel(int index) override;
  std::string GetLBText(int index) const override;
  int FindStringExact(const std::string& text, int start = -1) const override;

  const std::vector<std::string>& entries() const { return entries_; }

  // The user picks an entry from the list: the selection, CBN_SELCHANGE, and
  // only then the edit text (during the notification it still holds the old).
  void UserSelect(int index);
  // The user types into the edit field (the list closed): the text changes,
  // the list loses its selection, then CBN_EDITUPDATE and CBN_EDITCHANGE.
  void UserType(const std::string& text);

 private:
  std::vector<std::string> entries_;
  int curSel_ = -1;
};

class FakeDialogView : public IDialogView {
 public:
  struct Posted {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
  };
  struct ShownMessageBox {
    std::string text;
    std::string caption;
    UINT type;
  };

  FakeDialogView();
  ~FakeDialogView() override;

  // Wires every handler below to the logic, as the Windows dialog forwards
  // its messages; then InitDialog() stands for WM_INITDIALOG.
  void Attach(IDialogLogic& logic);
  BOOL InitDialog();
  // WM_TIMER for a running timer; false (and nothing raised) when it is not.
  bool FireTimer(UINT_PTR id);
  // WM_DESTROY: the window goes, whether or not the logic ended it. The
  // timers stay as the logic left them, so that a test sees what it let go.
  void Destroy();
  // What the attached logic set as the result of the last WM_NOTIFY; empty
  // when it left that notification unhandled.
  std::optional<LRESULT> lastNotifyResult() const { return lastNotifyResult_; }

  // Wired by the test to the logic under test (or by Attach).
  std::function<void(int id, int code)> onCommand;  // WM_COMMAND from a control
  std::function<void(int id, int code)> onNotify;   // WM_NOTIFY from a control
  std::function<void(UINT message, WPARAM wParam, LPARAM lParam)> onPosted;
  std::function<void(UINT_PTR id)> onTimer;
  // The button a message box returns; IDOK unless the test says otherwise.
  std::function<int(const ShownMessageBox&)> answerMessageBox;
  bool postSucceeds = true;

  FakeControl& Control(int id) override;
  FakeCheckBox& CheckBox(int id) override;
  FakeListView& ListView(int id) override;
  FakeComboBox& ComboBox(int id) override;

  HWND Window() const override { return reinterpret_cast<HWND>(0xD1A106); }
  void SetCaption(const std::string& text) override { caption_ = text; }
  std::string GetCaption() const override { return caption_; }
  bool Post(UINT message, WPARAM wParam, LPARAM lParam) override;
  void End(int result) override;
  int ShowMessage(const std::string& text, const std::string& caption, UINT type) override;
  bool SetTimer(UINT_PTR id, UINT milliseconds) override;
  void KillTimer(UINT_PTR id) override;

  // Handles the posted messages in order, including those posted while they
  // are handled, until the queue is empty; returns how many were handled.
  // Throws std::logic_error after 10,000, which only a posting loop reaches.
  int PumpPosted();
  const std::deque<Posted>& posted() const { return posted_; }

  bool ended() const { return ended_; }
  int endResult() const { return endResult_; }
  const std::vector<ShownMessageBox>& messageBoxes() const { return messageBoxes_; }
  // Running timers: id to period.
  const std::map<UINT_PTR, UINT>& timers() const { return timers_; }
  int focusedControl() const { return focused_; }

  // Raised by the fake controls.
  void RaiseCommand(int id, int code);
  void RaiseNotify(int id, int code);
  void SetFocusedControl(int id) { focused_ = id; }

 private:
  template <typename T>
  T& Get(int id);

  std::map<int, std::unique_ptr<FakeControl>> controls_;
  IDialogLogic* attached_ = nullptr;
  std::optional<LRESULT> lastNotifyResult_;
  std::string caption_;
  std::deque<Posted> posted_;
  bool ended_ = false;
  int endResult_ = 0;
  std::vector<ShownMessageBox> messageBoxes_;
  std::map<UINT_PTR, UINT> timers_;
  int focused_ = 0;
};

}  // namespace vantry
