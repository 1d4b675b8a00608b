// Noticing that the system refused to change a window: a program that is not
// elevated may not move or show the windows of an elevated one, and the calls
// then fail with ERROR_ACCESS_DENIED. The watch passes every call on to the
// window services and remembers such a refusal, so that the moving logic
// stays as it is and the program can tell the user.
#pragma once

#include "platform/forwarding_window_services.h"

namespace vantry {

// ERROR_ACCESS_DENIED.
constexpr DWORD kAccessDeniedError = 5;

class RefusalWatch final : public ForwardingWindowServices {
 public:
  explicit RefusalWatch(IWindowServices& windows) : ForwardingWindowServices(windows) {}

  // True once MoveWindow or SetWindowPlacement failed with access denied.
  // (ShowWindow's result says whether the window was visible before, not
  // whether it worked; every move and show-state change makes one of the two
  // other calls.)
  bool Refused() const { return refused_; }

  bool SetWindowPlacement(HWND hwnd, const WINDOWPLACEMENT& placement) override {
    next().ClearLastError();
    return Watch(next().SetWindowPlacement(hwnd, placement));
  }
  bool MoveWindow(HWND hwnd, int x, int y, int width, int height, bool repaint) override {
    next().ClearLastError();
    return Watch(next().MoveWindow(hwnd, x, y, width, height, repaint));
  }

 private:
  bool Watch(bool succeeded);

  bool refused_ = false;
};

}  // namespace vantry
