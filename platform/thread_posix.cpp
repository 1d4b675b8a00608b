/*
 * Wraps std::thread in the Handle, and Start turns a thrown failure into false.
 */
#include "platform/thread.h"

#include <exception>
#include <thread>
#include <utility>

namespace vantry {

struct Thread::Handle {
  std::thread thread;
};

Thread::Thread() : handle_(std::make_unique<Handle>()) {}

// Detaching rather than joining lets a running thread outlive its owner; a std::thread destroyed
// while still joinable would call std::terminate.
Thread::~Thread() { Detach(); }

bool Thread::Start(std::function<void()> body) {
  if (Joinable() || !body) return false;
  try {
    handle_->thread = std::thread(std::move(body));
  } catch (const std::exception&) {
    return false;  // std::system_error, or std::bad_alloc for the thread's state
  }
  return true;
}

bool Thread::Joinable() const { return handle_->thread.joinable(); }

void Thread::Join() {
  if (Joinable()) handle_->thread.join();
}

void Thread::Detach() {
  if (Joinable()) handle_->thread.detach();
}

}  // namespace vantry
