/*
 * Each override adds one to a per-name tally in calls_ and then passes the call unchanged to the
 * wrapped services through ForwardingWindowServices, returning what they return. The tally key is
 * the Win32 function behind the call, which is not always the method's own name: ReadWindowLong
 * counts as GetWindowLong and GetWindowTitle as GetWindowText. GetMonitorWorkArea is the one
 * override that can answer without forwarding.
 */
#include "tests/fakes/counting_window_services.h"

namespace vantry {

// Sums the tallies of every name. An empty map, as right after Forget, gives 0, and
// {GetWindowRect: 2, ShowWindow: 1} gives 3.
int CountingWindowServices::Total() const {
  int total = 0;
  for (const auto& call : calls_) total += call.second;
  return total;
}

HWND CountingWindowServices::GetForegroundWindow() {
  Count("GetForegroundWindow");
  return ForwardingWindowServices::GetForegroundWindow();
}

LONG CountingWindowServices::ReadWindowLong(HWND hwnd, int index) {
  Count("GetWindowLong");
  return ForwardingWindowServices::ReadWindowLong(hwnd, index);
}

bool CountingWindowServices::GetWindowPlacement(HWND hwnd, WINDOWPLACEMENT* placement) {
  Count("GetWindowPlacement");
  return ForwardingWindowServices::GetWindowPlacement(hwnd, placement);
}

bool CountingWindowServices::SetWindowPlacement(HWND hwnd, const WINDOWPLACEMENT& placement) {
  Count("SetWindowPlacement");
  return ForwardingWindowServices::SetWindowPlacement(hwnd, placement);
}

bool CountingWindowServices::ShowWindow(HWND hwnd, int showCmd) {
  Count("ShowWindow");
  return ForwardingWindowServices::ShowWindow(hwnd, showCmd);
}

bool CountingWindowServices::MoveWindow(HWND hwnd, int x, int y, int width, int height, bool repaint) {
  Count("MoveWindow");
  return ForwardingWindowServices::MoveWindow(hwnd, x, y, width, height, repaint);
}

bool CountingWindowServices::IsWindowVisible(HWND hwnd) {
  Count("IsWindowVisible");
  return ForwardingWindowServices::IsWindowVisible(hwnd);
}

HWND CountingWindowServices::GetOwner(HWND hwnd) {
  // Counted under GetWindow, the Win32 call that finds a window's owner.
  Count("GetWindow");
  return ForwardingWindowServices::GetOwner(hwnd);
}

bool CountingWindowServices::GetWindowRect(HWND hwnd, RECT* rect) {
  Count("GetWindowRect");
  return ForwardingWindowServices::GetWindowRect(hwnd, rect);
}

std::string CountingWindowServices::GetWindowTitle(HWND hwnd, int bufferSize) {
  Count("GetWindowText");
  return ForwardingWindowServices::GetWindowTitle(hwnd, bufferSize);
}

std::string CountingWindowServices::GetWindowClassName(HWND hwnd) {
  Count("GetClassName");
  return ForwardingWindowServices::GetWindowClassName(hwnd);
}

DWORD CountingWindowServices::GetWindowProcessId(HWND hwnd) {
  Count("GetWindowThreadProcessId");
  return ForwardingWindowServices::GetWindowProcessId(hwnd);
}

bool CountingWindowServices::GetMonitorWorkArea(const RECT& monitorRect, RECT* workArea) {
  // MonitorFromRect, then GetMonitorInfo.
  Count("MonitorFromRect");
  // MonitorFromRect is counted first. With failWorkAreas set, each query still shows one
  // MonitorFromRect and no GetMonitorInfo, and it returns false without asking the wrapped
  // services or writing workArea.
  if (failWorkAreas) return false;
  Count("GetMonitorInfo");
  return ForwardingWindowServices::GetMonitorWorkArea(monitorRect, workArea);
}

void CountingWindowServices::EnumWindows(const std::function<bool(HWND)>& callback) {
  Count("EnumWindows");
  ForwardingWindowServices::EnumWindows(callback);
}

bool CountingWindowServices::IsHungAppWindow(HWND hwnd) {
  Count("IsHungAppWindow");
  return ForwardingWindowServices::IsHungAppWindow(hwnd);
}

}  // namespace vantry
