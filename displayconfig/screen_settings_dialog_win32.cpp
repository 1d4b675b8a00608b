#include "displayconfig/screen_settings_dialog_win32.h"

#include <utility>
#include <vector>

#include "displayconfig/screen_settings_ids.h"
#include "platform/wide_win32.h"

CDlgNameWindow::CDlgNameWindow(HINSTANCE instance, std::string name)
    : DialogBase(instance, IDD_CONFIG_NAME), view_(*this), dlg_(std::move(name)) {}

BOOL CDlgNameWindow::OnInitDialog() { return dlg_.OnInitDialog(view_); }

void CDlgNameWindow::OnCommand(int id, int notifyCode, HWND) { dlg_.OnCommand(id, notifyCode); }

int Win32NameDialogRunner::RunNameDialog(std::string* name) {
  CDlgNameWindow dialog(instance_, *name);
  const int result = static_cast<int>(dialog.DoModal(nullptr));
  if (result == IDOK) *name = dialog.name();
  return result;
}

std::string FullPathForUser(const char* relativeName) {
  // Asked wide, so that a folder with a Japanese name is shown right whatever
  // the ANSI code page is.
  const std::wstring relative = vantry::Wide(relativeName);
  std::vector<wchar_t> buffer(MAX_PATH);
  for (;;) {
    const DWORD length = ::GetFullPathNameW(relative.c_str(), static_cast<DWORD>(buffer.size()), buffer.data(), nullptr);
    if (length == 0) return relativeName;
    if (length < buffer.size()) return vantry::Cp932(std::wstring_view(buffer.data(), length));
    buffer.resize(length + 1);
  }
}

namespace {

ScreenSettingsServices ServicesFor(vantry::IDisplayServices& display, vantry::IMonitorServices& monitors,
                                   vantry::INameDialogRunner& names, vantry::IKeepDisplayQuestion& keep) {
  ScreenSettingsServices services{display, monitors, names};
  services.keepQuestion = &keep;
  services.filePath = kMonitorInfoFileName;
  services.shownFilePath = FullPathForUser(kMonitorInfoFileName);
  return services;
}

}  // namespace

CDlgMonitorWindow::CDlgMonitorWindow(HINSTANCE instance, const CMonitorInfoArray& live)
    : DialogBase(instance, IDD_SCREEN_SETTINGS),
      view_(*this),
      names_(instance),
      keep_(instance, *this),
      dlg_(live, ServicesFor(display_, monitors_, names_, keep_)) {}

void CDlgMonitorWindow::DoModal() { DialogBase::DoModal(nullptr); }

void CDlgMonitorWindow::BringToFront() {
  if (hwnd() == nullptr) return;
  const UINT flags = SWP_NOSIZE | SWP_NOMOVE | SWP_SHOWWINDOW;
  ::SetWindowPos(hwnd(), HWND_TOPMOST, 0, 0, 0, 0, flags);
  ::SetWindowPos(hwnd(), HWND_NOTOPMOST, 0, 0, 0, 0, flags);
}

BOOL CDlgMonitorWindow::OnInitDialog() { return dlg_.OnInitDialog(view_); }

void CDlgMonitorWindow::OnCommand(int id, int notifyCode, HWND) { dlg_.OnCommand(id, notifyCode); }

bool CDlgMonitorWindow::OnNotify(int id, int code, NMHDR*, LRESULT* result) {
  return dlg_.OnNotify(id, code, result);
}

bool CDlgMonitorWindow::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (!dlg_.OnPosted(message, wParam, lParam)) return false;
  *result = 0;
  return true;
}
