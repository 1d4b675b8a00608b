// Support for the program's end-to-end tests under Wine: the files beside the
// binaries, a running Vantry.exe, test windows of this process, real keys.
#pragma once

#include <windows.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace appe2e {

// ---- checks ----
int& FailureCount();
bool Check(bool ok, const char* what, const char* file, int line);
int ExitCode();
#define APP_CHECK(condition) ::appe2e::Check((condition), #condition, __FILE__, __LINE__)

// ---- files and processes ----

// The folder of this program (bin/, beside Vantry.exe and Keyhold.dll), with a trailing backslash.
std::string BinFolder();
bool ReadWholeFile(const std::string& path, std::string* content);
bool WriteWholeFile(const std::string& path, const std::string& content);

// Writes keymap.dat beside the library for the test and puts the shipped one
// back when it goes away.
class KeymapGuard {
 public:
  explicit KeymapGuard(const std::string& lines);
  ~KeymapGuard();
  KeymapGuard(const KeymapGuard&) = delete;
  KeymapGuard& operator=(const KeymapGuard&) = delete;

 private:
  std::string path_;
  bool hadFile_ = false;
  std::string saved_;
};

// A Vantry.exe started from bin/, ended when the object goes away.
class VantryProcess {
 public:
  VantryProcess() = default;
  ~VantryProcess();
  VantryProcess(const VantryProcess&) = delete;
  VantryProcess& operator=(const VantryProcess&) = delete;

  bool Start();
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

// ---- monitors ----
std::vector<RECT> MonitorRects();  // in the system's enumeration order

// ---- windows of this process ----

// Pumps this thread's messages until `done` holds or the time is up.
bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs);
void PumpFor(DWORD milliseconds);

// A top-level test window that counts the key-down messages it receives.
class TestWindow {
 public:
  TestWindow(const char* title, const RECT& normalRect, DWORD style = WS_OVERLAPPEDWINDOW);
  ~TestWindow();
  TestWindow(const TestWindow&) = delete;
  TestWindow& operator=(const TestWindow&) = delete;

  HWND hwnd() const { return hwnd_; }
  bool BringToForeground();
  RECT NormalRect() const;
  // SetWindowPlacement with the normal rectangle and the show command.
  void Place(const RECT& normalRect, int showCmd);
  int KeyDowns(WPARAM virtKey) const;

 private:
  static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  HWND hwnd_ = nullptr;
  std::vector<WPARAM> keyDowns_;
};

// ---- keys ----
struct KeyChord {
  WORD virtKey;
  bool shift;
};
// Presses and releases a chord with SendInput.
bool PressChord(const KeyChord& chord);

bool SameRect(const RECT& a, const RECT& b);
RECT Offset(const RECT& r, LONG dx, LONG dy);
std::string RectText(const RECT& r);

}  // namespace appe2e
