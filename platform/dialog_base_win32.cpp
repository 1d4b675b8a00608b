#include "platform/dialog_base_win32.h"

namespace vantry {

namespace {

// Messages whose result a dialog procedure returns directly instead of
// through DWLP_MSGRESULT.
bool ReturnsResultDirectly(UINT message) {
  switch (message) {
    case WM_CHARTOITEM:
    case WM_COMPAREITEM:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
    case WM_INITDIALOG:
    case WM_QUERYDRAGICON:
    case WM_VKEYTOITEM:
      return true;
    default:
      return false;
  }
}

}  // namespace

DialogBase::~DialogBase() {
  if (hwnd_ != nullptr) {
    // The object is going away: the window must no longer reach it.
    ::SetWindowLongPtrA(hwnd_, GWLP_USERDATA, 0);
    if (!modal_) ::DestroyWindow(hwnd_);
  }
}

INT_PTR DialogBase::DoModal(HWND parent) {
  modal_ = true;
  // A Unicode dialog: its template's texts and what the user types stay UTF-16
  // instead of passing through the system's ANSI code page.
  return ::DialogBoxParamW(instance_, MAKEINTRESOURCEW(templateId_), parent, &DialogBase::DialogProc,
                           reinterpret_cast<LPARAM>(this));
}

bool DialogBase::Create(HWND parent) {
  modal_ = false;
  HWND created = ::CreateDialogParamW(instance_, MAKEINTRESOURCEW(templateId_), parent,
                                      &DialogBase::DialogProc, reinterpret_cast<LPARAM>(this));
  return created != nullptr;
}

int DialogBase::RunModalLoop() {
  inLoop_ = true;
  loopEnded_ = false;
  MSG msg;
  while (!loopEnded_) {
    // The wide loop, so that typed characters outside the ANSI code page
    // reach the Unicode dialog whole.
    BOOL got = ::GetMessageW(&msg, nullptr, 0, 0);
    if (got == 0) {
      ::PostQuitMessage(static_cast<int>(msg.wParam));
      break;
    }
    if (got == -1) break;
    if (hwnd_ != nullptr && ::IsDialogMessageW(hwnd_, &msg)) continue;
    ::TranslateMessage(&msg);
    ::DispatchMessageW(&msg);
  }
  inLoop_ = false;
  return loopResult_;
}

void DialogBase::EndDialog(int result) {
  if (modal_) {
    if (hwnd_ != nullptr) ::EndDialog(hwnd_, result);
    return;
  }
  loopResult_ = result;
  loopEnded_ = true;
  if (inLoop_) ::PostMessageA(hwnd_, WM_NULL, 0, 0);  // wake the loop if it waits
}

void DialogBase::DestroyWindow() {
  if (hwnd_ != nullptr) ::DestroyWindow(hwnd_);
}

HWND DialogBase::GetItem(int id) const { return ::GetDlgItem(hwnd_, id); }

void DialogBase::OnCommand(int id, int, HWND) {
  if (id == IDOK || id == IDCANCEL) EndDialog(id);
}

bool DialogBase::OnNotify(int, int, NMHDR*, LRESULT*) { return false; }

bool DialogBase::OnMessage(UINT, WPARAM, LPARAM, LRESULT*) { return false; }

INT_PTR CALLBACK DialogBase::DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  DialogBase* self = nullptr;
  if (message == WM_INITDIALOG) {
    self = reinterpret_cast<DialogBase*>(lParam);
    self->hwnd_ = hwnd;
    ::SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  } else {
    self = reinterpret_cast<DialogBase*>(::GetWindowLongPtrA(hwnd, GWLP_USERDATA));
  }
  // Messages sent before WM_INITDIALOG (WM_SETFONT) or after the object let go.
  if (self == nullptr) return FALSE;

  INT_PTR handled = self->Dispatch(message, wParam, lParam);
  if (message == WM_NCDESTROY) {
    ::SetWindowLongPtrA(hwnd, GWLP_USERDATA, 0);
    self->hwnd_ = nullptr;
  }
  return handled;
}

INT_PTR DialogBase::Dispatch(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) return OnInitDialog();
  if (message == WM_COMMAND) {
    OnCommand(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam));
    return TRUE;
  }
  LRESULT result = 0;
  if (message == WM_NOTIFY) {
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    if (header == nullptr) return FALSE;
    if (!OnNotify(static_cast<int>(header->idFrom), static_cast<int>(header->code), header, &result)) {
      return FALSE;
    }
    ::SetWindowLongPtrA(hwnd_, DWLP_MSGRESULT, result);
    return TRUE;
  }
  if (!OnMessage(message, wParam, lParam, &result)) return FALSE;
  if (ReturnsResultDirectly(message)) return static_cast<INT_PTR>(result);
  ::SetWindowLongPtrA(hwnd_, DWLP_MSGRESULT, result);
  return TRUE;
}

}  // namespace vantry
