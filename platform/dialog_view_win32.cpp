/*
 * Gives a dialog's logic its window through the DialogBase: every call asks the dialog for its
 * window anew, and the calls that need a window do nothing or answer false while there is none.
 * Control objects are kept per kind and id in maps, made on first request.
 */
#include "platform/dialog_view_win32.h"

#include "platform/dialog_base_win32.h"
#include "platform/wide_win32.h"

namespace vantry {

template <typename T>
T& Win32DialogView::Find(std::map<int, std::unique_ptr<T>>& controls, const DialogBase& dialog, int id) {
  // operator[] puts an empty slot in for a new id; the object made below then keeps its address
  // for the view's life, so the returned reference can be held.
  std::unique_ptr<T>& slot = controls[id];
  if (!slot) slot = std::make_unique<T>(dialog, id);
  return *slot;
}

IControl& Win32DialogView::Control(int id) { return Find(controls_, dialog_, id); }
ICheckBox& Win32DialogView::CheckBox(int id) { return Find(checkBoxes_, dialog_, id); }
IListView& Win32DialogView::ListView(int id) { return Find(listViews_, dialog_, id); }
IComboBox& Win32DialogView::ComboBox(int id) { return Find(comboBoxes_, dialog_, id); }

HWND Win32DialogView::Window() const { return dialog_.hwnd(); }

void Win32DialogView::SetCaption(const std::string& text) {
  if (HWND hwnd = dialog_.hwnd()) ::SetWindowTextW(hwnd, Wide(text).c_str());
}

std::string Win32DialogView::GetCaption() const { return WindowText(dialog_.hwnd()); }

bool Win32DialogView::Post(UINT message, WPARAM wParam, LPARAM lParam) {
  // A null window would post to the thread's queue instead, where no dialog sees it.
  HWND hwnd = dialog_.hwnd();
  return hwnd != nullptr && ::PostMessageA(hwnd, message, wParam, lParam) != FALSE;
}

void Win32DialogView::End(int result) { dialog_.EndDialog(result); }

int Win32DialogView::ShowMessage(const std::string& text, const std::string& caption, UINT type) {
  // Before the window exists the box is shown without an owner.
  return ::MessageBoxW(dialog_.hwnd(), Wide(text).c_str(), Wide(caption).c_str(), type);
}

bool Win32DialogView::SetTimer(UINT_PTR id, UINT milliseconds) {
  return dialog_.hwnd() != nullptr && ::SetTimer(dialog_.hwnd(), id, milliseconds, nullptr) != 0;
}

void Win32DialogView::KillTimer(UINT_PTR id) {
  if (HWND hwnd = dialog_.hwnd()) ::KillTimer(hwnd, id);
}

}  // namespace vantry
