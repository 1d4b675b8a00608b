// Window services that count the calls which, on Windows, go to the system
// and so cost a trip to another process's window or to the window manager
// (under Wine, each a request to the server), and pass them on. The last-error
// calls stay in the calling thread and are not counted. `failWorkAreas`
// makes every work-area query fail, as it does for a monitor that is gone.
#pragma once

#include <map>
#include <string>

#include "platform/forwarding_window_services.h"

namespace vantry {

class CountingWindowServices final : public ForwardingWindowServices {
 public:
  explicit CountingWindowServices(IWindowServices& windows) : ForwardingWindowServices(windows) {}

  // How often each call was made, by the name of its Win32 function.
  const std::map<std::string, int>& calls() const { return calls_; }
  int Total() const;
  void Forget() { calls_.clear(); }
  bool failWorkAreas = false;

  HWND GetForegroundWindow() override;
  LONG ReadWindowLong(HWND hwnd, int index) override;
  bool GetWindowPlacement(HWND hwnd, WINDOWPLACEMENT* placement) override;
  bool SetWindowPlacement(HWND hwnd, const WINDOWPLACEMENT& placement) override;
  bool ShowWindow(HWND hwnd, int showCmd) override;
  bool MoveWindow(HWND hwnd, int x, int y, int width, int height, bool repaint) override;
  bool IsWindowVisible(HWND hwnd) override;
  HWND GetOwner(HWND hwnd) override;
  bool GetWindowRect(HWND hwnd, RECT* rect) override;
  std::string GetWindowTitle(HWND hwnd, int bufferSize) override;
  std::string GetWindowClassName(HWND hwnd) override;
  DWORD GetWindowProcessId(HWND hwnd) override;
  bool GetMonitorWorkArea(const RECT& monitorRect, RECT* workArea) override;
  void EnumWindows(const std::function<bool(HWND)>& callback) override;
  bool IsHungAppWindow(HWND hwnd) override;

 private:
  void Count(const char* call) { ++calls_[call]; }
  std::map<std::string, int> calls_;
};

}  // namespace vantry
