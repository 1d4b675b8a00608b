#include "app/main_dialog_messages.h"

#include "app/command.h"
#include "hooklib/chord_msg.h"
#include "platform/private_messages.h"

namespace vantry {

bool DispatchMainDialogMessage(CVantryDlg& dialog, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  *result = 0;
  if (message == dialog.TaskbarCreatedMessage() && message != 0) {
    dialog.OnTaskbarCreated();
    return true;
  }
  Command command{};
  if (CommandFromMessage(message, wParam, &command)) {
    dialog.OnCommandMessage(command);
    return true;
  }
  switch (message) {
    case WM_CHORD_COMMAND:
      dialog.OnChordCommand(wParam, lParam);
      return true;
    case CHORD_MSG_TRAYNOTIFY:
      dialog.OnTrayNotify(lParam);
      return true;
    case kMsgWindowRefused:
      dialog.OnWindowRefused();
      return true;
    case WM_DISPLAYCHANGE:
      dialog.OnDisplayChange();
      return true;
    case WM_SETTINGCHANGE:
      if (wParam != SPI_SETWORKAREA) return false;
      dialog.OnWorkAreaChange();
      return true;
    case WM_QUERYENDSESSION:
      // Vantry never holds up the end of a session.
      *result = TRUE;
      return true;
    case WM_ENDSESSION:
      dialog.OnEndSession(wParam != 0);
      return true;
    case WM_WTSSESSION_CHANGE:
      dialog.OnSessionChange(wParam);
      return true;
    case WM_POWERBROADCAST:
      dialog.OnPowerBroadcast(wParam);
      *result = TRUE;
      return true;
    default:
      return false;
  }
}

}  // namespace vantry
