#include "platform/dialog_controls_win32.h"

#include <commctrl.h>

#include <algorithm>
#include <vector>

#include "platform/dialog_base_win32.h"

namespace vantry {
namespace {

// The text of a window, however long.
std::string WindowText(HWND hwnd) {
  if (hwnd == nullptr) return std::string();
  const int length = ::GetWindowTextLengthA(hwnd);
  if (length <= 0) return std::string();
  std::vector<char> buffer(static_cast<std::size_t>(length) + 1);
  const int got = ::GetWindowTextA(hwnd, buffer.data(), static_cast<int>(buffer.size()));
  return std::string(buffer.data(), got > 0 ? static_cast<std::size_t>(got) : 0);
}

LPARAM TextParam(const std::string& text) { return reinterpret_cast<LPARAM>(text.c_str()); }

}  // namespace

// ---- any control ----

HWND Win32Control::Handle() const {
  return dialog_.hwnd() != nullptr ? ::GetDlgItem(dialog_.hwnd(), id_) : nullptr;
}

LRESULT Win32Control::Send(UINT message, WPARAM wParam, LPARAM lParam) const {
  HWND hwnd = Handle();
  return hwnd != nullptr ? ::SendMessageA(hwnd, message, wParam, lParam) : 0;
}

void Win32Control::Enable(bool enabled) {
  if (HWND hwnd = Handle()) ::EnableWindow(hwnd, enabled ? TRUE : FALSE);
}

bool Win32Control::IsEnabled() const {
  HWND hwnd = Handle();
  return hwnd != nullptr && ::IsWindowEnabled(hwnd) != FALSE;
}

void Win32Control::SetText(const std::string& text) {
  if (HWND hwnd = Handle()) ::SetWindowTextA(hwnd, text.c_str());
}

std::string Win32Control::GetText() const { return WindowText(Handle()); }

void Win32Control::SetFocus() {
  if (HWND hwnd = Handle()) ::SetFocus(hwnd);
}

void Win32Control::Show(bool visible) {
  if (HWND hwnd = Handle()) ::ShowWindow(hwnd, visible ? SW_SHOW : SW_HIDE);
}

bool Win32Control::IsVisible() const {
  HWND hwnd = Handle();
  return hwnd != nullptr && ::IsWindowVisible(hwnd) != FALSE;
}

// ---- check box ----

bool Win32CheckBox::IsChecked() const { return Send(BM_GETCHECK, 0, 0) == BST_CHECKED; }

void Win32CheckBox::SetChecked(bool checked) {
  Send(BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

// ---- list view ----

int Win32ListView::InsertColumn(int index, const std::string& heading, int width) {
  if (Handle() == nullptr) return -1;
  LVCOLUMNA column{};
  column.mask = LVCF_FMT | LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
  column.fmt = LVCFMT_LEFT;
  // Widths are those of a dialog in 8-point MS Shell Dlg at 96 DPI, where four
  // horizontal dialog units are 6 pixels. Scaling them with the dialog's own
  // units keeps each column's share of the list, whatever the DPI and font.
  RECT units{0, 0, 4, 8};
  HWND dialog = ::GetParent(Handle());
  column.cx = (dialog != nullptr && ::MapDialogRect(dialog, &units) && units.right > 0)
                  ? ::MulDiv(width, units.right, 6)
                  : width;
  column.pszText = const_cast<LPSTR>(heading.c_str());
  column.iSubItem = index;
  return static_cast<int>(Send(LVM_INSERTCOLUMNA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&column)));
}

DWORD Win32ListView::GetExtendedStyle() const {
  return static_cast<DWORD>(Send(LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0));
}

void Win32ListView::SetExtendedStyle(DWORD style) {
  // A zero mask sets every bit of the style as given.
  Send(LVM_SETEXTENDEDLISTVIEWSTYLE, 0, static_cast<LPARAM>(style));
}

int Win32ListView::GetItemCount() const { return static_cast<int>(Send(LVM_GETITEMCOUNT, 0, 0)); }

int Win32ListView::InsertItem(int index, const std::string& text) {
  if (Handle() == nullptr) return -1;
  LVITEMA item{};
  item.mask = LVIF_TEXT;
  item.iItem = index;
  item.iSubItem = 0;
  item.pszText = const_cast<LPSTR>(text.c_str());
  return static_cast<int>(Send(LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item)));
}

bool Win32ListView::SetItemText(int item, int subItem, const std::string& text) {
  LVITEMA record{};
  record.iSubItem = subItem;
  record.pszText = const_cast<LPSTR>(text.c_str());
  return Send(LVM_SETITEMTEXTA, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&record)) != FALSE;
}

