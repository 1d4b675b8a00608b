/*
 * Starts a Thread and detaches it at once, so nobody waits for it.
 */
#include "platform/thread.h"

#include <utility>

namespace vantry {

bool StartDetachedThread(std::function<void()> body) {
  Thread thread;
  if (!thread.Start(std::move(body))) return false;
  thread.Detach();
  return true;
}

}  // namespace vantry
