// Top-level windows of the test programs' own window class, and reading
// where a window is.
#pragma once

#include <windows.h>

#include <vector>

#include "platform/win_handle.h"

namespace e2e {

struct DestroyWindowCloser {
  void operator()(HWND hwnd) const noexcept { ::DestroyWindow(hwnd); }
};
using UniqueWindow = vantry::WinHandle<HWND, DestroyWindowCloser>;

// The virtual keys of the WM_KEYDOWN and WM_SYSKEYDOWN messages a window received.
using KeyDownLog = std::vector<WPARAM>;

// A window of the test class at `rect`, shown only when `style` has
// WS_VISIBLE. With `keyDowns`, which must outlive the window, the window
// logs the key-downs it receives there.
UniqueWindow CreateTestWindow(const char* title, const RECT& rect, DWORD style, DWORD exStyle = 0,
                              HWND owner = nullptr, KeyDownLog* keyDowns = nullptr);

// Makes the window the foreground window; true once it is. With
// `mustStayMs`, it counts only once it has stayed so that long: under Wine a
// window shown a moment ago may still take the activation when its X events
// arrive.
bool BringToForeground(HWND hwnd, DWORD mustStayMs = 0);

WINDOWPLACEMENT ReadPlacement(HWND hwnd);
RECT ReadWindowRect(HWND hwnd);

}  // namespace e2e
