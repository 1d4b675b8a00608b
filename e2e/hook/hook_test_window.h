// The two windows of a hook test, arranged as in the program: the hidden
// window that installs the hook and receives the command messages (the hook
// runs on its thread), and the focused window of another thread (another
// application) that receives the keys the hook lets pass. The focused window
// forwards each key message it gets to the hidden one, so that one log on the
// hook's thread holds both in the order they happened.
#pragma once

#include <windows.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "e2e/support/keys.h"
#include "platform/thread.h"

namespace hooke2e {

struct WindowEvent {
  UINT message;
  WPARAM wParam;  // the virtual key of a key message
  LPARAM lParam;
  std::string text;  // the command text of WM_CHORD_COMMAND, copied on arrival
  LONGLONG arrival;  // QueryPerformanceCounter at arrival
};

// Posted by the focused window: wParam the virtual key, lParam the key message.
constexpr UINT kForwardedKeyMessage = WM_APP + 0x200;

// The hook's window: hidden unless a test gives it the focus itself; it
// records the command messages, the keys forwarded by the focused window and
// the keys it gets itself.
class HookNotifyWindow {
 public:
  HookNotifyWindow();
  ~HookNotifyWindow();
  HookNotifyWindow(const HookNotifyWindow&) = delete;
  HookNotifyWindow& operator=(const HookNotifyWindow&) = delete;

  HWND hwnd() const { return hwnd_; }
  // Shows the window and gives it the focus (false when it did not get it),
  // or hides it again.
  bool Activate();
  void Hide();

  const std::vector<WindowEvent>& events() const { return events_; }
  void ClearEvents() { events_.clear(); }

  // The command messages received, and the key messages (any of `messages`) of one key.
  std::vector<WindowEvent> Commands() const;
  int CountKeyMessages(WPARAM virtKey, std::initializer_list<UINT> messages) const;

 private:
  static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT Handle(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

  HWND hwnd_ = nullptr;
  std::vector<WindowEvent> events_;
};

// A visible window on a thread of its own that takes the keyboard focus.
class FocusWindow {
 public:
  explicit FocusWindow(HWND forwardTo);
  ~FocusWindow();
  FocusWindow(const FocusWindow&) = delete;
  FocusWindow& operator=(const FocusWindow&) = delete;

  // True once the window is the foreground window with the focus.
  bool active() const { return active_; }
  // Takes the focus back from the hook's own window; true when it has it.
  bool Reactivate();

 private:
  void Run(HANDLE ready);
  static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

  HWND forwardTo_;
  HWND hwnd_ = nullptr;
  DWORD threadId_ = 0;
  bool active_ = false;
  vantry::Thread thread_;
};

// Sends all strokes with one SendInput call, as a fast typist's chord comes,
// then pumps until the window has seen the last one's result.
bool TypeAtOnce(HookNotifyWindow& window, std::initializer_list<e2e::KeyStroke> strokes);

// Sends the strokes one by one; after each, pumps until the window has seen
// its result (the key message, or a command message for a swallowed
// key-down). False when a stroke's result never came.
bool Type(HookNotifyWindow& window, std::initializer_list<e2e::KeyStroke> strokes);

}  // namespace hooke2e
