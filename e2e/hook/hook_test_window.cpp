/*
 * Builds the two windows of a hook test and the typing helpers that drive them. HookNotifyWindow
 * appends every command message, forwarded key and own key it handles to events_, stamped with the
 * performance counter. FocusWindow runs a message loop on its own thread and posts each key it
 * receives to the hook window as kForwardedKeyMessage, so all records land in one log. That log
 * grows only while the thread owning HookNotifyWindow pumps messages. Type and TypeAtOnce
 * therefore send input and then pump that thread until the expected record appears. FocusWindow
 * needs the hook window's handle, so the hook window must be created first.
 */
#include "e2e/hook/hook_test_window.h"

#include <cstdio>

#include "e2e/support/message_pump.h"
#include "e2e/support/performance_clock.h"
#include "hooklib/chord_msg.h"
#include "platform/win_handle.h"

using vantry::WM_CHORD_COMMAND;

namespace hooke2e {
namespace {

using e2e::KeyStroke;
using e2e::PumpFor;
using e2e::PumpUntil;

constexpr char kClassName[] = "KeyholdHookTestWindow";
constexpr char kFocusClassName[] = "KeyholdHookFocusWindow";
// Upper bound per wait in Type and TypeAtOnce; a stroke whose result does not arrive within 3 s
// counts as lost.
constexpr DWORD kStrokeTimeoutMs = 3000;

bool IsKeyMessage(UINT message) {
  return message == WM_KEYDOWN || message == WM_KEYUP || message == WM_SYSKEYDOWN ||
         message == WM_SYSKEYUP;
}

// No menu mode on Alt or F10: the test's keys must not start a modal loop.
bool IsMenuModeMessage(UINT message, WPARAM wParam) {
  // The low four bits of a WM_SYSCOMMAND wParam are used by the system, so the code is masked
  // before it is compared with SC_KEYMENU.
  return message == WM_SYSCHAR || message == WM_SYSDEADCHAR ||
         (message == WM_SYSCOMMAND && (wParam & 0xFFF0) == SC_KEYMENU);
}

}  // namespace

HookNotifyWindow::HookNotifyWindow() {
  WNDCLASSA windowClass = {};
  windowClass.lpfnWndProc = WindowProc;
  windowClass.hInstance = ::GetModuleHandleA(nullptr);
  windowClass.lpszClassName = kClassName;
  windowClass.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
  ::RegisterClassA(&windowClass);
  // Passing this as the creation parameter lets WindowProc bind the object at WM_NCCREATE, before
  // CreateWindowExA returns.
  hwnd_ = ::CreateWindowExA(0, kClassName, "Keyhold hook test", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100,
                            nullptr, nullptr, windowClass.hInstance, this);
}

HookNotifyWindow::~HookNotifyWindow() {
  if (hwnd_) ::DestroyWindow(hwnd_);
  // Drains messages still queued for the window before its class is unregistered.
  PumpFor(20);
  ::UnregisterClassA(kClassName, ::GetModuleHandleA(nullptr));
}

bool HookNotifyWindow::Activate() {
  ::ShowWindow(hwnd_, SW_SHOWNORMAL);
  ::SetForegroundWindow(hwnd_);
  ::SetFocus(hwnd_);
  // Returns true only when the window holds both the foreground and the focus within 3000 ms.
  return PumpUntil([this] { return ::GetForegroundWindow() == hwnd_ && ::GetFocus() == hwnd_; }, 3000);
}

void HookNotifyWindow::Hide() {
  ::ShowWindow(hwnd_, SW_HIDE);
  PumpFor(20);
}

std::vector<WindowEvent> HookNotifyWindow::Commands() const {
  std::vector<WindowEvent> commands;
  for (const WindowEvent& event : events_) {
    if (event.message == WM_CHORD_COMMAND) commands.push_back(event);
  }
  return commands;
}

// Forwarded keys are stored under their original key message, so they are counted too; for
// example, F6 down and up with {WM_KEYDOWN, WM_KEYUP} gives 2.
int HookNotifyWindow::CountKeyMessages(WPARAM virtKey, std::initializer_list<UINT> messages) const {
  int count = 0;
  for (const WindowEvent& event : events_) {
    if (event.wParam != virtKey || !IsKeyMessage(event.message)) continue;
    for (UINT message : messages) {
      if (event.message == message) ++count;
    }
  }
  return count;
}

LRESULT CALLBACK HookNotifyWindow::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTA*>(lParam);
    auto* creating = static_cast<HookNotifyWindow*>(create->lpCreateParams);
    // hwnd_ is set here so that it is valid while creation is still running. Messages sent before
    // WM_NCCREATE find no user data and go to DefWindowProcA.
    creating->hwnd_ = hwnd;
    ::SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(creating));
  }
  auto* window = reinterpret_cast<HookNotifyWindow*>(::GetWindowLongPtrA(hwnd, GWLP_USERDATA));
  if (window) return window->Handle(hwnd, message, wParam, lParam);
  return ::DefWindowProcA(hwnd, message, wParam, lParam);
}

