// Telling the user what went wrong, in a balloon on the program's tray icon
// (Shell_NotifyIconA NIM_MODIFY with NIF_INFO). One balloon at a time: a
// notice waits until the one shown before it has gone (the shell reports
// NIN_BALLOONTIMEOUT, NIN_BALLOONHIDE or NIN_BALLOONUSERCLICK) or its time is
// up, except one the user just caused, which is shown at once.
#pragma once

#include <deque>
#include <string>

#include "platform/dialog_controls.h"
#include "platform/shell_services.h"

namespace vantry {

// A notice in code page 932: a short title and what happened and what to do.
struct Notice {
  std::string title;
  std::string text;
};

// Sets the balloon of the tray icon `icon` names (hWnd, uID) to the notice,
// cut at character boundaries to fit szInfoTitle and szInfo. False when the
// shell refused it (no tray yet).
bool ShowBalloon(IShellServices& shell, const NOTIFYICONDATAA& icon, const Notice& notice);

// The timer, on the tray icon's window, that ends a balloon's turn when the
// shell says nothing.
constexpr UINT_PTR kBalloonTimerId = 0x7A1;

class TrayNotices {
 public:
  // `window` is the tray icon's window, whose timer limits a balloon's turn.
  TrayNotices(IShellServices& shell, IDialogView& window) : shell_(shell), window_(window) {}

  // Queues the notice; shows it when no other balloon is up.
  void Tell(const NOTIFYICONDATAA& icon, Notice notice);
  // Shows the notice now, in place of a balloon that is up.
  void TellNow(const NOTIFYICONDATAA& icon, Notice notice);
  // The tray callback's lParam: a balloon that went away lets the next show.
  void OnTrayMessage(const NOTIFYICONDATAA& icon, LPARAM lParam);
  // The icon was added again (a new task bar): a notice the shell could not
  // take before is shown now.
  void OnIconAdded(const NOTIFYICONDATAA& icon);
  // WM_TIMER of the icon's window.
  void OnTimer(const NOTIFYICONDATAA& icon, UINT_PTR id);

  bool Showing() const { return showing_; }
  std::size_t Waiting() const { return waiting_.size(); }

 private:
  void ShowNext(const NOTIFYICONDATAA& icon);

  IShellServices& shell_;
  IDialogView& window_;
  std::deque<Notice> waiting_;
  bool showing_ = false;
};

}  // namespace vantry
