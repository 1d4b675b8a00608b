// The thread the hooks run on. A low-level hook is called on the thread that
// installed it, inside that thread's message loop; when that thread is busy,
// every key of the session waits, and the system drops a hook that keeps it
// waiting too long. So the hooks get a thread of their own that does nothing
// but run them and the watchdog's timer: no dialog, window call or file access
// of the program can delay a key.
#pragma once

#include <functional>
#include <mutex>

#include "hooklib/hook_watchdog.h"
#include "hooklib/library_state.h"
#include "platform/hook_host.h"
#include "platform/private_messages.h"
#include "platform/sync.h"
#include "platform/thread.h"
#include "platform/win_types.h"

namespace vantry {

struct HookThreadOptions {
  UINT watchdogPeriodMs = kHookWatchdogPeriodMs;
  // For the end-to-end tests only: this many milliseconds after the start the
  // thread removes its keyboard hook behind the watchdog's back, as the system
  // does with a hook that timed out. 0: never.
  UINT dropHookAfterMs = 0;
  // For the test build only: called on the hook's thread every `testTickMs`
  // (0: never); each time it answers true the thread removes its keyboard
  // hook behind the watchdog's back, so that one process can have its hook
  // dropped again and again.
  UINT testTickMs = 0;
  std::function<bool()> testTick;
  // How long Stop waits for the thread to take its WM_QUIT and end.
  UINT stopWaitMs = 2000;
};

class HookThread {
 public:
  HookThread(HookSharedState& state, IHookHost& host, HookThreadOptions options);
  // A thread still running here is one of a process that ends (the state is
  // destroyed with the process's statics, once the system has ended every
  // other thread): it is detached, never waited for inside the loader. Its
  // module is pinned (StartHook), so no thread runs in unloaded code.
  ~HookThread();
  HookThread(const HookThread&) = delete;
  HookThread& operator=(const HookThread&) = delete;

  // Starts the thread and returns once it has tried to install the hooks;
  // true when the keyboard hook is in (the thread then runs until Stop).
  bool Start(HWND notify);
  // Ends the thread, which removes its hooks first; returns once the thread
  // has ended, with the keyboard hook's removal result. A thread that has not
  // ended within `stopWaitMs` is left running and Stop returns FALSE, so that
  // the program can still end (the process's end takes the thread and its hooks).
  BOOL Stop();
  // True while a started thread has not been waited for to its end.
  bool Running() const { return thread_.Joinable(); }
  // Asks the thread to check its hooks at once; false when it could not be asked.
  bool CheckNow();

 private:
  void Run(HWND notify);
  // Runs the thread's messages until WM_QUIT; stops the timers (0: none).
  void Loop(UINT_PTR watchdog, UINT_PTR drop, UINT_PTR testTick);
  bool StopAsked();

  HookSharedState& state_;
  IHookHost& host_;
  const HookThreadOptions options_;
  Thread thread_;
  Mutex mutex_;
  ConditionVariable ready_;
  bool started_ = false;
  bool installed_ = false;
  // Set by Stop before it posts WM_QUIT: any other WM_QUIT (another process
  // may post one to any thread) is not the program's wish and is ignored.
  bool stopAsked_ = false;
  bool ended_ = false;
  DWORD threadId_ = 0;
  BOOL removal_ = TRUE;
};

// What the exports do with the process's thread. StartHook: with a hook in
// already only the window is taken (1); else the library's module is pinned
// and the thread is started, 1 when the hook is in, 0 when not (no thread is
// left running then, and none is started when the module cannot be pinned). StopHook: 1
// without a hook, else the thread's Stop. CheckHookNow: asks a running hook's
// thread to check; false without one.
int StartHook(KeyholdState& state, IHookHost* host, HWND notify, const HookThreadOptions& options);
BOOL StopHook(KeyholdState& state);
bool CheckHookNow(KeyholdState& state);

}  // namespace vantry
