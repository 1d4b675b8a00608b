// The windows that refused a window job's change, handed from the jobs'
// worker threads to the program's thread. The jobs share this object, so a
// job that ends after the program's window has gone (a window that hung
// while Vantry ended) reports into it safely, and nobody is woken any more.
#pragma once

#include <functional>
#include <mutex>
#include <vector>

#include "platform/sync.h"
#include "platform/win_types.h"

namespace vantry {

class WindowRefusals {
 public:
  // `wake` asks the program's thread to take the refusals (it posts a
  // message); it is called from the jobs' threads, never after Close().
  explicit WindowRefusals(std::function<void()> wake) : wake_(std::move(wake)) {}
  WindowRefusals(const WindowRefusals&) = delete;
  WindowRefusals& operator=(const WindowRefusals&) = delete;

  // From a job: `hwnd` refused.
  void Add(HWND hwnd);
  // On the program's thread: the refusals since the last call, oldest first.
  std::vector<HWND> Take();
  // No wake-up from now on; one under way has finished when this returns.
  void Close();

 private:
  Mutex mutex_;
  std::vector<HWND> refused_;
  std::function<void()> wake_;
};

}  // namespace vantry
