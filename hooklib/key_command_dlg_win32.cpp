#include "hooklib/key_command_dlg_win32.h"

#include <commctrl.h>

#include <string>
#include <iterator>
#include <utility>

#include "hooklib/chord_msg.h"
#include "hooklib/hotkey_probe_win32.h"
#include "hooklib/key_command_dlg.h"
#include "hooklib/key_dialog_texts.h"
#include "hooklib/keyhold_ids.h"
#include "hooklib/keyhold_process.h"
#include "platform/dialog_base_win32.h"
#include "platform/dialog_view_win32.h"
#include "platform/private_messages.h"
#include "platform/wide_win32.h"

namespace vantry {
namespace {

// Template 2002 run modally, its messages handed to CKeyCommandDlg, which
// sees the dialog through the control layer's view of it.
class KeyCommandDialog final : public DialogBase {
 public:
  KeyCommandDialog(HINSTANCE module, int monitors, std::string captionFormat, CommandTables tables,
                   IHotkeyProbe* probe)
      : DialogBase(module, IDD_KEYCOMMAND),
        view_(*this),
        logic_(view_, monitors, std::move(captionFormat), tables, probe) {}

  CKeyCommandDlg& logic() { return logic_; }

 protected:
  BOOL OnInitDialog() override {
    // The large icon only, the library's icon 128; a shared icon, never destroyed.
    HICON icon = ::LoadIconW(instance(), MAKEINTRESOURCEW(IDI_KEYHOLD));
    if (icon) ::SendMessageW(hwnd(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
    return logic_.OnInitDialog();
  }

  void OnCommand(int id, int notifyCode, HWND control) override {
    if (!logic_.OnCommand(id, notifyCode)) DialogBase::OnCommand(id, notifyCode, control);
  }

  bool OnNotify(int id, int code, NMHDR*, LRESULT* result) override {
    return logic_.OnNotify(id, code, result);
  }

  bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override {
    switch (message) {
      case kMsgKeyDialogSelectionSettled:
      case CHORD_MSG_KEYDLG_REFRESH:
        logic_.OnMessage(message, wParam, lParam);
        *result = 0;
        return true;
      default:
        return false;
    }
  }

 private:
  Win32DialogView view_;
  CKeyCommandDlg logic_;
};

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
  KeyCommandDialog dialog(module_, monitors, LoadLibraryString(module_, IDS_KEYDLG_CAPTION), tables,
                          &probe);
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
