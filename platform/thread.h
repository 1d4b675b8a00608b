// A thread of the program's own: the C++ library's on Linux, the system's on
// Windows (see sync.h for why). A thread the system refuses is a return
// value, never an exception.
#pragma once

#include <functional>
#include <memory>

namespace vantry {

class Thread {
 public:
  Thread();
  // A thread still running is left to end on its own.
  ~Thread();
  Thread(const Thread&) = delete;
  Thread& operator=(const Thread&) = delete;

  // Runs `body` on a new thread; false (and `body` never runs) when the
  // system gives none, or when this one already has a thread.
  bool Start(std::function<void()> body);
  bool Joinable() const;
  // Waits for the thread to end; does nothing without one.
  void Join();
  // Lets the thread end on its own; this object then has none.
  void Detach();

 private:
  struct Handle;
  std::unique_ptr<Handle> handle_;
};

// Runs `body` on a thread that nobody waits for; false when the system gives none.
bool StartDetachedThread(std::function<void()> body);

}  // namespace vantry
