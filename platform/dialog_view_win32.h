// The dialog view over a DialogBase's window: controls by id, posting to
// itself, ending the dialog, message boxes, the caption and timers. Each
// forwards to its Win32 call; the controls are made on first request and live
// as long as the view.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/dialog_controls.h"
#include "platform/dialog_controls_win32.h"
#include "platform/win_types.h"

namespace vantry {

class DialogBase;

class Win32DialogView final : public IDialogView {
 public:
  // The view may be made before the dialog's window exists; it reaches the
  // window through the dialog at every call.
  explicit Win32DialogView(DialogBase& dialog) noexcept : dialog_(dialog) {}
  Win32DialogView(const Win32DialogView&) = delete;
  Win32DialogView& operator=(const Win32DialogView&) = delete;

  IControl& Control(int id) override;
  ICheckBox& CheckBox(int id) override;
  IListView& ListView(int id) override;
  IComboBox& ComboBox(int id) override;

  HWND Window() const override;
  void SetCaption(const std::string& text) override;
  std::string GetCaption() const override;
  bool Post(UINT message, WPARAM wParam, LPARAM lParam) override;
  void End(int result) override;
  int ShowMessage(const std::string& text, const std::string& caption, UINT type) override;
  bool SetTimer(UINT_PTR id, UINT milliseconds) override;
  void KillTimer(UINT_PTR id) override;

 private:
  template <typename T>
  static T& Find(std::map<int, std::unique_ptr<T>>& controls, const DialogBase& dialog, int id);

  DialogBase& dialog_;
  // One map per kind: asking for an id as a list view and as a plain control
  // gives two views of the same child window.
  std::map<int, std::unique_ptr<Win32Control>> controls_;
  std::map<int, std::unique_ptr<Win32CheckBox>> checkBoxes_;
  std::map<int, std::unique_ptr<Win32ListView>> listViews_;
  std::map<int, std::unique_ptr<Win32ComboBox>> comboBoxes_;
};

}  // namespace vantry
