// The floor for a hotkey's move: a resident with nothing but a low-level
// keyboard hook on its one thread that, on F11 without modifiers, moves the
// foreground window to the next monitor (same offset and size) right inside
// the hook. No command texts, no queue, no placement logic. It ends on
// WM_QUIT posted to its thread. When FLOOR_TIMESTAMPS names a file, a line
// per move is written there as it ends: the hook's call and the move's end,
// in microseconds of the performance counter. They are kept in memory until
// then: the key's sender waits for the hook, so writing a file inside it
// would count against the floor.
//
// Started with "hop" on its command line, the hook only wakes a worker
// thread, which moves the window: the one hop between threads that Vantry's
// hang safety needs (its hook's thread hands a chord to a window job on a
// worker), with nothing else of Vantry's path.
#include <windows.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <utility>
#include <vector>

namespace {

std::vector<RECT> g_monitors;
std::vector<std::pair<long long, long long>> g_stamps;  // hook called, move ended
// The hop: the hook sets the press's call time and wakes the worker.
HANDLE g_wake = nullptr;
std::atomic<long long> g_handedOn{0};
std::atomic<bool> g_ending{false};

BOOL CALLBACK CollectMonitor(HMONITOR, HDC, LPRECT rect, LPARAM) {
  g_monitors.push_back(*rect);
  return TRUE;
}

long long NowMicros() {
  LARGE_INTEGER count{};
  LARGE_INTEGER frequency{};
  ::QueryPerformanceCounter(&count);
  ::QueryPerformanceFrequency(&frequency);
  return count.QuadPart / frequency.QuadPart * 1000000LL +
         count.QuadPart % frequency.QuadPart * 1000000LL / frequency.QuadPart;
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

void WriteStamps() {
  const char* path = std::getenv("FLOOR_TIMESTAMPS");
  if (path == nullptr || *path == '\0') return;
  if (std::FILE* file = std::fopen(path, "a")) {
    for (const auto& stamp : g_stamps) std::fprintf(file, "%lld %lld\n", stamp.first, stamp.second);
    std::fclose(file);
  }
}

DWORD WINAPI Worker(LPVOID) {
  while (::WaitForSingleObject(g_wake, INFINITE) == WAIT_OBJECT_0 && !g_ending) {
    const long long called = g_handedOn;
    MoveForegroundToNextMonitor();
    g_stamps.emplace_back(called, NowMicros());
  }
  return 0;
}

LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam) {
  const long long called = NowMicros();
  const auto* key = reinterpret_cast<const KBDLLHOOKSTRUCT*>(lParam);
  if (code == HC_ACTION && wParam == WM_KEYDOWN && key->vkCode == VK_F11 &&
      (::GetAsyncKeyState(VK_SHIFT) & 0x8000) == 0 && (::GetAsyncKeyState(VK_CONTROL) & 0x8000) == 0) {
    if (g_wake != nullptr) {
      g_handedOn = called;
      ::SetEvent(g_wake);
      return 1;
    }
    MoveForegroundToNextMonitor();
    g_stamps.emplace_back(called, NowMicros());
    return 1;
  }
  return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int) {
  ::EnumDisplayMonitors(nullptr, nullptr, CollectMonitor, 0);
  g_stamps.reserve(1000);  // no allocation inside the hook
  HANDLE worker = nullptr;
  if (commandLine != nullptr && std::strcmp(commandLine, "hop") == 0) {
    g_wake = ::CreateEventA(nullptr, FALSE, FALSE, nullptr);
    worker = g_wake != nullptr ? ::CreateThread(nullptr, 0, Worker, nullptr, 0, nullptr) : nullptr;
    if (worker == nullptr) return 1;
  }
  HHOOK hook = ::SetWindowsHookExA(WH_KEYBOARD_LL, Hook, instance, 0);
  if (hook == nullptr) return 1;
  MSG msg;
  while (::GetMessageA(&msg, nullptr, 0, 0) > 0) ::DispatchMessageA(&msg);
  ::UnhookWindowsHookEx(hook);
  if (worker != nullptr) {
    g_ending = true;
    ::SetEvent(g_wake);
    ::WaitForSingleObject(worker, 5000);
    ::CloseHandle(worker);
    ::CloseHandle(g_wake);
  }
  WriteStamps();
  return 0;
}
