#include "monitors/window_jobs.h"

#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <thread>

namespace vantry {
namespace {

// Idle workers kept for the next commands; more end after kIdleLifetime.
constexpr int kKeptIdleWorkers = 2;
constexpr auto kIdleLifetime = std::chrono::seconds(30);

}  // namespace

struct WindowJobQueue::Shared {
  std::mutex mutex;
  std::condition_variable work;
  std::condition_variable idle;
  // The jobs of each window with a job queued or running; a window is in the
  // map exactly while one of its jobs is queued or running.
  std::map<HWND, std::deque<std::function<void()>>> pending;
  // Windows whose next job may start: none of theirs is running.
  std::deque<HWND> ready;
  int waitingWorkers = 0;
  bool stopping = false;
};

WindowJobQueue::WindowJobQueue() : shared_(std::make_shared<Shared>()) {}

WindowJobQueue::~WindowJobQueue() {
  std::lock_guard<std::mutex> lock(shared_->mutex);
  shared_->stopping = true;
  shared_->work.notify_all();
}

void WindowJobQueue::Run(HWND hwnd, std::function<void()> job) {
  std::lock_guard<std::mutex> lock(shared_->mutex);
  auto& jobs = shared_->pending[hwnd];
  // The front job of a window stays in its queue while it runs.
  const bool windowBusy = !jobs.empty();
  jobs.push_back(std::move(job));
  if (windowBusy) return;  // the window's running job hands over to this one
  shared_->ready.push_back(hwnd);
  // Every ready window needs a worker of its own: one held by a hung window
  // must not keep the others waiting.
  if (static_cast<int>(shared_->ready.size()) > shared_->waitingWorkers) {
    try {
      std::thread(Work, shared_).detach();
    } catch (...) {
      // No thread to be had: a waiting or finishing worker takes the job.
    }
  }
  shared_->work.notify_one();
}

bool WindowJobQueue::WaitUntilIdle(std::chrono::milliseconds timeout) {
  std::unique_lock<std::mutex> lock(shared_->mutex);
  return shared_->idle.wait_for(lock, timeout, [this] { return shared_->pending.empty(); });
}

void WindowJobQueue::Work(std::shared_ptr<Shared> shared) {
  std::unique_lock<std::mutex> lock(shared->mutex);
  for (;;) {
    ++shared->waitingWorkers;
    const bool woken = shared->work.wait_for(lock, kIdleLifetime,
                                             [&shared] { return !shared->ready.empty() || shared->stopping; });
    --shared->waitingWorkers;
    if (shared->ready.empty()) {
      if (shared->stopping || (!woken && shared->waitingWorkers >= kKeptIdleWorkers)) return;
      continue;
    }
    const HWND hwnd = shared->ready.front();
    shared->ready.pop_front();
    std::function<void()> job = std::move(shared->pending[hwnd].front());
    lock.unlock();
    try {
      job();
    } catch (...) {
      // A job that failed leaves the next jobs to run.
    }
    job = nullptr;
    lock.lock();
    auto& jobs = shared->pending[hwnd];
    jobs.pop_front();
    if (jobs.empty()) {
      shared->pending.erase(hwnd);
      if (shared->pending.empty()) shared->idle.notify_all();
    } else {
      shared->ready.push_back(hwnd);
    }
  }
}

}  // namespace vantry
