// Running the window calls of the commands so that no window can freeze the
// program. Moving or showing another program's window sends that window
// messages and waits until its thread has handled them; a window whose thread
// hangs would hold the caller just as long. So each command's calls for one
// window run as a job: jobs for the same window run one after another in the
// order given (two commands never interleave on one window), jobs for other
// windows never wait for them, and the program's own thread never waits at all.
//
// A job may outlive whoever gave it (a window that hangs while the program
// ends): it must own, or share ownership of, everything it touches, and never
// hold a reference into the object that queued it.
#pragma once

#include <chrono>
#include <functional>
#include <memory>

#include "platform/win_types.h"

namespace vantry {

class IWindowJobs {
 public:
  virtual ~IWindowJobs() = default;
  // Runs `job` for `hwnd` after every job given before for the same window.
  virtual void Run(HWND hwnd, std::function<void()> job) = 0;
};

// Runs each job at once on the calling thread: for the unit tests over the
// fake desktop, where the calls cannot hang.
class InlineWindowJobs final : public IWindowJobs {
 public:
  void Run(HWND, std::function<void()> job) override { job(); }
};

// Runs the jobs on worker threads: one job at a time per window, any number
// of windows at once. One worker waits from the start; another is started
// whenever every worker is busy (a hung window holds one worker, never the
// others); idle workers wait without using the processor, and all but a few
// end after a while without work.
class WindowJobQueue final : public IWindowJobs {
 public:
  WindowJobQueue();
  // Returns at once: the workers finish the jobs already given (each owns
  // what it uses) and then end; one held by a hung window ends with the
  // process.
  ~WindowJobQueue() override;
  WindowJobQueue(const WindowJobQueue&) = delete;
  WindowJobQueue& operator=(const WindowJobQueue&) = delete;

  void Run(HWND hwnd, std::function<void()> job) override;
  // Waits until no job is queued or running, at most `timeout`; true when
  // idle. Returns as soon as the last job has ended.
  bool WaitUntilIdle(std::chrono::milliseconds timeout);

 private:
  struct Shared;
  static void Work(std::shared_ptr<Shared> shared);
  std::shared_ptr<Shared> shared_;
};

}  // namespace vantry
