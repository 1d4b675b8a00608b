/*
 * Implements IWindowServices by passing each request to user32, turning Win32 BOOL results into
 * bool and filling structures the caller owns. Two members do more than forward. GetWindowTitle
 * reads the title as UTF-16, converts it to code page 932 bytes and trims them to the caller's
 * size. EnumWindows passes a std::function through the LPARAM of the system enumeration to a
 * file-local trampoline. The class keeps no state between calls; LastError reads the thread's
 * last-error value, which any later system call on that thread may overwrite.
 */
#include "platform/window_services_win32.h"

#include <vector>

#include "platform/cp932.h"
#include "platform/wide_win32.h"

namespace vantry {
namespace {

// Trampoline for ::EnumWindows. data is the address of the caller's std::function, which lives
// only for the duration of the EnumWindows call below. Returning FALSE when the callback returns
// false ends the enumeration early.
BOOL CALLBACK ForwardEnumWindows(HWND hwnd, LPARAM data) {
  const auto& callback = *reinterpret_cast<const std::function<bool(HWND)>*>(data);
  return callback(hwnd) ? TRUE : FALSE;
}

}  // namespace

HWND Win32WindowServices::GetForegroundWindow() { return ::GetForegroundWindow(); }

LONG Win32WindowServices::ReadWindowLong(HWND hwnd, int index) { return ::GetWindowLongA(hwnd, index); }

bool Win32WindowServices::GetWindowPlacement(HWND hwnd, WINDOWPLACEMENT* placement) {
  return ::GetWindowPlacement(hwnd, placement) != FALSE;
}

bool Win32WindowServices::SetWindowPlacement(HWND hwnd, const WINDOWPLACEMENT& placement) {
  return ::SetWindowPlacement(hwnd, &placement) != FALSE;
}

bool Win32WindowServices::ShowWindow(HWND hwnd, int showCmd) { return ::ShowWindow(hwnd, showCmd) != FALSE; }

bool Win32WindowServices::MoveWindow(HWND hwnd, int x, int y, int width, int height, bool repaint) {
  return ::MoveWindow(hwnd, x, y, width, height, repaint ? TRUE : FALSE) != FALSE;
}

bool Win32WindowServices::IsWindowVisible(HWND hwnd) { return ::IsWindowVisible(hwnd) != FALSE; }

// GW_OWNER gives the owner window, or null for a window that has no owner.
HWND Win32WindowServices::GetOwner(HWND hwnd) { return ::GetWindow(hwnd, GW_OWNER); }

bool Win32WindowServices::GetWindowRect(HWND hwnd, RECT* rect) { return ::GetWindowRect(hwnd, rect) != FALSE; }

std::string Win32WindowServices::GetWindowTitle(HWND hwnd, int bufferSize) {
  if (bufferSize <= 0) return std::string();
  // Read wide and converted with code page 932, then cut to the bytes the
  // caller allows, on a character boundary.
  std::vector<wchar_t> buffer(static_cast<std::size_t>(bufferSize), L'\0');
  // GetWindowTextW writes at most bufferSize - 1 characters plus a terminator and returns the
  // count without it. A result of 0 covers both an empty title and a failure.
  const int length = ::GetWindowTextW(hwnd, buffer.data(), bufferSize);
  if (length <= 0) return std::string();
  std::string text = Cp932(std::wstring_view(buffer.data(), static_cast<std::size_t>(length)));
  // One UTF-16 unit can become two CP932 bytes, so the converted text can exceed bufferSize - 1
  // bytes. Example: bufferSize 5 with the title "ab表示" reads 4 units and gives 6 bytes; cutting to
  // 4 bytes keeps "ab表" and never leaves a lone lead byte.
  text.resize(cp932::FitLength(text.data(), text.size(), static_cast<std::size_t>(bufferSize - 1)));
  return text;
}

DWORD Win32WindowServices::GetWindowProcessId(HWND hwnd) {
  DWORD processId = 0;
  // A zero thread id means the handle named no window. In that case 0 is returned rather than
  // whatever the call left in processId.
  return ::GetWindowThreadProcessId(hwnd, &processId) != 0 ? processId : 0;
}

std::string Win32WindowServices::GetWindowClassName(HWND hwnd) {
  // Class names are at most 256 characters.
  char buffer[257] = {};
  // The returned length excludes the terminator, so a 256-character name fits with its NUL in the
  // last slot.
  const int length = ::GetClassNameA(hwnd, buffer, sizeof buffer);
  return length > 0 ? std::string(buffer, static_cast<std::size_t>(length)) : std::string();
}

bool Win32WindowServices::GetMonitorWorkArea(const RECT& monitorRect, RECT* workArea) {
  // MONITOR_DEFAULTTONEAREST picks the nearest monitor even for a rectangle that lies off every
  // screen. The null check covers a call that still returns none.
  const HMONITOR monitor = ::MonitorFromRect(&monitorRect, MONITOR_DEFAULTTONEAREST);
  MONITORINFO info{};
  // cbSize must be set before GetMonitorInfoW so the call knows which structure it is filling.
  info.cbSize = sizeof info;
  if (monitor == nullptr || !::GetMonitorInfoW(monitor, &info)) return false;
  *workArea = info.rcWork;
  return true;
}

bool Win32WindowServices::IsHungAppWindow(HWND hwnd) { return ::IsHungAppWindow(hwnd) != FALSE; }

DWORD Win32WindowServices::LastError() { return ::GetLastError(); }

void Win32WindowServices::ClearLastError() { ::SetLastError(0); }

// The callback runs synchronously, once per top-level window, until it returns false. None of
// these calls happens after this method returns.
void Win32WindowServices::EnumWindows(const std::function<bool(HWND)>& callback) {
  ::EnumWindows(ForwardEnumWindows, reinterpret_cast<LPARAM>(&callback));
}

}  // namespace vantry