std::string Win32ListView::GetItemText(int item, int subItem) const {
  if (item < 0 || item >= GetItemCount()) return std::string();
  // The message returns the length copied; a text that fills the buffer may
  // have been cut, so the buffer grows until it has room to spare.
  std::vector<char> buffer(256);
  for (;;) {
    LVITEMA record{};
    record.iSubItem = subItem;
    record.pszText = buffer.data();
    record.cchTextMax = static_cast<int>(buffer.size());
    const auto length = static_cast<std::size_t>(
        Send(LVM_GETITEMTEXTA, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&record)));
    if (length + 1 < buffer.size() || buffer.size() >= (1u << 20)) {
      return std::string(buffer.data(), std::min(length, buffer.size() - 1));
    }
    buffer.resize(buffer.size() * 4);
  }
}

bool Win32ListView::SetItemData(int item, LPARAM data) {
  LVITEMA record{};
  record.mask = LVIF_PARAM;
  record.iItem = item;
  record.lParam = data;
  return Send(LVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&record)) != FALSE;
}

LPARAM Win32ListView::GetItemData(int item) const {
  LVITEMA record{};
  record.mask = LVIF_PARAM;
  record.iItem = item;
  if (Send(LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&record)) == FALSE) return 0;
  return record.lParam;
}

bool Win32ListView::DeleteItem(int item) {
  return Send(LVM_DELETEITEM, static_cast<WPARAM>(item), 0) != FALSE;
}

bool Win32ListView::DeleteAllItems() { return Send(LVM_DELETEALLITEMS, 0, 0) != FALSE; }

int Win32ListView::GetNextSelected(int start) const {
  if (Handle() == nullptr) return -1;
  return static_cast<int>(Send(LVM_GETNEXTITEM, static_cast<WPARAM>(start), MAKELPARAM(LVNI_SELECTED, 0)));
}

bool Win32ListView::SetSelected(int item, bool selected) {
  LVITEMA record{};
  record.stateMask = LVIS_SELECTED;
  record.state = selected ? LVIS_SELECTED : 0;
  return Send(LVM_SETITEMSTATE, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&record)) != FALSE;
}

bool Win32ListView::EnsureVisible(int item, bool partialOk) {
  return Send(LVM_ENSUREVISIBLE, static_cast<WPARAM>(item), partialOk ? TRUE : FALSE) != FALSE;
}

// ---- combo box ----

int Win32ComboBox::GetCount() const {
  const LRESULT count = Send(CB_GETCOUNT, 0, 0);
  return count > 0 ? static_cast<int>(count) : 0;
}

int Win32ComboBox::AddString(const std::string& text) {
  if (Handle() == nullptr) return -1;
  const LRESULT index = Send(CB_ADDSTRING, 0, TextParam(text));
  return index >= 0 ? static_cast<int>(index) : -1;
}

bool Win32ComboBox::DeleteString(int index) {
  if (Handle() == nullptr) return false;
  return Send(CB_DELETESTRING, static_cast<WPARAM>(index), 0) != CB_ERR;
}

void Win32ComboBox::ResetContent() { Send(CB_RESETCONTENT, 0, 0); }

int Win32ComboBox::GetCurSel() const {
  if (Handle() == nullptr) return -1;
  return static_cast<int>(Send(CB_GETCURSEL, 0, 0));
}

bool Win32ComboBox::SetCurSel(int index) {
  if (Handle() == nullptr) return false;
  const LRESULT result = Send(CB_SETCURSEL, static_cast<WPARAM>(index), 0);
  // -1 clears the selection and reports CB_ERR although nothing failed.
  return index == -1 || result != CB_ERR;
}

std::string Win32ComboBox::GetLBText(int index) const {
  if (Handle() == nullptr) return std::string();
  const LRESULT length = Send(CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0);
  if (length == CB_ERR || length <= 0) return std::string();
  std::vector<char> buffer(static_cast<std::size_t>(length) + 1);
  const LRESULT got = Send(CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(buffer.data()));
  if (got == CB_ERR || got <= 0) return std::string();
  return std::string(buffer.data(), std::min(static_cast<std::size_t>(got), buffer.size() - 1));
}

int Win32ComboBox::FindStringExact(const std::string& text, int start) const {
  if (Handle() == nullptr) return -1;
  const LRESULT index = Send(CB_FINDSTRINGEXACT, static_cast<WPARAM>(start), TextParam(text));
  return index >= 0 ? static_cast<int>(index) : -1;
}

}  // namespace vantry
