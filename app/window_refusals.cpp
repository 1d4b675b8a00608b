#include "app/window_refusals.h"

#include <utility>

namespace vantry {

void WindowRefusals::Add(HWND hwnd) {
  std::lock_guard<Mutex> lock(mutex_);
  refused_.push_back(hwnd);
  // Held while waking, so that Close() cannot return in the middle of it.
  if (wake_) wake_();
}

std::vector<HWND> WindowRefusals::Take() {
  std::lock_guard<Mutex> lock(mutex_);
  return std::exchange(refused_, {});
}

void WindowRefusals::Close() {
  std::lock_guard<Mutex> lock(mutex_);
  wake_ = nullptr;
}

}  // namespace vantry
