// Locks and wake-ups shared between threads, in the form each build has at
// hand: the C++ library's on Linux, where the tests run them under
// ThreadSanitizer, and the system's slim reader/writer locks and condition
// variables on Windows, whose build carries no POSIX threads layer (that
// layer alone was a tenth of each shipped binary). Both locks work with
// std::lock_guard and std::shared_lock; a condition variable waits under a
// UniqueLock. (std::unique_lock checks its state by throwing
// std::system_error, whose code and texts the Windows build would carry for
// that alone.)
#pragma once

#include <chrono>
#include <mutex>
#include <shared_mutex>

#ifdef _WIN32
#include "platform/monotonic_clock.h"
#include "platform/win_types.h"
#else
#include <condition_variable>
#endif

namespace vantry {

#ifdef _WIN32

// Taken by one thread at a time (lock), or by any number of readers
// (lock_shared); never by the same thread twice.
class SlimLock {
 public:
  SlimLock() = default;
  SlimLock(const SlimLock&) = delete;
  SlimLock& operator=(const SlimLock&) = delete;

  void lock() { AcquireSRWLockExclusive(&lock_); }
  bool try_lock() { return TryAcquireSRWLockExclusive(&lock_) != FALSE; }
  void unlock() { ReleaseSRWLockExclusive(&lock_); }
  void lock_shared() { AcquireSRWLockShared(&lock_); }
  bool try_lock_shared() { return TryAcquireSRWLockShared(&lock_) != FALSE; }
  void unlock_shared() { ReleaseSRWLockShared(&lock_); }
  SRWLOCK* native() { return &lock_; }

 private:
  SRWLOCK lock_ = SRWLOCK_INIT;
};

using Mutex = SlimLock;
using SharedMutex = SlimLock;

// Holds a Mutex from its construction to its end.
class UniqueLock {
 public:
  using mutex_type = Mutex;
  explicit UniqueLock(Mutex& mutex) : mutex_(mutex) { mutex_.lock(); }
  ~UniqueLock() { mutex_.unlock(); }
  UniqueLock(const UniqueLock&) = delete;
  UniqueLock& operator=(const UniqueLock&) = delete;
  Mutex* mutex() const { return &mutex_; }

 private:
  Mutex& mutex_;
};

class ConditionVariable {
 public:
  ConditionVariable() = default;
  ConditionVariable(const ConditionVariable&) = delete;
  ConditionVariable& operator=(const ConditionVariable&) = delete;

  void NotifyOne() { WakeConditionVariable(&condition_); }
  void NotifyAll() { WakeAllConditionVariable(&condition_); }

  // Returns once `ready()` holds; the lock is held while it is asked.
  template <class Ready>
  void Wait(UniqueLock& lock, Ready ready) {
    while (!ready()) SleepConditionVariableSRW(&condition_, lock.mutex()->native(), INFINITE, 0);
  }

  // As Wait, for at most `timeout`; returns what `ready()` says at the end.
  template <class Rep, class Period, class Ready>
  bool WaitFor(UniqueLock& lock, std::chrono::duration<Rep, Period> timeout, Ready ready) {
    using std::chrono::milliseconds;
    const auto deadline = MonotonicClock::now() + std::chrono::ceil<milliseconds>(timeout);
    while (!ready()) {
      const auto left = std::chrono::ceil<milliseconds>(deadline - MonotonicClock::now()).count();
      if (left <= 0) return ready();
      // INFINITE is one more than the longest wait that ends.
      const DWORD wait = left >= static_cast<long long>(INFINITE) ? INFINITE - 1 : static_cast<DWORD>(left);
      SleepConditionVariableSRW(&condition_, lock.mutex()->native(), wait, 0);
    }
    return true;
  }

 private:
  CONDITION_VARIABLE condition_ = CONDITION_VARIABLE_INIT;
};

#else

using Mutex = std::mutex;
using SharedMutex = std::shared_mutex;
using UniqueLock = std::unique_lock<std::mutex>;

class ConditionVariable {
 public:
  void NotifyOne() { condition_.notify_one(); }
  void NotifyAll() { condition_.notify_all(); }

  template <class Ready>
  void Wait(UniqueLock& lock, Ready ready) {
    condition_.wait(lock, ready);
  }

  template <class Rep, class Period, class Ready>
  bool WaitFor(UniqueLock& lock, std::chrono::duration<Rep, Period> timeout, Ready ready) {
    return condition_.wait_for(lock, timeout, ready);
  }

 private:
  std::condition_variable condition_;
};

#endif

// Lets go of a held lock for its own lifetime and takes it again at its end:
// work that must not hold the lock, inside a loop that does.
template <class Lock>
class Unlocked {
 public:
  explicit Unlocked(Lock& lock) : mutex_(*lock.mutex()) { mutex_.unlock(); }
  ~Unlocked() { mutex_.lock(); }
  Unlocked(const Unlocked&) = delete;
  Unlocked& operator=(const Unlocked&) = delete;

 private:
  typename Lock::mutex_type& mutex_;
};

}  // namespace vantry
