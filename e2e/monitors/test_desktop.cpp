#include "e2e/monitors/test_desktop.h"

#include <cstdio>

namespace monitors_e2e {
namespace {

constexpr char kClassName[] = "VantryMonitorsE2EWindow";

void RegisterTestClassOnce() {
  static bool registered = false;
  if (registered) return;
  WNDCLASSA windowClass{};
  windowClass.lpfnWndProc = ::DefWindowProcA;
  windowClass.hInstance = ::GetModuleHandleA(nullptr);
  windowClass.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  windowClass.lpszClassName = kClassName;
  registered = ::RegisterClassA(&windowClass) != 0;
}

bool RunningUnderWine() {
  const HMODULE ntdll = ::GetModuleHandleA("ntdll.dll");
  return ntdll != nullptr && ::GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

}  // namespace

UnmanagedWindowsUnderWine::UnmanagedWindowsUnderWine() {
  if (!RunningUnderWine()) return;
  char modulePath[MAX_PATH] = {};
  const DWORD length = ::GetModuleFileNameA(nullptr, modulePath, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return;
  const char* fileName = modulePath;
  for (const char* p = modulePath; *p != '\0'; ++p) {
    if (*p == '\\' || *p == '/') fileName = p + 1;
  }
  std::snprintf(keyPath_, sizeof keyPath_, "Software\\Wine\\AppDefaults\\%s", fileName);
  char driverKey[sizeof keyPath_ + 16];
  std::snprintf(driverKey, sizeof driverKey, "%s\\X11 Driver", keyPath_);
  HKEY key = nullptr;
  if (::RegCreateKeyExA(HKEY_CURRENT_USER, driverKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr) !=
      ERROR_SUCCESS) {
    keyPath_[0] = '\0';
    return;
  }
  static const char kNo[] = "N";
  ::RegSetValueExA(key, "Managed", 0, REG_SZ, reinterpret_cast<const BYTE*>(kNo), sizeof kNo);
  ::RegCloseKey(key);
}

UnmanagedWindowsUnderWine::~UnmanagedWindowsUnderWine() {
  if (keyPath_[0] != '\0') ::RegDeleteTreeA(HKEY_CURRENT_USER, keyPath_);
}

UniqueWindow CreateTestWindow(const char* title, const RECT& rect, DWORD style, DWORD exStyle, HWND owner) {
  RegisterTestClassOnce();
  const HWND hwnd = ::CreateWindowExA(exStyle, kClassName, title, style, rect.left, rect.top, rect.right - rect.left,
                                      rect.bottom - rect.top, owner, nullptr, ::GetModuleHandleA(nullptr), nullptr);
  PumpMessages();
  return UniqueWindow(hwnd);
}

void PumpMessages() {
  MSG message;
  while (::PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    ::TranslateMessage(&message);
    ::DispatchMessageA(&message);
  }
}

bool BringToFront(HWND hwnd) {
  for (int attempt = 0; attempt < 50; ++attempt) {
    ::SetForegroundWindow(hwnd);
    PumpMessages();
    if (::GetForegroundWindow() == hwnd) return true;
    ::Sleep(20);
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

int MonitorNumberOf(const CMonitorInfoArray& list, const RECT& rect) {
  for (int i = 0; i < list.GetSize(); ++i) {
    const RECT& monitor = list[i].rcMonitor;
    if (monitor.left == rect.left && monitor.top == rect.top && monitor.right == rect.right &&
        monitor.bottom == rect.bottom) {
      return i;
    }
  }
  return -1;
}

RECT CarryOver(const RECT& rect, const RECT& from, const RECT& to) {
  const LONG dx = to.left - from.left;
  const LONG dy = to.top - from.top;
  return RECT{rect.left + dx, rect.top + dy, rect.right + dx, rect.bottom + dy};
}

}  // namespace monitors_e2e
