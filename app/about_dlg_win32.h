// The About box: template 100, closed with its OK button (or Esc, or its close
// box), centred on the primary monitor's work area (its owner, the hidden main
// dialog, sits at the screen's corner); and the opener that runs it over the
// main dialog.
#pragma once

#include "app/about_box.h"
#include "app/main_dialog_host_win32.h"

namespace vantry {

class AboutBoxOpener final : public IAboutBox {
 public:
  // `owner` is the main dialog's window the About box is run over; its
  // template is in the owner's module.
  explicit AboutBoxOpener(const Win32MainDialogHost& owner) noexcept : owner_(owner) {}
  void DoModal() override;

 private:
  const Win32MainDialogHost& owner_;
};

}  // namespace vantry
