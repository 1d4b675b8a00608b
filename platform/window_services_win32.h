// The window services over user32: each member forwards to its Win32 call.
#pragma once

#include "platform/window_services.h"

namespace vantry {

// Apart from the BOOL-to-bool conversions, each override returns exactly what its user32 call
// reports. GetWindowTitle and EnumWindows are the exceptions that add conversion or bridging.
class Win32WindowServices : public IWindowServices {
 public:
  HWND GetForegroundWindow() override;
  LONG ReadWindowLong(HWND hwnd, int index) override;
  bool GetWindowPlacement(HWND hwnd, WINDOWPLACEMENT* placement) override;
  bool SetWindowPlacement(HWND hwnd, const WINDOWPLACEMENT& placement) override;
  bool ShowWindow(HWND hwnd, int showCmd) override;
  bool MoveWindow(HWND hwnd, int x, int y, int width, int height, bool repaint) override;
  bool IsWindowVisible(HWND hwnd) override;
  HWND GetOwner(HWND hwnd) override;
  bool GetWindowRect(HWND hwnd, RECT* rect) override;
  // bufferSize is both the character limit for the read and, less one, the byte limit of the
  // returned code page 932 text. Zero or less returns an empty string.
  std::string GetWindowTitle(HWND hwnd, int bufferSize) override;
  std::string GetWindowClassName(HWND hwnd) override;
  DWORD GetWindowProcessId(HWND hwnd) override;
  bool GetMonitorWorkArea(const RECT& monitorRect, RECT* workArea) override;
  void EnumWindows(const std::function<bool(HWND)>& callback) override;
  bool IsHungAppWindow(HWND hwnd) override;
  // LastError and ClearLastError act on the calling thread's last-error value only.
  DWORD LastError() override;
  void ClearLastError() override;
};

}  // namespace vantry
