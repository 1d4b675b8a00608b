#include "displayconfig/screen_settings_dialog_win32.h"

#include <vector>

#include "displayconfig/screen_settings_ids.h"
#include "platform/wide_win32.h"

namespace vantry {

int Win32NameDialogRunner::RunNameDialog(HWND owner, std::string* name) {
  DialogWindow<CDlgName> dialog(instance_, IDD_CONFIG_NAME, *name);
  const int result = static_cast<int>(dialog.DoModal(owner));
  if (result == IDOK) *name = dialog.logic().name();
  return result;
}

std::string FullPathForUser(const char* relativeName) {
  // Asked wide, so that a folder with a Japanese name is shown right whatever
  // the ANSI code page is.
  const std::wstring relative = Wide(relativeName);
  std::vector<wchar_t> buffer(MAX_PATH);
  for (;;) {
    const DWORD length = ::GetFullPathNameW(relative.c_str(), static_cast<DWORD>(buffer.size()), buffer.data(), nullptr);
    if (length == 0) return relativeName;
    if (length < buffer.size()) return Cp932(std::wstring_view(buffer.data(), length));
    buffer.resize(length + 1);
  }
}

namespace {

ScreenSettingsServices ServicesFor(IDisplayServices& display, IMonitorServices& monitors,
                                   INameDialogRunner& names, IKeepDisplayQuestion& keep,
                                   IWindowLayoutRecorder* layoutRecorder) {
  ScreenSettingsServices services{display, monitors, names};
  services.keepQuestion = &keep;
  services.layoutRecorder = layoutRecorder;
  services.filePath = kMonitorInfoFileName;
  services.shownFilePath = FullPathForUser(kMonitorInfoFileName);
  return services;
}

}  // namespace

ScreenSettingsWindow::ScreenSettingsWindow(HINSTANCE instance, HWND owner, const CMonitorInfoArray& live,
                                           IWindowLayoutRecorder* layoutRecorder)
    : LogicDialogBase(instance, IDD_SCREEN_SETTINGS),
      owner_(owner),
      names_(instance),
      keep_(instance, *this),
      dlg_(view(), live, ServicesFor(display_, monitors_, names_, keep_, layoutRecorder)) {}

bool ScreenSettingsWindow::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  // Every top-level window is told of a display change, whoever made it.
  if (message == WM_DISPLAYCHANGE) dlg_.OnDisplayChange();
  return LogicDialogBase::OnMessage(message, wParam, lParam, result);
}

void ScreenSettingsWindow::DoModal() { DialogBase::DoModal(owner_); }

void ScreenSettingsWindow::BringToFront() {
  if (hwnd() == nullptr) return;
  const UINT flags = SWP_NOSIZE | SWP_NOMOVE | SWP_SHOWWINDOW;
  ::SetWindowPos(hwnd(), HWND_TOPMOST, 0, 0, 0, 0, flags);
  ::SetWindowPos(hwnd(), HWND_NOTOPMOST, 0, 0, 0, 0, flags);
  // A dialog of its own (設定名, a message, the question after a change) is
  // what the user has to answer: it goes in front of the screen settings
  // dialog, which stays disabled behind it.
  HWND answering = ::GetLastActivePopup(hwnd());
  if (answering != nullptr && answering != hwnd()) {
    ::SetWindowPos(answering, HWND_TOP, 0, 0, 0, 0, flags);
    ::SetForegroundWindow(answering);
  }
}

}  // namespace vantry
