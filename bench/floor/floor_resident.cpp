// The floor for a hotkey's move: a resident with nothing but a low-level
// keyboard hook on its one thread that, on F11 without modifiers, moves the
// foreground window to the next monitor (same offset and size) right inside
// the hook. No command texts, no queue, no placement logic. It ends on
// WM_QUIT posted to its thread.
#include <windows.h>

#include <vector>

namespace {

std::vector<RECT> g_monitors;

BOOL CALLBACK CollectMonitor(HMONITOR, HDC, LPRECT rect, LPARAM) {
  g_monitors.push_back(*rect);
  return TRUE;
}

void MoveForegroundToNextMonitor() {
  HWND hwnd = ::GetForegroundWindow();
  if (hwnd == nullptr || g_monitors.empty()) return;
  WINDOWPLACEMENT placement{};
  placement.length = sizeof(placement);
  ::GetWindowPlacement(hwnd, &placement);
  const RECT r = placement.rcNormalPosition;
  std::size_t source = 0;
  LONG best = -1;
  for (std::size_t i = 0; i < g_monitors.size(); ++i) {
    RECT overlap;
    if (!::IntersectRect(&overlap, &r, &g_monitors[i])) continue;
    const LONG area = (overlap.right - overlap.left) * (overlap.bottom - overlap.top);
    if (area > best) {
      best = area;
      source = i;
    }
  }
  const RECT& from = g_monitors[source];
  const RECT& to = g_monitors[(source + 1) % g_monitors.size()];
  ::MoveWindow(hwnd, r.left + to.left - from.left, r.top + to.top - from.top, r.right - r.left, r.bottom - r.top,
               TRUE);
}

LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam) {
  const auto* key = reinterpret_cast<const KBDLLHOOKSTRUCT*>(lParam);
  if (code == HC_ACTION && wParam == WM_KEYDOWN && key->vkCode == VK_F11 &&
      (::GetAsyncKeyState(VK_SHIFT) & 0x8000) == 0 && (::GetAsyncKeyState(VK_CONTROL) & 0x8000) == 0) {
    MoveForegroundToNextMonitor();
    return 1;
  }
  return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  ::EnumDisplayMonitors(nullptr, nullptr, CollectMonitor, 0);
  HHOOK hook = ::SetWindowsHookExA(WH_KEYBOARD_LL, Hook, instance, 0);
  if (hook == nullptr) return 1;
  MSG msg;
  while (::GetMessageA(&msg, nullptr, 0, 0) > 0) ::DispatchMessageA(&msg);
  ::UnhookWindowsHookEx(hook);
  return 0;
}
