#include "e2e/hook/hook_test_window.h"

#include <cstdio>

#include "hooklib/chord_msg.h"

namespace hooke2e {
namespace {

constexpr char kClassName[] = "KeyholdHookTestWindow";
constexpr char kFocusClassName[] = "KeyholdHookFocusWindow";
constexpr DWORD kStrokeTimeoutMs = 3000;

LONGLONG Now() {
  LARGE_INTEGER counter;
  ::QueryPerformanceCounter(&counter);
  return counter.QuadPart;
}

bool IsKeyMessage(UINT message) {
  return message == WM_KEYDOWN || message == WM_KEYUP || message == WM_SYSKEYDOWN ||
         message == WM_SYSKEYUP;
}

bool IsExtendedKey(WORD virtKey) {
  switch (virtKey) {
    case VK_LWIN: case VK_RWIN: case VK_LEFT: case VK_RIGHT: case VK_UP: case VK_DOWN:
    case VK_DELETE: case VK_INSERT: case VK_HOME: case VK_END: case VK_PRIOR: case VK_NEXT:
      return true;
    default:
      return false;
  }
}

}  // namespace

TestWindow::TestWindow() {
  WNDCLASSA windowClass = {};
  windowClass.lpfnWndProc = WindowProc;
  windowClass.hInstance = ::GetModuleHandleA(nullptr);
  windowClass.lpszClassName = kClassName;
  windowClass.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
  ::RegisterClassA(&windowClass);
  hwnd_ = ::CreateWindowExA(0, kClassName, "Keyhold hook test", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100,
                            nullptr, nullptr, windowClass.hInstance, this);
}

TestWindow::~TestWindow() {
  if (hwnd_) ::DestroyWindow(hwnd_);
  PumpFor(20);
  ::UnregisterClassA(kClassName, ::GetModuleHandleA(nullptr));
}

bool TestWindow::PumpUntil(const std::function<bool()>& done, DWORD timeoutMs) {
  const DWORD start = ::GetTickCount();
  for (;;) {
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      ::TranslateMessage(&msg);
      ::DispatchMessageA(&msg);
      if (done()) return true;
    }
    if (done()) return true;
    const DWORD elapsed = ::GetTickCount() - start;
    if (elapsed >= timeoutMs) return false;
    ::MsgWaitForMultipleObjects(0, nullptr, FALSE, timeoutMs - elapsed, QS_ALLINPUT);
  }
}

bool TestWindow::Activate() {
  ::ShowWindow(hwnd_, SW_SHOWNORMAL);
  ::SetForegroundWindow(hwnd_);
  ::SetFocus(hwnd_);
  return PumpUntil([this] { return ::GetForegroundWindow() == hwnd_ && ::GetFocus() == hwnd_; }, 3000);
}

void TestWindow::Hide() {
  ::ShowWindow(hwnd_, SW_HIDE);
  PumpFor(20);
}

void TestWindow::PumpFor(DWORD milliseconds) {
  PumpUntil([] { return false; }, milliseconds);
}

std::vector<WindowEvent> TestWindow::Commands() const {
  std::vector<WindowEvent> commands;
  for (const WindowEvent& event : events_) {
    if (event.message == WM_CHORD_COMMAND) commands.push_back(event);
  }
  return commands;
}

int TestWindow::CountKeyMessages(WPARAM virtKey, std::initializer_list<UINT> messages) const {
  int count = 0;
  for (const WindowEvent& event : events_) {
    if (event.wParam != virtKey || !IsKeyMessage(event.message)) continue;
    for (UINT message : messages) {
      if (event.message == message) ++count;
    }
  }
  return count;
}

LRESULT CALLBACK TestWindow::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTA*>(lParam);
    auto* creating = static_cast<TestWindow*>(create->lpCreateParams);
    creating->hwnd_ = hwnd;
    ::SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(creating));
  }
  auto* window = reinterpret_cast<TestWindow*>(::GetWindowLongPtrA(hwnd, GWLP_USERDATA));
  if (window) return window->Handle(hwnd, message, wParam, lParam);
  return ::DefWindowProcA(hwnd, message, wParam, lParam);
}

LRESULT TestWindow::Handle(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CHORD_COMMAND) {
    // The text is the library's; it is only valid while the message is handled.
    const char* text = reinterpret_cast<const char*>(wParam);
    events_.push_back({message, wParam, lParam, text ? text : "", Now()});
    return 0;
  }
  if (message == kForwardedKeyMessage) {
    events_.push_back({static_cast<UINT>(lParam), wParam, 0, "", Now()});
    return 0;
  }
  if (IsKeyMessage(message)) {
    // Keys typed while this window has the focus itself.
    events_.push_back({message, wParam, lParam, "", Now()});
    return 0;
  }
  switch (message) {
    case WM_SYSCHAR:
    case WM_SYSDEADCHAR:
      return 0;
    case WM_SYSCOMMAND:
      // No menu mode on Alt or F10: the test's keys must not start a modal loop.
      if ((wParam & 0xFFF0) == SC_KEYMENU) return 0;
      break;
    case WM_DESTROY:
      hwnd_ = nullptr;
      break;
    default:
      break;
  }
  return ::DefWindowProcA(hwnd, message, wParam, lParam);
}

FocusWindow::FocusWindow(HWND forwardTo) : forwardTo_(forwardTo) {
  HANDLE ready = ::CreateEventA(nullptr, TRUE, FALSE, nullptr);
  thread_ = std::thread([this, ready] { Run(ready); });
  ::WaitForSingleObject(ready, 10000);
  ::CloseHandle(ready);
}