LRESULT HookNotifyWindow::Handle(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CHORD_COMMAND) {
    // The text is the library's; it is only valid while the message is handled.
    const char* text = reinterpret_cast<const char*>(wParam);
    // The text is copied into the std::string at once, because the pointer dies once the message
    // is handled.
    events_.push_back({message, wParam, lParam, text ? text : "", e2e::PerformanceNow()});
    return 0;
  }
  if (message == kForwardedKeyMessage) {
    // lParam carries the focused window's key message, which is restored as the record's message.
    // The arrival time is when this thread handles the post, not when the key arrived.
    events_.push_back({static_cast<UINT>(lParam), wParam, 0, "", e2e::PerformanceNow()});
    return 0;
  }
  if (IsKeyMessage(message)) {
    // Keys typed while this window has the focus itself.
    events_.push_back({message, wParam, lParam, "", e2e::PerformanceNow()});
    return 0;
  }
  if (IsMenuModeMessage(message, wParam)) return 0;
  // Clearing hwnd_ makes hwnd() report null once the window is gone and stops the destructor from
  // destroying it a second time.
  if (message == WM_DESTROY) hwnd_ = nullptr;
  return ::DefWindowProcA(hwnd, message, wParam, lParam);
}

FocusWindow::FocusWindow(HWND forwardTo) : forwardTo_(forwardTo) {
  const vantry::UniqueHandle ready(::CreateEventA(nullptr, TRUE, FALSE, nullptr));
  HANDLE readyEvent = ready.get();
  // Waits up to 10 s for Run to signal, so active() and hwnd_ are set before the constructor
  // returns.
  if (thread_.Start([this, readyEvent] { Run(readyEvent); })) ::WaitForSingleObject(readyEvent, 10000);
}

FocusWindow::~FocusWindow() {
  // threadId_ stays 0 when the thread never ran. Otherwise WM_QUIT ends the GetMessageA loop in
  // Run, and Join can then return.
  if (threadId_) ::PostThreadMessageA(threadId_, WM_QUIT, 0, 0);
  thread_.Join();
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
  // User data is set only after creation, so the messages sent while the window is being created
  // go to DefWindowProcA.
  if (hwnd_) {
    ::SetWindowLongPtrA(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    ::SetForegroundWindow(hwnd_);
    ::SetFocus(hwnd_);
    active_ = PumpUntil([this] { return ::GetForegroundWindow() == hwnd_ && ::GetFocus() == hwnd_; }, 3000);
  }
  ::SetEvent(ready);
  // GetMessageA returns 0 on WM_QUIT and -1 on error, and either one ends the loop.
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
    return 0;
  }
  if (IsMenuModeMessage(message, wParam)) return 0;
  return ::DefWindowProcA(hwnd, message, wParam, lParam);
}

bool TypeAtOnce(HookNotifyWindow& window, std::initializer_list<KeyStroke> strokes) {
  const std::size_t before = window.events().size();
  // One SendInput call on purpose: the chord arrives as a fast typist's does,
  // with no time between its keys for the modifiers' state to settle.
  if (!e2e::SendKeys(strokes)) {
    std::fprintf(stderr, "SendInput refused the keys\n");
    return false;
  }
  // strokes must not be empty. Only a key-up of this stroke's key completes the wait, so the last
  // stroke should be a release.
  const KeyStroke last = *(strokes.end() - 1);
  const bool seen = PumpUntil(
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

bool Type(HookNotifyWindow& window, std::initializer_list<KeyStroke> strokes) {
  for (const KeyStroke& stroke : strokes) {
    const std::size_t before = window.events().size();
    if (!e2e::SendKey(stroke)) {
      std::fprintf(stderr, "SendInput refused key %u\n", stroke.virtKey);
      return false;
    }
    const bool seen = PumpUntil(
        [&] {
          const auto& events = window.events();
          for (std::size_t i = before; i < events.size(); ++i) {
            const WindowEvent& event = events[i];
            // A swallowed chord produces no key message, so for a key-down any command message
            // also counts as its result. For example, Down(F6) on a mapped chord arrives only as
            // WM_CHORD_COMMAND.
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
