// The generic Windows dialog: a DialogBase that makes its logic with a view
// over its own window and forwards every message of the dialog contract
// (platform/dialog_logic.h) to it. No dialog needs a forwarder of its own.
#pragma once

#include <functional>
#include <utility>

#include "platform/dialog_base_win32.h"
#include "platform/dialog_logic.h"
#include "platform/dialog_view_win32.h"

namespace vantry {

// The forwarding, apart from the logic's type.
class LogicDialogBase : public DialogBase {
 public:
  LogicDialogBase(HINSTANCE instance, int templateId) noexcept
      : DialogBase(instance, templateId), view_(*this) {}

  // What only the window itself does at WM_INITDIALOG (its icon, its place
  // on the screen), run before the logic's own OnInitDialog. Set before the
  // dialog is run.
  using WindowStep = std::function<void(HWND window)>;
  void SetInitStep(WindowStep step) { initStep_ = std::move(step); }

 protected:
  IDialogView& view() noexcept { return view_; }
  virtual IDialogLogic& handlers() = 0;

  BOOL OnInitDialog() override;
  void OnCommand(int id, int notifyCode, HWND control) override;
  bool OnNotify(int id, int code, NMHDR* header, LRESULT* result) override;
  bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

 private:
  Win32DialogView view_;
  WindowStep initStep_;
};

// `Logic` is made as Logic(IDialogView&, args...) and lives as long as the
// dialog object.
template <typename Logic>
class DialogWindow final : public LogicDialogBase {
 public:
  template <typename... Args>
  DialogWindow(HINSTANCE instance, int templateId, Args&&... args)
      : LogicDialogBase(instance, templateId), logic_(view(), std::forward<Args>(args)...) {}

  Logic& logic() noexcept { return logic_; }
  const Logic& logic() const noexcept { return logic_; }
  // The view over this window, for a part the program sets beside the logic
  // (the main dialog's tray icon).
  using LogicDialogBase::view;

 private:
  IDialogLogic& handlers() override { return logic_; }

  Logic logic_;
};

}  // namespace vantry
