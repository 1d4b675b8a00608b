/*
 * Creates test windows of one private class whose procedure appends key-down codes to a caller's
 * log. It also brings windows to the foreground and reads their placement and rectangle. The log
 * pointer travels through CreateWindowExA's creation parameter into GWLP_USERDATA, so the log must
 * outlive the window.
 */
#include "e2e/support/test_window.h"

#include "e2e/support/message_pump.h"

namespace e2e {
namespace {

constexpr char kClassName[] = "VantryE2ETestWindow";

LRESULT CALLBACK TestWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // WM_NCCREATE carries the CREATESTRUCT, so the log is attached there. Messages arriving before
  // it find zero user data and are not logged.
  if (message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTA*>(lParam);
    ::SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* keyDowns = reinterpret_cast<KeyDownLog*>(::GetWindowLongPtrA(hwnd, GWLP_USERDATA));
  // WM_SYSKEYDOWN is logged too, so Alt and keys pressed with Alt or F10 are recorded alongside
  // plain ones.
  if (keyDowns != nullptr && (message == WM_KEYDOWN || message == WM_SYSKEYDOWN)) keyDowns->push_back(wParam);
  // After WM_NCDESTROY the user data is zero, so no later message can reach the log.
  if (message == WM_NCDESTROY) ::SetWindowLongPtrA(hwnd, GWLP_USERDATA, 0);
  return ::DefWindowProcA(hwnd, message, wParam, lParam);
}

bool RegisterTestClass() {
  WNDCLASSA windowClass{};
  windowClass.lpfnWndProc = TestWindowProc;
  windowClass.hInstance = ::GetModuleHandleA(nullptr);
  windowClass.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  windowClass.lpszClassName = kClassName;
  return ::RegisterClassA(&windowClass) != 0;
}

}  // namespace

UniqueWindow CreateTestWindow(const char* title, const RECT& rect, DWORD style, DWORD exStyle, HWND owner,
                              KeyDownLog* keyDowns) {
  // The function-local static registers the class on the first call only. If that failed, every
  // call returns an empty UniqueWindow.
  static const bool registered = RegisterTestClass();
  if (!registered) return UniqueWindow();
  // rect gives corners and CreateWindowExA takes width and height: (100,50)-(400,250) becomes 300
  // by 200 at (100,50).
  const HWND hwnd = ::CreateWindowExA(exStyle, kClassName, title, style, rect.left, rect.top, rect.right - rect.left,
                                      rect.bottom - rect.top, owner, nullptr, ::GetModuleHandleA(nullptr), keyDowns);
  // Messages queued during creation are handled before the window is returned.
  PumpPendingMessages();
  return UniqueWindow(hwnd);
}

bool BringToForeground(HWND hwnd, DWORD mustStayMs) {
  const ULONGLONG deadline = ::GetTickCount64() + 5000;
  while (::GetTickCount64() < deadline) {
    ::SetForegroundWindow(hwnd);
    // SetForegroundWindow can be refused, so it is retried for up to 5 s, each try waiting up to
    // 500 ms for the switch.
    if (!PumpUntil([hwnd] { return ::GetForegroundWindow() == hwnd; }, 500)) continue;
    if (mustStayMs == 0) return true;
    // With mustStayMs set, success needs the window to keep the foreground that long. Losing it
    // starts another attempt within the 5 s.
    if (!PumpUntil([hwnd] { return ::GetForegroundWindow() != hwnd; }, mustStayMs)) return true;
  }
  return false;
}

WINDOWPLACEMENT ReadPlacement(HWND hwnd) {
  WINDOWPLACEMENT placement{};
  placement.length = sizeof placement;
  ::GetWindowPlacement(hwnd, &placement);
  return placement;
}

RECT ReadWindowRect(HWND hwnd) {
  RECT rect{};
  ::GetWindowRect(hwnd, &rect);
  return rect;
}

}  // namespace e2e
