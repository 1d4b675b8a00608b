// Support for the program's end-to-end tests under Wine: a running
// Vantry.exe, test windows of this process, chords pressed with real keys.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "e2e/support/test_window.h"

namespace appe2e {

// ---- the program ----

// A Vantry.exe started from bin/, ended when the object goes away.
class VantryProcess {
 public:
  VantryProcess() = default;
  ~VantryProcess();
  VantryProcess(const VantryProcess&) = delete;
  VantryProcess& operator=(const VantryProcess&) = delete;

  // Starts it from the program folder; its current directory (where it keeps
  // MonitorInfo.dat) is `workingFolder`, or the program folder when empty.
  bool Start(const std::string& workingFolder = std::string());
  // Waits until the main dialog exists, shows a monitor count and is hidden.
  bool WaitUntilReady(DWORD timeoutMs);
  // Waits for the process to end; true when it did.
  bool WaitForExit(DWORD timeoutMs);
  bool Running() const;
  // Ends it the way the user does: Exit from the tray menu (WM_COMMAND 32774).
  bool Exit(DWORD timeoutMs);
  HANDLE process() const { return process_.hProcess; }
  HANDLE mainThread() const { return process_.hThread; }
  HWND dialog() const { return dialog_; }

 private:
  PROCESS_INFORMATION process_{};
  HWND dialog_ = nullptr;
};

// The hidden main dialog of a running Vantry: dialog class, caption "Vantry".
HWND FindVantryDialog();
std::string ControlText(HWND dialog, int id);
// The top-level windows of a class that are visible.
std::vector<HWND> VisibleWindowsOfClass(const char* className);

// ---- windows of this process ----

// A shown top-level test window that counts the key-down messages it receives.
class MovableWindow {
 public:
  MovableWindow(const char* title, const RECT& normalRect, DWORD style = WS_OVERLAPPEDWINDOW);
  MovableWindow(const MovableWindow&) = delete;
  MovableWindow& operator=(const MovableWindow&) = delete;

  HWND hwnd() const { return window_.get(); }
  // The foreground window, and still so a moment later.
  bool BringToForeground();
  RECT NormalRect() const;
  // SetWindowPlacement with the normal rectangle and the show command.
  void Place(const RECT& normalRect, int showCmd);
  int KeyDowns(WPARAM virtKey) const;

 private:
  e2e::KeyDownLog keyDowns_;  // declared first: it outlives the window that writes it
  e2e::UniqueWindow window_;
};

// ---- keys ----
struct KeyChord {
  WORD virtKey;
  bool shift;
};
// Presses and releases a chord with one SendInput call.
bool PressChord(const KeyChord& chord);

}  // namespace appe2e
