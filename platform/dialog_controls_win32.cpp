#include "platform/dialog_controls_win32.h"

#include <commctrl.h>

#include <algorithm>
#include <vector>

#include "platform/dialog_base_win32.h"
#include "platform/wide_win32.h"

// Every text goes through the wide messages, converted from and to the
// logic's Shift_JIS with code page 932, so that it shows right whatever the
// system's ANSI code page is.
namespace vantry {
namespace {

LPARAM TextParam(const std::wstring& text) { return reinterpret_cast<LPARAM>(text.c_str()); }

}  // namespace

// ---- any control ----

HWND Win32Control::Handle() const {
  return dialog_.hwnd() != nullptr ? ::GetDlgItem(dialog_.hwnd(), id_) : nullptr;
}

LRESULT Win32Control::Send(UINT message, WPARAM wParam, LPARAM lParam) const {
  HWND hwnd = Handle();
  return hwnd != nullptr ? ::SendMessageW(hwnd, message, wParam, lParam) : 0;
}

void Win32Control::Enable(bool enabled) {
  if (HWND hwnd = Handle()) ::EnableWindow(hwnd, enabled ? TRUE : FALSE);
}

bool Win32Control::IsEnabled() const {
  HWND hwnd = Handle();
  return hwnd != nullptr && ::IsWindowEnabled(hwnd) != FALSE;
}

void Win32Control::SetText(const std::string& text) {
  if (HWND hwnd = Handle()) ::SetWindowTextW(hwnd, Wide(text).c_str());
}

std::string Win32Control::GetText() const { return WindowText(Handle()); }

void Win32Control::SetFocus() {
  if (HWND hwnd = Handle()) ::SetFocus(hwnd);
}

void Win32Control::SelectAllText() { Send(EM_SETSEL, 0, -1); }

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

namespace {

// The dots per inch the window is shown at. GetDpiForWindow (Windows 10)
// knows the monitor's; without it the screen's logical DPI is the one. Looked
// up at run time so that the binaries still load on older systems.
int WindowDpi(HWND window) {
  using GetDpiForWindowFn = UINT(WINAPI*)(HWND);
  if (HMODULE user32 = ::GetModuleHandleA("user32.dll")) {
    if (FARPROC found = ::GetProcAddress(user32, "GetDpiForWindow")) {
      const UINT dpi = reinterpret_cast<GetDpiForWindowFn>(reinterpret_cast<void*>(found))(window);
      if (dpi > 0) return static_cast<int>(dpi);
    }
  }
  HDC screen = ::GetDC(nullptr);
  if (screen == nullptr) return 96;
  const int dpi = ::GetDeviceCaps(screen, LOGPIXELSX);
  ::ReleaseDC(nullptr, screen);
  return dpi > 0 ? dpi : 96;
}

// Column widths are given at 96 DPI. They grow with the DPI, but never more
// than the dialog's own units grew over those of 8-point MS Shell Dlg at 96
// DPI (6 pixels per four horizontal units): a font that scales less than the
// DPI would otherwise leave the columns wider than their list.
int ScaledColumnWidth(HWND list, int width) {
  const int dpi = WindowDpi(list);
  int scaled = ::MulDiv(width, dpi, 96);
  RECT units{0, 0, 4, 8};
  HWND dialog = ::GetParent(list);
  if (dpi > 96 && dialog != nullptr && ::MapDialogRect(dialog, &units) && units.right > 6) {
    scaled = std::min(scaled, ::MulDiv(width, units.right, 6));
  } else if (dpi > 96) {
    scaled = width;
  }
  return std::max(scaled, width);
}

}  // namespace

int Win32ListView::InsertColumn(int index, const std::string& heading, int width) {
  if (Handle() == nullptr) return -1;
  std::wstring wide = Wide(heading);
  LVCOLUMNW column{};
  column.mask = LVCF_FMT | LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
  column.fmt = LVCFMT_LEFT;
  column.cx = ScaledColumnWidth(Handle(), width);
  column.pszText = wide.data();
  column.iSubItem = index;
  return static_cast<int>(Send(LVM_INSERTCOLUMNW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&column)));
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
  std::wstring wide = Wide(text);
  LVITEMW item{};
  item.mask = LVIF_TEXT;
  item.iItem = index;
  item.iSubItem = 0;
  item.pszText = wide.data();
  return static_cast<int>(Send(LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)));
}

bool Win32ListView::SetItemText(int item, int subItem, const std::string& text) {
  std::wstring wide = Wide(text);
  LVITEMW record{};
  record.iSubItem = subItem;
  record.pszText = wide.data();
  return Send(LVM_SETITEMTEXTW, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&record)) != FALSE;
}

std::string Win32ListView::GetItemText(int item, int subItem) const {
  if (item < 0 || item >= GetItemCount()) return std::string();
  // The message returns the length copied; a text that fills the buffer may
  // have been cut, so the buffer grows until it has room to spare.
  std::vector<wchar_t> buffer(256);
  for (;;) {
    LVITEMW record{};
    record.iSubItem = subItem;
    record.pszText = buffer.data();
    record.cchTextMax = static_cast<int>(buffer.size());
    const auto length = static_cast<std::size_t>(
        Send(LVM_GETITEMTEXTW, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&record)));
    if (length + 1 < buffer.size() || buffer.size() >= (1u << 20)) {
      return Cp932(std::wstring_view(buffer.data(), std::min(length, buffer.size() - 1)));
    }
    buffer.resize(buffer.size() * 4);
  }
}

bool Win32ListView::SetItemData(int item, LPARAM data) {
  LVITEMW record{};
  record.mask = LVIF_PARAM;
  record.iItem = item;
  record.lParam = data;
  return Send(LVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&record)) != FALSE;
}

LPARAM Win32ListView::GetItemData(int item) const {
  LVITEMW record{};
  record.mask = LVIF_PARAM;
  record.iItem = item;
  if (Send(LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&record)) == FALSE) return 0;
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
  LVITEMW record{};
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
  const LRESULT index = Send(CB_ADDSTRING, 0, TextParam(Wide(text)));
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
  std::vector<wchar_t> buffer(static_cast<std::size_t>(length) + 1);
  const LRESULT got = Send(CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(buffer.data()));
  if (got == CB_ERR || got <= 0) return std::string();
  return Cp932(std::wstring_view(buffer.data(), std::min(static_cast<std::size_t>(got), buffer.size() - 1)));
}

int Win32ComboBox::FindStringExact(const std::string& text, int start) const {
  if (Handle() == nullptr) return -1;
  const LRESULT index = Send(CB_FINDSTRINGEXACT, static_cast<WPARAM>(start), TextParam(Wide(text)));
  return index >= 0 ? static_cast<int>(index) : -1;
}

}  // namespace vantry
