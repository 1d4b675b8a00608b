#include "monitors/window_jobs.h"

#include <deque>
#include <map>
#include <mutex>

#include "platform/sync.h"
#include "platform/thread.h"

namespace vantry {
namespace {

// Idle workers kept for the next commands; more end after kIdleLifetime.
constexpr int kKeptIdleWorkers = 2;
constexpr auto kIdleLifetime = std::chrono::seconds(30);

}  // namespace

struct WindowJobQueue::Shared {
  Mutex mutex;
  ConditionVariable work;
  ConditionVariable idle;
  // The jobs of each window with a job queued or running; a window is in the
  // map exactly while one of its jobs is queued or running.
  std::map<HWND, std::deque<std::function<void()>>> pending;
  // Windows whose next job may start: none of theirs is running.
  std::deque<HWND> ready;
  int waitingWorkers = 0;
  bool stopping = false;
};

WindowJobQueue::WindowJobQueue() : shared_(std::make_shared<Shared>()) {
  // A worker waits from the start: starting a thread for the first hotkey
  // would make it the slowest one (under Wine by several milliseconds).
  StartDetachedThread([shared = shared_] { Work(shared); });
}

WindowJobQueue::~WindowJobQueue() {
  std::lock_guard<Mutex> lock(shared_->mutex);
  shared_->stopping = true;
  shared_->work.NotifyAll();
}

void WindowJobQueue::Run(HWND hwnd, std::function<void()> job) {
  std::lock_guard<Mutex> lock(shared_->mutex);
  auto& jobs = shared_->pending[hwnd];
  // The front job of a window stays in its queue while it runs.
  const bool windowBusy = !jobs.empty();
  jobs.push_back(std::move(job));
  if (windowBusy) return;  // the window's running job hands over to this one
  shared_->ready.push_back(hwnd);
  // Every ready window needs a worker of its own: one held by a hung window
  // must not keep the others waiting.
  if (static_cast<int>(shared_->ready.size()) > shared_->waitingWorkers) {
    // When no thread is to be had, a waiting or finishing worker takes the job.
    StartDetachedThread([shared = shared_] { Work(shared); });
  }
  shared_->work.NotifyOne();
}

bool WindowJobQueue::WaitUntilIdle(std::chrono::milliseconds timeout) {
  UniqueLock lock(shared_->mutex);
  return shared_->idle.WaitFor(lock, timeout, [this] { return shared_->pending.empty(); });
}

void WindowJobQueue::Work(std::shared_ptr<Shared> shared) {
  UniqueLock lock(shared->mutex);
  for (;;) {
    ++shared->waitingWorkers;
    const bool woken =
        shared->work.WaitFor(lock, kIdleLifetime, [&shared] { return !shared->ready.empty() || shared->stopping; });
    --shared->waitingWorkers;
    if (shared->ready.empty()) {
      if (shared->stopping || (!woken && shared->waitingWorkers >= kKeptIdleWorkers)) return;
      continue;
    }
    const HWND hwnd = shared->ready.front();
    shared->ready.pop_front();
    std::function<void()> job = std::move(shared->pending[hwnd].front());
    {
      Unlocked released(lock);
      try {
        job();
      } catch (...) {
        // A job that failed leaves the next jobs to run.
      }
      job = nullptr;
    }
    auto& jobs = shared->pending[hwnd];
    jobs.pop_front();
    if (jobs.empty()) {
      shared->pending.erase(hwnd);
      if (shared->pending.empty()) shared->idle.NotifyAll();
    } else {
      shared->ready.push_back(hwnd);
    }
  }
}

}  // namespace vantry
