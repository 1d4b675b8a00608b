// The question "この表示設定を維持しますか？" (template 134) as the generic
// Windows dialog over its logic, centred on the primary monitor and kept on
// top.
#pragma once

#include "displayconfig/keep_display.h"
#include "platform/dialog_base_win32.h"

namespace vantry {

// Moves `window` to the middle of the primary monitor's work area (where the
// user looks after a change, whichever monitor the owner is on); `topmost`
// also keeps it above every other window.
void CenterOnPrimaryWorkArea(HWND window, bool topmost);

// Asks over the window that `owner` has at the time of asking.
class Win32KeepDisplayQuestion final : public IKeepDisplayQuestion {
 public:
  Win32KeepDisplayQuestion(HINSTANCE instance, const DialogBase& owner) noexcept
      : instance_(instance), owner_(owner) {}
  KeepDisplayAnswer AskKeepDisplay() override;

 private:
  HINSTANCE instance_;
  const DialogBase& owner_;
};

}  // namespace vantry
