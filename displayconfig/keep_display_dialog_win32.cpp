/*
 * Asks the keep-display question as a modal window. AskKeepDisplay builds the dialog over
 * KeepDisplayDialog, with GetTickCount as its clock. Once the window exists, it is centred on the
 * primary work area and made topmost. The modal result is then turned back into an answer.
 */
#include "displayconfig/keep_display_dialog_win32.h"

#include "displayconfig/screen_settings_ids.h"
#include "platform/dialog_window_win32.h"

namespace vantry {

void CenterOnPrimaryWorkArea(HWND window, bool topmost) {
  const POINT origin{0, 0};
  MONITORINFO info{};
  info.cbSize = sizeof info;
  // When the monitor information cannot be read, the window is left where the dialog manager put
  // it.
  if (!::GetMonitorInfoW(::MonitorFromPoint(origin, MONITOR_DEFAULTTOPRIMARY), &info)) return;
  RECT box{};
  ::GetWindowRect(window, &box);
  const POINT at = CenteredIn(info.rcWork, box.right - box.left, box.bottom - box.top);
  // Without topmost, the z-order and activation are left alone and only the position changes.
  const UINT flags = topmost ? SWP_NOSIZE : SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE;
  ::SetWindowPos(window, topmost ? HWND_TOPMOST : nullptr, at.x, at.y, 0, 0, flags);
}

namespace {

#ifdef VANTRY_BENCH_KEEP_SECONDS
constexpr int kKeepSeconds = VANTRY_BENCH_KEEP_SECONDS;  // the soak run's bench build only
#else
constexpr int kKeepSeconds = RevertCountdown::kSeconds;
#endif

}  // namespace

KeepDisplayAnswer Win32KeepDisplayQuestion::AskKeepDisplay() {
  DialogWindow<KeepDisplayDialog> dialog(instance_, IDD_KEEP_DISPLAY, [] { return ::GetTickCount(); },
                                          kKeepSeconds);
  dialog.SetInitStep([](HWND window) { CenterOnPrimaryWorkArea(window, true); });
  return KeepDisplayDialog::AnswerOf(dialog.DoModal(owner_.hwnd()));
}

}  // namespace vantry