FocusWindow::~FocusWindow() {
  if (threadId_) ::PostThreadMessageA(threadId_, WM_QUIT, 0, 0);
  if (thread_.joinable()) thread_.join();
}

bool FocusWindow::Reactivate() {
  if (!hwnd_) return false;
  ::SetForegroundWindow(hwnd_);
  const DWORD start = ::GetTickCount();
  while (::GetForegroundWindow() != hwnd_ && ::GetTickCount() - start < 3000) ::Sleep(10);
  return ::GetForegroundWindow() == hwnd_;
}

void FocusWindow::Run(HANDLE ready) {
  threadId_ = ::GetCurrentThreadId();
  WNDCLASSA windowClass = {};
  windowClass.lpfnWndProc = WindowProc;
  windowClass.hInstance = ::GetModuleHandleA(nullptr);
  windowClass.lpszClassName = kFocusClassName;
  windowClass.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
  ::RegisterClassA(&windowClass);
  hwnd_ = ::CreateWindowExA(0, kFocusClassName, "Keyhold hook test: focus", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                            100, 100, 320, 200, nullptr, nullptr, windowClass.hInstance, this);
  if (hwnd_) {
    ::SetWindowLongPtrA(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    ::SetForegroundWindow(hwnd_);
    ::SetFocus(hwnd_);
    const DWORD start = ::GetTickCount();
    MSG msg;
    while (!(::GetForegroundWindow() == hwnd_ && ::GetFocus() == hwnd_) && ::GetTickCount() - start < 3000) {
      while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageA(&msg);
      ::Sleep(10);
    }
    active_ = ::GetForegroundWindow() == hwnd_ && ::GetFocus() == hwnd_;
  }
  ::SetEvent(ready);
  if (hwnd_) {
    MSG msg;
    while (::GetMessageA(&msg, nullptr, 0, 0) > 0) {
      ::TranslateMessage(&msg);
      ::DispatchMessageA(&msg);
    }
    ::DestroyWindow(hwnd_);
  }
  ::UnregisterClassA(kFocusClassName, windowClass.hInstance);
}

LRESULT CALLBACK FocusWindow::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* window = reinterpret_cast<FocusWindow*>(::GetWindowLongPtrA(hwnd, GWLP_USERDATA));
  if (window && IsKeyMessage(message)) {
    ::PostMessageA(window->forwardTo_, kForwardedKeyMessage, wParam, message);
    // No menu mode on Alt or F10: the test's keys must not start a modal loop.
    return 0;
  }
  switch (message) {
    case WM_SYSCHAR:
    case WM_SYSDEADCHAR:
      return 0;
    case WM_SYSCOMMAND:
      if ((wParam & 0xFFF0) == SC_KEYMENU) return 0;
      break;
    default:
      break;
  }
  return ::DefWindowProcA(hwnd, message, wParam, lParam);
}

INPUT KeyInput(const KeyStroke& stroke) {
  INPUT input = {};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = stroke.virtKey;
  input.ki.wScan = static_cast<WORD>(::MapVirtualKeyA(stroke.virtKey, MAPVK_VK_TO_VSC));
  input.ki.dwFlags = (stroke.up ? KEYEVENTF_KEYUP : 0) |
                     (IsExtendedKey(stroke.virtKey) ? KEYEVENTF_EXTENDEDKEY : 0);
  return input;
}

bool SendKey(const KeyStroke& stroke) {
  INPUT input = KeyInput(stroke);
  return ::SendInput(1, &input, sizeof input) == 1;
}

bool TypeAtOnce(TestWindow& window, std::initializer_list<KeyStroke> strokes) {
  std::vector<INPUT> inputs;
  for (const KeyStroke& stroke : strokes) inputs.push_back(KeyInput(stroke));
  const std::size_t before = window.events().size();
  if (::SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT)) != inputs.size()) {
    std::fprintf(stderr, "SendInput refused the keys\n");
    return false;
  }
  const KeyStroke last = *(strokes.end() - 1);
  const bool seen = window.PumpUntil(
      [&] {
        const auto& events = window.events();
        for (std::size_t i = before; i < events.size(); ++i) {
          if (events[i].wParam == last.virtKey && (events[i].message == WM_KEYUP || events[i].message == WM_SYSKEYUP)) {
            return true;
          }
        }
        return false;
      },
      kStrokeTimeoutMs);
  if (!seen) std::fprintf(stderr, "the keys typed at once never arrived\n");
  return seen;
}

bool Type(TestWindow& window, std::initializer_list<KeyStroke> strokes) {
  for (const KeyStroke& stroke : strokes) {
    const std::size_t before = window.events().size();
    if (!SendKey(stroke)) {
      std::fprintf(stderr, "SendInput refused key %u\n", stroke.virtKey);
      return false;
    }
    const bool seen = window.PumpUntil(
        [&] {
          const auto& events = window.events();
          for (std::size_t i = before; i < events.size(); ++i) {
            const WindowEvent& event = events[i];
            if (!stroke.up && event.message == WM_CHORD_COMMAND) return true;
            if (event.wParam != stroke.virtKey) continue;
            if (!stroke.up && (event.message == WM_KEYDOWN || event.message == WM_SYSKEYDOWN)) return true;
            if (stroke.up && (event.message == WM_KEYUP || event.message == WM_SYSKEYUP)) return true;
          }
          return false;
        },
        kStrokeTimeoutMs);
    if (!seen) {
      std::fprintf(stderr, "key %u %s never arrived\n", stroke.virtKey, stroke.up ? "up" : "down");
      return false;
    }
  }
  return true;
}

}  // namespace hooke2e
