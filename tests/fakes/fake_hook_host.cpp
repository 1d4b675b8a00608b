/*
 * Implements the hook host with one mutex over all its state and one condition variable, changed_,
 * that is signalled whenever the thread queue or its waiting state changes. The hook's thread
 * calls CreateMessageQueue and then loops in GetThreadMessage. A test thread feeds it through
 * PostToThread, FireTimers and RunOnHookThread, and waits on the same condition variable until the
 * event has run or the hook's thread is idle again. Events queued by RunOnHookThread run on the
 * waiting thread with the lock released, so they may call back into the fake. The remaining
 * members just set or record values under the lock.
 */
#include "tests/fakes/fake_hook_host.h"

#include <algorithm>
#include <chrono>

namespace vantry {
namespace {

// How long the waits on the test side block before they return false.
constexpr auto kPatience = std::chrono::seconds(5);

}  // namespace

void FakeHookHost::SetKeyState(int virtKey, SHORT state) {
  std::lock_guard<std::mutex> lock(mutex_);
  // at() throws std::out_of_range for a key outside 0 to 255, whereas AsyncKeyState answers 0.
  keyStates_.at(static_cast<std::size_t>(virtKey)) = state;
}

void FakeHookHost::ReleaseAll() {
  std::lock_guard<std::mutex> lock(mutex_);
  keyStates_.fill(0);
}

// Clears only the public records; the keyboard, the mouse install and pin counts, the traces and
// the timers stay as they are.
void FakeHookHost::ClearRecords() {
  std::lock_guard<std::mutex> lock(mutex_);
  installCount = 0;
  removeCalls.clear();
  passed.clear();
  posted.clear();
  keyStateReads.clear();
}

HHOOK FakeHookHost::InstallKeyboardHook() {
  std::lock_guard<std::mutex> lock(mutex_);
  // Every call counts, including one that hands out a null handle to fail.
  ++installCount;
  return hookToInstall;
}

BOOL FakeHookHost::RemoveHook(HHOOK hook) {
  std::lock_guard<std::mutex> lock(mutex_);
  removeCalls.push_back(hook);
  return removeResult;
}

LRESULT FakeHookHost::CallNextHook(HHOOK hook, int code, WPARAM wParam, LPARAM lParam) {
  std::lock_guard<std::mutex> lock(mutex_);
  // Records the event and answers nextHookResult for any hook handle.
  passed.push_back({hook, code, wParam, lParam});
  return nextHookResult;
}

SHORT FakeHookHost::AsyncKeyState(int virtKey) {
  std::lock_guard<std::mutex> lock(mutex_);
  // Every read is recorded, including one of an out-of-range key, which answers 0.
  keyStateReads.push_back(virtKey);
  if (virtKey < 0 || virtKey >= static_cast<int>(keyStates_.size())) return 0;
  return keyStates_[static_cast<std::size_t>(virtKey)];
}

void FakeHookHost::PostWindowMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  std::lock_guard<std::mutex> lock(mutex_);
  posted.push_back({hwnd, message, wParam, lParam});
}

HHOOK FakeHookHost::InstallMouseHook() {
  std::lock_guard<std::mutex> lock(mutex_);
  ++mouseInstallCount_;
  return mouseHookToInstall;
}

DWORD FakeHookHost::CurrentThreadId() {
  std::lock_guard<std::mutex> lock(mutex_);
  // Always the same fixed id, whichever thread asks; it is also the only id PostToThread accepts.
  return threadId_;
}

void FakeHookHost::CreateMessageQueue() {
  // PostThreadMessage fails with ERROR_INVALID_THREAD_ID once the thread has
  // ended: its queue ends with it (learn.microsoft.com, "PostThreadMessageA
  // function (winuser.h)"). A thread-local mark tells the fake when the thread
  // that made the queue ends, whatever becomes of the fake.
  struct QueueOwner {
    std::shared_ptr<std::atomic<bool>> alive;
    ~QueueOwner() {
      if (alive) alive->store(false);
    }
  };
  // Each thread has one owner. Its destructor runs when the thread exits and marks dead the flag
  // of the last queue that thread made; a second call on the same thread moves the owner to the
  // new flag.
  thread_local QueueOwner owner;
  std::lock_guard<std::mutex> lock(mutex_);
  // A fresh flag on each call, so a queue made on a new thread counts as alive even after an
  // earlier owner has ended.
  queueAlive_ = std::make_shared<std::atomic<bool>>(true);
  owner.alive = queueAlive_;
  queueCreated_ = true;
}

bool FakeHookHost::GetThreadMessage(UINT* message, WPARAM* wParam) {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    while (queue_.empty()) {
      // waiting_ set together with an empty queue is what WaitUntilIdle and FireTimers wait for.
      // Taking a message clears waiting_.
      waiting_ = true;
      changed_.notify_all();
      changed_.wait(lock);
    }
    waiting_ = false;
    QueuedMessage next = std::move(queue_.front());
    queue_.pop_front();
    if (next.event) {
      // A delivered event runs here, on the waiting thread, without the lock
      // (the hook calls back into the fake).
      lock.unlock();
      next.event();
      lock.lock();
      // This signal wakes RunOnHookThread, whose wait then sees done set by the event's closure.
      changed_.notify_all();
      continue;
    }
    changed_.notify_all();
    // WM_QUIT is taken from the queue and reported as false, as GetMessage does.
    if (next.message == WM_QUIT) return false;
    *message = next.message;
    *wParam = next.wParam;
    return true;
  }
}

