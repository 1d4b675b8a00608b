// Noticing that the system refused to change a window: a program that is not
// elevated may not move or show the windows of an elevated one, and the calls
// then fail with ERROR_ACCESS_DENIED. The watch passes every call on to the
// window services and remembers such a refusal, so that the moving logic
// stays as it is and the program can tell the user.
#pragma once

#include "platform/window_services.h"

namespace vantry {

// ERROR_ACCESS_DENIED.
constexpr DWORD kAccessDeniedError = 5;

class RefusalWatch final : public IWindowServices {
 public:
  explicit RefusalWatch(IWindowServices& windows) : windows_(windows) {}

  // True once MoveWindow or SetWindowPlacement failed with access denied.
  // (ShowWindow's result says whether the window was visible before, not
  // whether it worked; every move and show-state change makes one of the two
  // other calls.)
  bool Refused() const { return refused_; }

  HWND GetForegroundWindow() override { return windows_.GetForegroundWindow(); }
  LONG GetWindowLong(HWND hwnd, int index) override { return windows_.GetWindowLong(hwnd, index); }
  bool GetWindowPlacement(HWND hwnd, WINDOWPLACEMENT* placement) override {
    return windows_.GetWindowPlacement(hwnd, placement);
  }
  bool SetWindowPlacement(HWND hwnd, const WINDOWPLACEMENT& placement) override {
    windows_.ClearLastError();
    return Watch(windows_.SetWindowPlacement(hwnd, placement));
  }
  bool ShowWindow(HWND hwnd, int showCmd) override { return windows_.ShowWindow(hwnd, showCmd); }
  bool MoveWindow(HWND hwnd, int x, int y, int width, int height, bool repaint) override {
    windows_.ClearLastError();
    return Watch(windows_.MoveWindow(hwnd, x, y, width, height, repaint));
  }
  bool IsWindowVisible(HWND hwnd) override { return windows_.IsWindowVisible(hwnd); }
  HWND GetOwner(HWND hwnd) override { return windows_.GetOwner(hwnd); }
  bool GetWindowRect(HWND hwnd, RECT* rect) override { return windows_.GetWindowRect(hwnd, rect); }
  std::string GetWindowText(HWND hwnd, int bufferSize) override { return windows_.GetWindowText(hwnd, bufferSize); }
  void EnumWindows(const std::function<bool(HWND)>& callback) override { windows_.EnumWindows(callback); }
  std::string GetWindowClassName(HWND hwnd) override { return windows_.GetWindowClassName(hwnd); }
  bool GetMonitorWorkArea(const RECT& monitorRect, RECT* workArea) override {
    return windows_.GetMonitorWorkArea(monitorRect, workArea);
  }
  bool IsHungAppWindow(HWND hwnd) override { return windows_.IsHungAppWindow(hwnd); }
  DWORD LastError() override { return windows_.LastError(); }
  void ClearLastError() override { windows_.ClearLastError(); }

 private:
  bool Watch(bool succeeded);

  IWindowServices& windows_;
  bool refused_ = false;
};

}  // namespace vantry
