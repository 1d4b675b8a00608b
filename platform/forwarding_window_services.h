// Window services that pass every call on to other window services: the base
// of a layer that changes or watches a few calls and leaves the rest alone.
#pragma once

#include "platform/window_services.h"

namespace vantry {

// Each member hands its arguments unchanged to the next services and returns their answer
// unchanged; a layer derives from it and overrides only the calls it changes or watches.
class ForwardingWindowServices : public IWindowServices {
 public:
  // Only a reference is kept: the next services must outlive this layer.
  explicit ForwardingWindowServices(IWindowServices& next) : next_(next) {}

  HWND GetForegroundWindow() override { return next_.GetForegroundWindow(); }
  LONG ReadWindowLong(HWND hwnd, int index) override { return next_.ReadWindowLong(hwnd, index); }
  bool GetWindowPlacement(HWND hwnd, WINDOWPLACEMENT* placement) override {
    return next_.GetWindowPlacement(hwnd, placement);
  }
  bool SetWindowPlacement(HWND hwnd, const WINDOWPLACEMENT& placement) override {
    return next_.SetWindowPlacement(hwnd, placement);
  }
  bool ShowWindow(HWND hwnd, int showCmd) override { return next_.ShowWindow(hwnd, showCmd); }
  bool MoveWindow(HWND hwnd, int x, int y, int width, int height, bool repaint) override {
    return next_.MoveWindow(hwnd, x, y, width, height, repaint);
  }
  bool IsWindowVisible(HWND hwnd) override { return next_.IsWindowVisible(hwnd); }
  HWND GetOwner(HWND hwnd) override { return next_.GetOwner(hwnd); }
  bool GetWindowRect(HWND hwnd, RECT* rect) override { return next_.GetWindowRect(hwnd, rect); }
  std::string GetWindowTitle(HWND hwnd, int bufferSize) override { return next_.GetWindowTitle(hwnd, bufferSize); }
  std::string GetWindowClassName(HWND hwnd) override { return next_.GetWindowClassName(hwnd); }
  DWORD GetWindowProcessId(HWND hwnd) override { return next_.GetWindowProcessId(hwnd); }
  bool GetMonitorWorkArea(const RECT& monitorRect, RECT* workArea) override {
    return next_.GetMonitorWorkArea(monitorRect, workArea);
  }
  // The callback is passed as it stands, so every window the next services enumerate reaches it
  // directly.
  void EnumWindows(const std::function<bool(HWND)>& callback) override { next_.EnumWindows(callback); }
  bool IsHungAppWindow(HWND hwnd) override { return next_.IsHungAppWindow(hwnd); }
  // LastError and ClearLastError are forwarded too, so a caller reads the error state of the
  // services that made the call.
  DWORD LastError() override { return next_.LastError(); }
  void ClearLastError() override { next_.ClearLastError(); }

 protected:
  // For an override that still needs the underlying call, before or after its own work.
  IWindowServices& next() { return next_; }

 private:
  IWindowServices& next_;
};

}  // namespace vantry