bool FakeHookHost::PostToThread(DWORD threadId, UINT message, WPARAM wParam) {
  std::lock_guard<std::mutex> lock(mutex_);
  // Fails before any queue exists, for any id other than threadId_, and after the thread that made
  // the queue has ended; the order of the checks means queueAlive_ is read only once it exists.
  if (!queueCreated_ || threadId != threadId_ || !queueAlive_->load()) return false;
  queue_.push_back({message, wParam, nullptr});
  changed_.notify_all();
  return true;
}

UINT_PTR FakeHookHost::StartTimer(UINT) {
  std::lock_guard<std::mutex> lock(mutex_);
  // Ids count up from 1 and are never reused. The period is ignored, because timers fire only
  // through FireTimers.
  timers_.push_back(nextTimer_);
  return nextTimer_++;
}

void FakeHookHost::StopTimer(UINT_PTR id) {
  std::lock_guard<std::mutex> lock(mutex_);
  // Stopping an id that is not running changes nothing.
  timers_.erase(std::remove(timers_.begin(), timers_.end(), id), timers_.end());
}

DWORD FakeHookHost::TickCount() {
  std::lock_guard<std::mutex> lock(mutex_);
  return tick_;
}

bool FakeHookHost::LastInputTick(DWORD* tick) {
  std::lock_guard<std::mutex> lock(mutex_);
  // Fails and leaves *tick untouched while the latest input is marked unknown.
  if (!lastInputKnown_) return false;
  *tick = lastInput_;
  return true;
}

void FakeHookHost::Trace(const char* text) {
  std::lock_guard<std::mutex> lock(mutex_);
  traces_.emplace_back(text);
}

bool FakeHookHost::RunOnHookThread(const std::function<void()>& event) {
  std::unique_lock<std::mutex> lock(mutex_);
  // Returns false at once before CreateMessageQueue has run.
  if (!queueCreated_) return false;
  bool done = false;
  queue_.push_back({WM_NULL, 0, [&event, &done, this] {
                      event();
                      std::lock_guard<std::mutex> inner(mutex_);
                      done = true;
                    }});
  changed_.notify_all();
  // The wait releases the lock, which lets the hook's thread take the event. The closure then sets
  // done under the same lock, and the signal after it wakes this wait.
  return changed_.wait_for(lock, kPatience, [&done] { return done; });
}

bool FakeHookHost::FireTimers() {
  std::unique_lock<std::mutex> lock(mutex_);
  if (timers_.empty()) return false;
  // One WM_TIMER per running timer, in the order the timers started, with the timer id as wParam.
  for (UINT_PTR id : timers_) queue_.push_back({WM_TIMER, id, nullptr});
  changed_.notify_all();
  // The queue is empty while the hook's thread still handles the last message, but waiting_ is
  // false then; so this returns true only after the handlers have finished.
  return changed_.wait_for(lock, kPatience, [this] { return queue_.empty() && waiting_; });
}

bool FakeHookHost::WaitUntilIdle() {
  std::unique_lock<std::mutex> lock(mutex_);
  // Returns at once when the thread is already idle. waiting_ is set only inside GetThreadMessage,
  // so this times out if the hook's thread never waits.
  return changed_.wait_for(lock, kPatience, [this] { return queue_.empty() && waiting_; });
}

void FakeHookHost::SetTickCount(DWORD tick) {
  std::lock_guard<std::mutex> lock(mutex_);
  tick_ = tick;
}

void FakeHookHost::SetLastInputTick(DWORD tick, bool known) {
  std::lock_guard<std::mutex> lock(mutex_);
  lastInput_ = tick;
  // The tick is stored even when known is false.
  lastInputKnown_ = known;
}

bool FakeHookHost::PinModule() {
  std::lock_guard<std::mutex> lock(mutex_);
  // Every call counts, including those where pinResult makes it fail.
  ++pinCount_;
  return pinResult;
}

int FakeHookHost::PinCount() {
  std::lock_guard<std::mutex> lock(mutex_);
  return pinCount_;
}

int FakeHookHost::MouseInstallCount() {
  std::lock_guard<std::mutex> lock(mutex_);
  return mouseInstallCount_;
}

std::vector<HHOOK> FakeHookHost::RemoveCalls() {
  std::lock_guard<std::mutex> lock(mutex_);
  // Each of these getters returns a copy made under the lock, so a test can read it while the
  // hook's thread runs.
  return removeCalls;
}

std::vector<std::string> FakeHookHost::Traces() {
  std::lock_guard<std::mutex> lock(mutex_);
  return traces_;
}

std::vector<FakeHookHost::PostedMessage> FakeHookHost::Posted() {
  std::lock_guard<std::mutex> lock(mutex_);
  return posted;
}

int FakeHookHost::RunningTimers() {
  std::lock_guard<std::mutex> lock(mutex_);
  return static_cast<int>(timers_.size());
}

}  // namespace vantry
