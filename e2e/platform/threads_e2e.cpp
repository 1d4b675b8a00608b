// The Windows build's threads, locks and clock: a thread runs its body and
// is waited for, a refused start runs nothing, a detached thread still runs;
// a wait with a time limit returns at its limit when nothing comes, at once
// when its condition already holds, and early when told; the exclusive lock
// keeps writers one at a time and lets readers in together; the clock never
// runs back and agrees with the system's tick count.
#include <windows.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <shared_mutex>

#include "e2e/support/checks.h"
#include "platform/monotonic_clock.h"
#include "platform/sync.h"
#include "platform/thread.h"

namespace {

using namespace std::chrono_literals;
using vantry::MonotonicClock;

long long MillisSince(MonotonicClock::time_point start) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(MonotonicClock::now() - start).count();
}

void ThreadsRunAndAreWaitedFor() {
  std::atomic<int> ran{0};
  vantry::Thread thread;
  E2E_CHECK(!thread.Joinable());
  E2E_CHECK(thread.Start([&] {
    ::Sleep(50);
    ran = 1;
  }));
  E2E_CHECK(thread.Joinable());
  E2E_CHECK_THAT(!thread.Start([&] { ran = 2; }), "a second start on a running thread was taken");
  thread.Join();
  E2E_CHECK_THAT(ran.load() == 1, "after Join the body's work is %d, not 1", ran.load());
  E2E_CHECK(!thread.Joinable());
  thread.Join();  // nothing left to wait for: returns at once

  E2E_CHECK_THAT(!thread.Start(nullptr), "an empty body was started");

  // A detached thread runs on after its object is gone; what it touches is
  // shared, so it may still be letting go of it when this returns.
  struct Finish {
    vantry::Mutex mutex;
    vantry::ConditionVariable done;
    bool finished = false;
  };
  const auto finish = std::make_shared<Finish>();
  E2E_CHECK(vantry::StartDetachedThread([finish] {
    ::Sleep(20);
    std::lock_guard<vantry::Mutex> lock(finish->mutex);
    finish->finished = true;
    finish->done.NotifyAll();
  }));
  vantry::UniqueLock lock(finish->mutex);
  E2E_CHECK_THAT(finish->done.WaitFor(lock, 5s, [&] { return finish->finished; }), "the detached thread never ran");
}

void TimedWaitsEndWhereTheyShould() {
  vantry::Mutex mutex;
  vantry::ConditionVariable changed;
  vantry::UniqueLock lock(mutex);

  auto start = MonotonicClock::now();
  E2E_CHECK_THAT(!changed.WaitFor(lock, 150ms, [] { return false; }), "a wait for nothing said it was ready");
  const long long waited = MillisSince(start);
  // The bounds tell a wait in milliseconds from one in seconds, far above a
  // loaded machine's delays.
  E2E_CHECK_THAT(waited >= 150 && waited < 10000, "a 150 ms wait took %lld ms", waited);

  start = MonotonicClock::now();
  E2E_CHECK(changed.WaitFor(lock, std::chrono::hours(1), [] { return true; }));
  // Wrong, it would wait its hour; any bound far below that and far above a
  // loaded machine's delays tells the two apart.
  E2E_CHECK_THAT(MillisSince(start) < 10000, "a wait whose condition held did not return at once");

  bool told = false;
  vantry::Thread teller;
  teller.Start([&] {
    ::Sleep(50);
    std::lock_guard<vantry::Mutex> tellerLock(mutex);
    told = true;
    changed.NotifyOne();
  });
  start = MonotonicClock::now();
  E2E_CHECK_THAT(changed.WaitFor(lock, std::chrono::hours(1), [&] { return told; }), "the told wait timed out");
  E2E_CHECK_THAT(MillisSince(start) < 10000, "the told wait took %lld ms", MillisSince(start));
  teller.Join();
}

void LocksKeepWritersApartAndLetReadersIn() {
  vantry::SharedMutex lock;
  int counter = 0;  // guarded by `lock` alone
  constexpr int kThreads = 4;
  constexpr int kRounds = 20000;
  vantry::Thread writers[kThreads];
  for (auto& writer : writers) {
    writer.Start([&] {
      for (int i = 0; i < kRounds; ++i) {
        std::lock_guard<vantry::SharedMutex> guard(lock);
        ++counter;
      }
    });
  }
  for (auto& writer : writers) writer.Join();
  E2E_CHECK_THAT(counter == kThreads * kRounds, "%d increments of %d survived", counter, kThreads * kRounds);

  // A reader holding the lock shared does not keep a second reader out.
  std::shared_lock<vantry::SharedMutex> reading(lock);
  std::atomic<bool> secondReaderIn{false};
  vantry::Thread reader;
  reader.Start([&] {
    std::shared_lock<vantry::SharedMutex> alsoReading(lock);
    secondReaderIn = true;
  });
  reader.Join();
  E2E_CHECK(secondReaderIn.load());
  E2E_CHECK_THAT(!lock.try_lock(), "a writer got in beside a reader");
}

void TheClockRunsForwardWithTheSystem() {
  const auto clockStart = MonotonicClock::now();
  const ULONGLONG tickStart = ::GetTickCount64();
  auto previous = clockStart;
  bool forward = true;
  while (::GetTickCount64() - tickStart < 200) {
    const auto now = MonotonicClock::now();
    if (now < previous) forward = false;
    previous = now;
  }
  E2E_CHECK_THAT(forward, "the clock ran back");
  const long long clockMs = MillisSince(clockStart);
  const long long tickMs = static_cast<long long>(::GetTickCount64() - tickStart);
  E2E_CHECK_THAT(clockMs >= tickMs - 50 && clockMs <= tickMs + 50, "the clock measured %lld ms, the ticks %lld ms",
                 clockMs, tickMs);
}

}  // namespace

int main() {
  ThreadsRunAndAreWaitedFor();
  TimedWaitsEndWhereTheyShould();
  LocksKeepWritersApartAndLetReadersIn();
  TheClockRunsForwardWithTheSystem();
  return e2e::ExitCode("threads_e2e");
}
