// The window jobs on their worker threads: a window that hangs holds only its
// own jobs, and jobs for one window run one after another in order (these
// tests also run under ThreadSanitizer).
#include "monitors/window_jobs.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace vantry {
namespace {

using namespace std::chrono_literals;

HWND Window(std::uintptr_t value) { return reinterpret_cast<HWND>(value); }

// A gate a job waits at, like a window whose thread stopped taking messages.
class Gate {
 public:
  void Open() {
    std::lock_guard<std::mutex> lock(mutex_);
    open_ = true;
    changed_.notify_all();
  }
  void Pass() {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [this] { return open_; });
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  bool open_ = false;
};

// What the jobs did, in the order they did it.
class Journal {
 public:
  void Add(const std::string& entry) {
    std::lock_guard<std::mutex> lock(mutex_);
    entries_.push_back(entry);
    changed_.notify_all();
  }
  bool WaitFor(const std::string& entry) {
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_for(lock, 5s, [&] {
      for (const auto& e : entries_) {
        if (e == entry) return true;
      }
      return false;
    });
  }
  std::vector<std::string> Entries() {
    std::lock_guard<std::mutex> lock(mutex_);
    return entries_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<std::string> entries_;
};

TEST(WindowJobQueue, AHungWindowHoldsOnlyItsOwnJobs_WhichRunInOrderAfterIt) {
  WindowJobQueue jobs;
  Gate hang;
  Journal journal;
  const HWND hung = Window(1);
  const HWND healthy = Window(2);

  jobs.Run(hung, [&] {
    journal.Add("hung: start");
    hang.Pass();
    journal.Add("hung: end");
  });
  ASSERT_TRUE(journal.WaitFor("hung: start"));
  jobs.Run(hung, [&] { journal.Add("hung: second"); });
  jobs.Run(healthy, [&] { journal.Add("healthy"); });
  jobs.Run(healthy, [&] { journal.Add("healthy again"); });

  ASSERT_TRUE(journal.WaitFor("healthy again"));
  EXPECT_EQ(journal.Entries(), (std::vector<std::string>{"hung: start", "healthy", "healthy again"}));

  hang.Open();
  ASSERT_TRUE(jobs.WaitUntilIdle(5s));
  EXPECT_EQ(journal.Entries(),
            (std::vector<std::string>{"hung: start", "healthy", "healthy again", "hung: end", "hung: second"}));
}

TEST(WindowJobQueue, JobsForOneWindowNeverOverlap_WhileOtherWindowsRunAtOnce) {
  WindowJobQueue jobs;
  constexpr int kWindows = 4;
  constexpr int kJobsPerWindow = 50;
  std::atomic<int> running[kWindows] = {};
  std::atomic<int> overlaps{0};
  std::vector<int> order[kWindows];
  for (int job = 0; job < kJobsPerWindow; ++job) {
    for (int w = 0; w < kWindows; ++w) {
      jobs.Run(Window(10 + w), [&, w, job] {
        if (running[w].fetch_add(1) != 0) ++overlaps;
        order[w].push_back(job);  // unguarded on purpose: one job at a time per window
        std::this_thread::sleep_for(std::chrono::microseconds(50));
        running[w].fetch_sub(1);
      });
    }
  }
  ASSERT_TRUE(jobs.WaitUntilIdle(10s));
  EXPECT_EQ(overlaps.load(), 0);
  for (int w = 0; w < kWindows; ++w) {
    ASSERT_EQ(order[w].size(), static_cast<std::size_t>(kJobsPerWindow));
    for (int job = 0; job < kJobsPerWindow; ++job) EXPECT_EQ(order[w][job], job);
  }
}

TEST(WindowJobQueue, AJobThatThrows_LetsTheWindowsNextJobRun) {
  WindowJobQueue jobs;
  std::atomic<bool> ran{false};
  jobs.Run(Window(1), [] { throw std::runtime_error("gone"); });
  jobs.Run(Window(1), [&] { ran = true; });
  ASSERT_TRUE(jobs.WaitUntilIdle(5s));
  EXPECT_TRUE(ran.load());
}

}  // namespace
}  // namespace vantry
