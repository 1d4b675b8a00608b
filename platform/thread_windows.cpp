#include "platform/thread.h"

#include <process.h>

#include <new>
#include <utility>

#include "platform/win_handle.h"
#include "platform/win_types.h"

namespace vantry {

struct Thread::Handle {
  UniqueHandle thread;
};

namespace {

unsigned __stdcall RunBody(void* parameter) {
  const std::unique_ptr<std::function<void()>> body(static_cast<std::function<void()>*>(parameter));
  (*body)();
  return 0;
}

}  // namespace

Thread::Thread() : handle_(std::make_unique<Handle>()) {}

Thread::~Thread() = default;

bool Thread::Start(std::function<void()> body) {
  if (Joinable() || !body) return false;
  std::unique_ptr<std::function<void()>> owned;
  try {
    owned = std::make_unique<std::function<void()>>(std::move(body));
  } catch (const std::bad_alloc&) {
    return false;
  }
  // _beginthreadex rather than CreateThread: the C runtime sets up its own
  // data for the thread and frees it when the thread ends.
  const std::uintptr_t started = _beginthreadex(nullptr, 0, RunBody, owned.get(), 0, nullptr);
  if (started == 0) return false;
  owned.release();  // the thread owns it now
  handle_->thread.reset(reinterpret_cast<HANDLE>(started));
  return true;
}

bool Thread::Joinable() const { return static_cast<bool>(handle_->thread); }

void Thread::Join() {
  if (!Joinable()) return;
  WaitForSingleObject(handle_->thread.get(), INFINITE);
  handle_->thread.reset();
}

void Thread::Detach() { handle_->thread.reset(); }

}  // namespace vantry
