#include "hooklib/key_command_dlg_win32.h"

#include <commctrl.h>

#include <algorithm>
#include <iterator>
#include <string>

#include "hooklib/hotkey_probe_win32.h"
#include "hooklib/key_command_dlg.h"
#include "hooklib/key_dialog_texts.h"
#include "hooklib/keyhold_ids.h"
#include "hooklib/keyhold_process.h"
#include "platform/dialog_window_win32.h"
#include "platform/wide_win32.h"

namespace vantry {
namespace {

// The large icon only, the library's icon 128; a shared icon, never destroyed.
void SetLibraryIcon(HINSTANCE module, HWND dialog) {
  HICON icon = ::LoadIconW(module, MAKEINTRESOURCEW(IDI_KEYHOLD));
  if (icon) ::SendMessageW(dialog, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
}

// In the middle of the primary monitor's work area, where the program's
// other dialogs open, rather than at the template's place at the screen's
// corner, over the tray icon. A dialog larger than the area shows its
// caption and top-left corner.
void CenterOnPrimaryWorkArea(HWND dialog) {
  MONITORINFO primary{};
  primary.cbSize = sizeof primary;
  if (!::GetMonitorInfoW(::MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY), &primary)) return;
  RECT box{};
  if (!::GetWindowRect(dialog, &box)) return;
  const RECT& area = primary.rcWork;
  const LONG x = std::max(area.left, area.left + ((area.right - area.left) - (box.right - box.left)) / 2);
  const LONG y = std::max(area.top, area.top + ((area.bottom - area.top) - (box.bottom - box.top)) / 2);
  ::SetWindowPos(dialog, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

std::string LoadLibraryString(HINSTANCE module, UINT id) {
  // The resource's own UTF-16, converted with code page 932 (not the ANSI one).
  wchar_t buffer[256] = {};
  const int length = ::LoadStringW(module, id, buffer, static_cast<int>(std::size(buffer)));
  return Cp932(std::wstring_view(buffer, length > 0 ? static_cast<std::size_t>(length) : 0));
}

// The program's main window, handed over when the hook was installed: the
// dialog's owner, so that it is disabled while the dialog runs and the dialog
// gets no taskbar button of its own. Null when there is none.
HWND ProgramWindow() {
  HWND window = TheKeyholdProcess().state.hWndNotify.load();
  return window != nullptr && ::IsWindow(window) ? window : nullptr;
}

}  // namespace

int Win32KeyAssignmentUi::RunDialog(int monitors, std::vector<KeyAssignment>& assignments,
                                    CommandTables tables) {
  // The list view's window class, whatever the program that loaded us did.
  INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_LISTVIEW_CLASSES | ICC_STANDARD_CLASSES};
  ::InitCommonControlsEx(&controls);
  Win32HotkeyProbe probe;
  // Template 2002 run modally over CKeyCommandDlg.
  DialogWindow<CKeyCommandDlg> dialog(module_, IDD_KEYCOMMAND, monitors,
                                      LoadLibraryString(module_, IDS_KEYDLG_CAPTION), tables, &probe);
  const HINSTANCE module = module_;
  dialog.SetInitStep([module](HWND window) {
    SetLibraryIcon(module, window);
    CenterOnPrimaryWorkArea(window);
  });
  dialog.logic().SetAssignments(assignments);
  const INT_PTR result = dialog.DoModal(ProgramWindow());
  if (result == IDOK) assignments = dialog.logic().Assignments();
  return static_cast<int>(result);
}

void Win32KeyAssignmentUi::ShowError(const std::string& text) {
  ::MessageBoxW(ProgramWindow(), Wide(text).c_str(), Wide(keytext::kMessageCaption).c_str(),
                MB_OK | MB_ICONWARNING | MB_SETFOREGROUND);
}

}  // namespace vantry
