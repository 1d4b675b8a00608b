// A hook host for the unit tests: a keyboard whose keys a test holds and
// releases, a hook handle to hand out (or null, to fail), and a record of
// every hook installed and removed, every event passed on and every message
// posted. For the hook's thread it has a thread message queue: GetThreadMessage
// waits for a posted message, and runs the events a test delivers on the
// thread that waits, as the system calls low-level hooks inside GetMessage.
// Timers fire only when a test fires them; the clock and the session's
// latest input are set by the test. Safe to use from several threads: every
// member function takes the fake's lock (a test reads the records directly
// only when no other thread runs).
#pragma once

#include <array>
#include <atomic>
#include <memory>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "platform/hook_host.h"
#include "platform/win_types.h"

namespace vantry {

class FakeHookHost final : public IHookHost {
 public:
  struct PostedMessage {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
  };
  struct PassedEvent {
    HHOOK hook;
    int code;
    WPARAM wParam;
    LPARAM lParam;
  };

  // A handle value for tests: distinct, never dereferenced.
  static HHOOK HookHandle(std::uintptr_t value) { return reinterpret_cast<HHOOK>(value); }

  // The keyboard: GetAsyncKeyState's answer for a key (0 for every key at first).
  void SetKeyState(int virtKey, SHORT state);
  void Hold(int virtKey) { SetKeyState(virtKey, static_cast<SHORT>(0x8000)); }
  void Release(int virtKey) { SetKeyState(virtKey, 0); }
  void ReleaseAll();

  // What the next InstallKeyboardHook returns (null: installation fails).
  HHOOK hookToInstall = HookHandle(0x4B48);
  // What the next InstallMouseHook returns.
  HHOOK mouseHookToInstall = HookHandle(0x4D48);
  // What PinModule returns.
  bool pinResult = true;
  // What RemoveHook returns.
  BOOL removeResult = TRUE;
  // What the next hook in the chain returns for a passed event.
  LRESULT nextHookResult = 0x5A5A;

  int installCount = 0;
  std::vector<HHOOK> removeCalls;
  std::vector<PassedEvent> passed;
  std::vector<PostedMessage> posted;
  std::vector<int> keyStateReads;  // the virtual keys read, in order
  void ClearRecords();

  HHOOK InstallKeyboardHook() override;
  BOOL RemoveHook(HHOOK hook) override;
  LRESULT CallNextHook(HHOOK hook, int code, WPARAM wParam, LPARAM lParam) override;
  SHORT AsyncKeyState(int virtKey) override;
  void PostWindowMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;
  HHOOK InstallMouseHook() override;
  bool PinModule() override;
  DWORD CurrentThreadId() override;
  void CreateMessageQueue() override;
  bool GetThreadMessage(UINT* message, WPARAM* wParam) override;
  bool PostToThread(DWORD threadId, UINT message, WPARAM wParam) override;
  UINT_PTR StartTimer(UINT milliseconds) override;
  void StopTimer(UINT_PTR id) override;
  DWORD TickCount() override;
  bool LastInputTick(DWORD* tick) override;
  void Trace(const char* text) override;

  // The hook's thread, as a test drives it from another thread.
  // Runs `event` on the thread that waits in GetThreadMessage and returns
  // once it has run; false when no thread took it within a few seconds.
  bool RunOnHookThread(const std::function<void()>& event);
  // Posts WM_TIMER for every running timer; false when none runs. Returns
  // once the thread has taken the messages and waits again.
  bool FireTimers();
  // Waits until the hook's thread waits in GetThreadMessage with nothing to
  // take; false when that does not happen within a few seconds.
  bool WaitUntilIdle();
  void SetTickCount(DWORD tick);
  // The session's latest input; LastInputTick fails while `known` is false.
  void SetLastInputTick(DWORD tick, bool known = true);
  int MouseInstallCount();
  int PinCount();
  std::vector<HHOOK> RemoveCalls();
  std::vector<std::string> Traces();
  std::vector<PostedMessage> Posted();
  int RunningTimers();

 private:
  struct QueuedMessage {
    UINT message;
    WPARAM wParam;
    std::function<void()> event;
  };

  std::mutex mutex_;
  std::condition_variable changed_;
  std::array<SHORT, 256> keyStates_{};
  std::deque<QueuedMessage> queue_;
  bool queueCreated_ = false;
  // False once the thread that made the queue has ended.
  std::shared_ptr<std::atomic<bool>> queueAlive_;
  bool waiting_ = false;
  DWORD threadId_ = 0x7000;
  std::vector<UINT_PTR> timers_;
  UINT_PTR nextTimer_ = 1;
  DWORD tick_ = 1000;
  DWORD lastInput_ = 0;
  bool lastInputKnown_ = true;
  int mouseInstallCount_ = 0;
  int pinCount_ = 0;
  std::vector<std::string> traces_;
};

}  // namespace vantry
