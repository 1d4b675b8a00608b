#include "hooklib/hook_thread.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>

#include "hooklib/hook_control.h"

namespace vantry {

HookThread::HookThread(HookSharedState& state, IHookHost& host, HookThreadOptions options)
    : state_(state), host_(host), options_(options) {}

HookThread::~HookThread() { thread_.Detach(); }

bool HookThread::Start(HWND notify) {
  if (thread_.Joinable()) return false;
  if (!thread_.Start([this, notify] { Run(notify); })) return false;  // no thread to be had
  bool installed = false;
  {
    UniqueLock lock(mutex_);
    ready_.Wait(lock, [this] { return started_; });
    installed = installed_;
  }
  if (!installed) thread_.Join();
  return installed;
}

BOOL HookThread::Stop() {
  if (!thread_.Joinable()) return TRUE;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(options_.stopWaitMs);
  DWORD threadId = 0;
  {
    std::lock_guard<Mutex> lock(mutex_);
    threadId = threadId_;
    stopAsked_ = true;
  }
  // The queue exists before Start returns; a full queue empties as the
  // thread runs, so posting is tried again, until the deadline.
  for (;;) {
    {
      std::lock_guard<Mutex> lock(mutex_);
      if (ended_) break;
    }
    if (host_.PostToThread(threadId, WM_QUIT, 0)) break;
    if (std::chrono::steady_clock::now() >= deadline) return FALSE;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  {
    UniqueLock lock(mutex_);
    const auto left = deadline - std::chrono::steady_clock::now();
    if (!ready_.WaitFor(lock, std::max(left, decltype(left)::zero()), [this] { return ended_; })) return FALSE;
  }
  thread_.Join();
  return removal_;
}

bool HookThread::CheckNow() {
  std::lock_guard<Mutex> lock(mutex_);
  if (!installed_) return false;
  return host_.PostToThread(threadId_, kMsgCheckHooks, 0);
}

void HookThread::Run(HWND notify) {
  host_.CreateMessageQueue();
  const DWORD threadId = host_.CurrentThreadId();
  const bool installed = InstallHook(state_, &host_, notify) != 0;
  UINT_PTR watchdog = 0;
  UINT_PTR drop = 0;
  UINT_PTR testTick = 0;
  if (installed) {
    InstallActivityHook(state_, host_);
    // Input before the hooks existed is no sign that they missed it.
    state_.lastHookCallTick.store(host_.TickCount(), std::memory_order_relaxed);
    watchdog = host_.StartTimer(options_.watchdogPeriodMs);
    if (options_.dropHookAfterMs != 0) drop = host_.StartTimer(options_.dropHookAfterMs);
    if (options_.testTickMs != 0 && options_.testTick) testTick = host_.StartTimer(options_.testTickMs);
  }
  {
    std::lock_guard<Mutex> lock(mutex_);
    threadId_ = threadId;
    installed_ = installed;
    started_ = true;
  }
  ready_.NotifyAll();
  if (!installed) return;

  Loop(watchdog, drop, testTick);

  RemoveActivityHook(state_, host_);
  const BOOL removal = RemoveHook(state_, &host_);
  // The system removes whatever hooks the thread still holds as it ends.
  state_.hHook = nullptr;
  {
    std::lock_guard<Mutex> lock(mutex_);
    removal_ = removal;
    ended_ = true;
  }
  ready_.NotifyAll();
}

bool HookThread::StopAsked() {
  std::lock_guard<Mutex> lock(mutex_);
  return stopAsked_;
}

void HookThread::Loop(UINT_PTR watchdog, UINT_PTR drop, UINT_PTR testTick) {
  UINT message = 0;
  WPARAM wParam = 0;
  for (;;) {
    // GetMessage gives WM_QUIT like any message; the queue goes on working
    // after it. Only the program's own Stop ends the hooks: a WM_QUIT posted
    // from outside (PostThreadMessage reaches any thread of the session)
    // would otherwise leave every hotkey and the watchdog dead without a word.
    if (!host_.GetThreadMessage(&message, &wParam)) {
      if (StopAsked()) break;
      host_.Trace("Keyhold: a WM_QUIT that the program did not post was ignored\n");
      continue;
    }
    if (message == WM_TIMER && drop != 0 && wParam == drop) {
      host_.StopTimer(drop);
      drop = 0;
      // The handle stays in the state, as when the system drops the hook.
      host_.RemoveHook(state_.hHook);
    } else if (message == WM_TIMER && testTick != 0 && wParam == testTick) {
      if (options_.testTick()) host_.RemoveHook(state_.hHook);
    } else if ((message == WM_TIMER && wParam == watchdog) || message == kMsgCheckHooks) {
      CheckHooks(state_, host_);
    }
  }
  if (testTick != 0) host_.StopTimer(testTick);
  if (drop != 0) host_.StopTimer(drop);
  if (watchdog != 0) host_.StopTimer(watchdog);
}

int StartHook(KeyholdState& state, IHookHost* host, HWND notify, const HookThreadOptions& options) {
  if (state.hookThread) {
    // A second hook would hide the first, which could then never be removed.
    state.hWndNotify = notify;
    return 1;
  }
  if (!host) return 0;
  // The thread runs the library's code until StopHook: the library must not
  // be unloaded under it, whatever the program does.
  if (!host->PinModule()) return 0;
  std::unique_ptr<HookThread> thread;
  try {
    thread = std::make_unique<HookThread>(state, *host, options);
  } catch (...) {
    return 0;
  }
  if (!thread->Start(notify)) return 0;
  state.hookThread = std::move(thread);
  return 1;
}

BOOL StopHook(KeyholdState& state) {
  if (!state.hookThread) return 1;
  const BOOL removed = state.hookThread->Stop();
  // A thread that did not end still runs on the object: it stays, and a
  // later StopHook may try again.
  if (!state.hookThread->Running()) state.hookThread.reset();
  return removed;
}

bool CheckHookNow(KeyholdState& state) { return state.hookThread && state.hookThread->CheckNow(); }

}  // namespace vantry
