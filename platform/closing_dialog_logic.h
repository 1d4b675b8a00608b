// The logic of a dialog that only shows something (the About box): its OK
// button, Enter, Esc and the close box end it with the id they bring, IDOK
// or IDCANCEL; nothing else does anything.
#pragma once

#include "platform/dialog_controls.h"
#include "platform/dialog_logic.h"

namespace vantry {

class ClosingDialogLogic final : public IDialogLogic {
 public:
  explicit ClosingDialogLogic(IDialogView& view) noexcept : view_(view) {}

 private:
  void OnCommand(int id, int notifyCode) override {
    (void)notifyCode;
    if (id == IDOK || id == IDCANCEL) view_.End(id);
  }

  IDialogView& view_;
};

}  // namespace vantry
