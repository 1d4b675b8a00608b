// The window jobs on their worker threads: a window that hangs holds only its
// own jobs, and jobs for one window run one after another in order (these
// tests also run under ThreadSanitizer).
#include "monitors/window_jobs.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <future>
#include <memory>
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
  // Bounded: a gate that nobody opens fails the test instead of hanging it.
  void Pass() {
    std::unique_lock<std::mutex> lock(mutex_);
    if (!changed_.wait_for(lock, 10s, [this] { return open_; })) ADD_FAILURE() << "the gate was never opened";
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

TEST(WindowJobQueue, WaitUntilIdle_ReturnsWhenTheLastJobEnds_NotWhenItsTimeoutRunsOut) {
  // Shared with the threads: a failure below must not leave them on freed objects.
  auto jobs = std::make_shared<WindowJobQueue>();
  auto gate = std::make_shared<Gate>();
  auto journal = std::make_shared<Journal>();
  jobs->Run(Window(1), [gate, journal] {
    journal->Add("started");
    gate->Pass();
  });
  ASSERT_TRUE(journal->WaitFor("started"));
  std::promise<bool> idle;
  std::future<bool> becameIdle = idle.get_future();
  std::thread([jobs, idle = std::move(idle)]() mutable { idle.set_value(jobs->WaitUntilIdle(std::chrono::hours(1))); })
      .detach();
  std::this_thread::sleep_for(50ms);  // the waiter is waiting by now (it would pass without waiting too)
  EXPECT_NE(becameIdle.wait_for(0s), std::future_status::ready) << "idle while a job still runs";
  gate->Open();
  ASSERT_EQ(becameIdle.wait_for(10s), std::future_status::ready) << "the waiter missed the last job's end";
  EXPECT_TRUE(becameIdle.get());
}

TEST(WindowJobQueue, EndsAtOnceWhileAWindowHangs_AndItsJobStillFinishes) {
  auto gate = std::make_shared<Gate>();
  auto journal = std::make_shared<Journal>();
  auto jobs = std::make_unique<WindowJobQueue>();
  jobs->Run(Window(1), [gate, journal] {
    journal->Add("hung");
    gate->Pass();
    journal->Add("woke");
  });
  // The healthy window's job is queued only once the other hangs: they run on
  // different threads, so the journal's order is fixed only this way.
  ASSERT_TRUE(journal->WaitFor("hung"));
  jobs->Run(Window(2), [journal] { journal->Add("healthy"); });
  ASSERT_TRUE(journal->WaitFor("healthy"));
  jobs.reset();  // returns without waiting for the hung window
  EXPECT_EQ(journal->Entries(), (std::vector<std::string>{"hung", "healthy"}));
  gate->Open();
  EXPECT_TRUE(journal->WaitFor("woke"));
}

}  // namespace
}  // namespace vantry
