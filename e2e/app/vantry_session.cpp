/*
 * Drives a Vantry.exe child process and this process's own test windows for end-to-end tests.
 * VantryProcess starts the program, then WaitUntilReady pumps messages until that process's hidden
 * main dialog shows an all-digit count in control 1015, and caches that dialog. Exit posts the
 * tray menu's exit command to the dialog. The destructor forces termination when the process is
 * still running 5 s after that request. MovableWindow shows a test window and counts its logged
 * key-downs; PressChord sends a key, wrapped in Shift when asked.
 */
#include "e2e/app/vantry_session.h"

#include "e2e/support/beside_files.h"
#include "e2e/support/keys.h"
#include "e2e/support/message_pump.h"

namespace appe2e {

using e2e::PumpFor;
using e2e::PumpUntil;

HWND FindVantryDialog() { return ::FindWindowA("#32770", "Vantry"); }

std::string ControlText(HWND dialog, int id) {
  // Texts longer than 255 characters are truncated; the empty initializer gives "" when nothing is
  // written.
  char text[256] = "";
  ::GetDlgItemTextA(dialog, id, text, sizeof(text));
  return text;
}

std::vector<HWND> VisibleWindowsOfClass(const char* className) {
  std::vector<HWND> found;
  HWND hwnd = nullptr;
  // Passing the previous match continues the walk after it, so each top-level window of the class
  // is visited once.
  while ((hwnd = ::FindWindowExA(nullptr, hwnd, className, nullptr)) != nullptr) {
    if (::IsWindowVisible(hwnd)) found.push_back(hwnd);
  }
  return found;
}

VantryProcess::~VantryProcess() {
  // The polite exit is tried first; only a process still running after 5 s is killed, with exit
  // code 1.
  if (Running() && !Exit(5000)) ::TerminateProcess(process_.hProcess, 1);
  if (process_.hProcess != nullptr) ::CloseHandle(process_.hProcess);
  if (process_.hThread != nullptr) ::CloseHandle(process_.hThread);
}

bool VantryProcess::Start(const std::string& workingFolder) {
  const std::string folder = e2e::ProgramFolder();
  // The quotes keep a folder path with spaces as one argument; the string is non-const because
  // CreateProcessA may modify its buffer.
  std::string commandLine = "\"" + folder + "Vantry.exe\"";
  STARTUPINFOA startup{};
  startup.cb = sizeof(startup);
  const std::string& current = workingFolder.empty() ? folder : workingFolder;
  return ::CreateProcessA(nullptr, &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, current.c_str(),
                          &startup, &process_) != FALSE;
}

bool VantryProcess::WaitUntilReady(DWORD timeoutMs) {
  return PumpUntil(
      [this] {
        if (!Running()) return false;
        HWND dialog = FindVantryDialog();
        if (dialog == nullptr) return false;
        DWORD owner = 0;
        ::GetWindowThreadProcessId(dialog, &owner);
        // A dialog with the same caption from another Vantry instance is skipped.
        if (owner != process_.dwProcessId) return false;
        // The dialog is created hidden and stays so: a dialog shown would take
        // the foreground from the test.
        if (::IsWindowVisible(dialog)) return false;
        const std::string count = ControlText(dialog, 1015);
        // For example, "3" passes, while "" or "3 monitors" keeps the wait going.
        if (count.empty() || count.find_first_not_of("0123456789") != std::string::npos) return false;
        dialog_ = dialog;
        return true;
      },
      timeoutMs);
}

bool VantryProcess::WaitForExit(DWORD timeoutMs) {
  // A process that was never started counts as ended.
  if (process_.hProcess == nullptr) return true;
  return PumpUntil([this] { return !Running(); }, timeoutMs);
}

bool VantryProcess::Running() const {
  return process_.hProcess != nullptr && ::WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT;
}

bool VantryProcess::Exit(DWORD timeoutMs) {
  if (dialog_ == nullptr) dialog_ = FindVantryDialog();
  // With no dialog found, nothing is posted and this only waits.
  if (dialog_ != nullptr) ::PostMessageA(dialog_, WM_COMMAND, 32774, 0);
  return WaitForExit(timeoutMs);
}

MovableWindow::MovableWindow(const char* title, const RECT& normalRect, DWORD style)
    : window_(e2e::CreateTestWindow(title, normalRect, style, 0, nullptr, &keyDowns_)) {
  ::ShowWindow(window_.get(), SW_SHOWNORMAL);
  PumpFor(20);
}

bool MovableWindow::BringToForeground() {
  // Vantry's main dialog while it is created and Wine's stand-alone tray may
  // take the activation back: the foreground counts once it has stayed.
  return e2e::BringToForeground(window_.get(), 300);
}

RECT MovableWindow::NormalRect() const { return e2e::ReadPlacement(window_.get()).rcNormalPosition; }

void MovableWindow::Place(const RECT& normalRect, int showCmd) {
  WINDOWPLACEMENT placement = e2e::ReadPlacement(window_.get());
  placement.rcNormalPosition = normalRect;
  placement.showCmd = static_cast<UINT>(showCmd);
  ::SetWindowPlacement(window_.get(), &placement);
  PumpFor(20);
}

int MovableWindow::KeyDowns(WPARAM virtKey) const {
  int count = 0;
  // For example, two presses of VK_RIGHT give 2.
  for (WPARAM key : keyDowns_) count += key == virtKey ? 1 : 0;
  return count;
}

bool PressChord(const KeyChord& chord) {
  std::vector<e2e::KeyStroke> strokes;
  // Shift goes down before the key and up after it, so the target sees Shift+key.
  if (chord.shift) strokes.push_back(e2e::Down(VK_SHIFT));
  strokes.push_back(e2e::Down(chord.virtKey));
  strokes.push_back(e2e::Up(chord.virtKey));
  if (chord.shift) strokes.push_back(e2e::Up(VK_SHIFT));
  return e2e::SendKeys(strokes);
}

}  // namespace appe2e
