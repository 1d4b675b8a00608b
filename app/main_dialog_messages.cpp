// The main dialog's message map: which message carries a window, a text, a
// monitor number, a command or a session event is decided here, once, for
// the Windows window and the unit tests alike. Any program on the desktop
// can post to the hidden window: nothing here reads what a message points
// to, but for WM_COPYDATA's record, which the system copied into this
// process for the length of the call.
#include "app/command.h"
#include "app/vantry_dlg.h"
#include "hooklib/chord_msg.h"
#include "platform/private_messages.h"

namespace vantry {

bool CVantryDlg::OnPrivateMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  return OnMessage(message, wParam, lParam, &result);
}

bool CVantryDlg::OnWindowMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  return OnMessage(message, wParam, lParam, result);
}

bool CVantryDlg::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  *result = 0;
  // A feature's own messages (the tray's callback and "TaskbarCreated").
  const auto feature = messageHandlers_.find(message);
  if (feature != messageHandlers_.end()) {
    feature->second(wParam, lParam);
    return true;
  }
  Command command{};
  if (CommandFromMessage(message, wParam, &command)) {
    OnCommandMessage(command);
    return true;
  }
  switch (message) {
    case WM_CHORD_COMMAND:
      OnChordCommand(wParam, lParam);
      return true;
    case kMsgWindowRefused:
      OnWindowRefused();
      return true;
    case WM_SYSCOMMAND:
      return OnSysCommand(wParam);
    case WM_PAINT:
      return OnPaint();
    case WM_QUERYDRAGICON:
      *result = reinterpret_cast<LRESULT>(m_hIcon);
      return true;
    case WM_INITMENUPOPUP:
      OnMenuPopup(reinterpret_cast<HMENU>(wParam));
      return false;  // the dialog manager's own handling still runs
    case WM_COPYDATA: {
      const auto* copy = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
      *result = copy != nullptr && OnCopyData(copy->dwData, copy->lpData, copy->cbData) ? TRUE : FALSE;
      return true;
    }
    case WM_DISPLAYCHANGE:
      OnDisplayChange();
      return true;
    case WM_SETTINGCHANGE:
      if (wParam != SPI_SETWORKAREA) return false;
      OnWorkAreaChange();
      return true;
    case WM_QUERYENDSESSION:
      // Vantry never holds up the end of a session.
      *result = TRUE;
      return true;
    case WM_ENDSESSION:
      OnEndSession(wParam != 0);
      return true;
    case WM_WTSSESSION_CHANGE:
      session_.OnSessionChange(wParam);
      return true;
    case WM_POWERBROADCAST:
      session_.OnPowerBroadcast(wParam);
      *result = TRUE;
      return true;
    default:
      return false;
  }
}

}  // namespace vantry
