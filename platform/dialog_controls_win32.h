// The controls of a dialog over its child windows, with the wide (W) control
// messages. Each control finds its window by id (GetDlgItem) at every call,
// so a control of an id the template lacks does nothing and reads as empty.
#pragma once

#include <string>

#include "platform/dialog_controls.h"
#include "platform/win_types.h"

namespace vantry {

class DialogBase;

class Win32Control : public virtual IControl {
 public:
  Win32Control(const DialogBase& dialog, int id) noexcept : dialog_(dialog), id_(id) {}

  void Enable(bool enabled) override;
  bool IsEnabled() const override;
  void SetText(const std::string& text) override;
  std::string GetText() const override;
  void SetFocus() override;
  void SelectAllText() override;
  void Show(bool visible) override;
  bool IsVisible() const override;

 protected:
  // The child window, or null when the dialog has none of this id.
  HWND Handle() const;
  // SendMessageW to the child window; 0 without one.
  LRESULT Send(UINT message, WPARAM wParam, LPARAM lParam) const;

 private:
  const DialogBase& dialog_;
  int id_;
};

class Win32CheckBox final : public Win32Control, public ICheckBox {
 public:
  using Win32Control::Win32Control;
  bool IsChecked() const override;
  void SetChecked(bool checked) override;
};

class Win32ListView final : public Win32Control, public IListView {
 public:
  using Win32Control::Win32Control;
  int InsertColumn(int index, const std::string& heading, int width) override;
  DWORD GetExtendedStyle() const override;
  void SetExtendedStyle(DWORD style) override;
  int GetItemCount() const override;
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
};

class Win32ComboBox final : public Win32Control, public IComboBox {
 public:
  using Win32Control::Win32Control;
  int GetCount() const override;
  int AddString(const std::string& text) override;
  bool DeleteString(int index) override;
  void ResetContent() override;
  int GetCurSel() const override;
  bool SetCurSel(int index) override;
  std::string GetLBText(int index) const override;
  int FindStringExact(const std::string& text, int start = -1) const override;
};

}  // namespace vantry
