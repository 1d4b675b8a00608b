// The program's shell actions: launching a program and the tray icon record.
#pragma once

#include <cstddef>

#include "platform/shell_services.h"
#include "platform/win_types.h"

namespace vantry {

// The longest file part the shell takes: a path shorter than MAX_PATH.
// Longer ones are refused before the shell sees them (Wine's shell crashes
// the caller on a file part of about 1,000 bytes).
constexpr std::size_t kMaxLaunchFileBytes = MAX_PATH - 1;
// The longest command line CreateProcess accepts, its terminator included:
// the quoted file part, a space and the parameters must fit. Counted in
// bytes, which is never fewer than the UTF-16 units they become.
constexpr std::size_t kMaxLaunchCommandLine = 32767;

// What became of a launch request.
struct LaunchOutcome {
  enum class Result { kLaunched, kFileTooLong, kCommandLineTooLong, kShellFailed };
  Result result = Result::kLaunched;
  DWORD error = 0;  // kShellFailed: the shell's GetLastError
  bool launched() const { return result == Result::kLaunched; }
};

// COM for the shell on the thread that launches programs, for as long as the
// object lives: a verb may be carried out by a shell extension that COM
// activates, and ShellExecuteEx asks for an apartment-threaded COM without
// OLE1 DDE on the calling thread. Made once, on that thread, before the first
// launch; a thread that has COM in the other model keeps it (then nothing is
// undone).
class ShellComApartment {
 public:
  explicit ShellComApartment(IShellServices& shell);
  ~ShellComApartment();
  ShellComApartment(const ShellComApartment&) = delete;
  ShellComApartment& operator=(const ShellComApartment&) = delete;
  // True when the thread has an apartment-threaded COM now.
  bool ready() const { return initialized_; }

 private:
  IShellServices& shell_;
  bool initialized_;
};

// Launches `file` with `parameters` through the shell (verb "open", no UI,
// current directory); never waits for the program. A file part or command
// line beyond the limits above is refused without calling the shell.
LaunchOutcome LaunchProgram(IShellServices& shell, const char* file, const char* parameters);
// The same; true when the shell accepted the request.
bool RunProgram(IShellServices& shell, const char* file, const char* parameters);

// Fills the tray record (uID 1, message, icon and tip) and adds the icon.
// Always TRUE; `taken`, when given, says whether the shell took the icon
// (the tray asks again when it did not).
BOOL AddTrayIcon(IShellServices& shell, NOTIFYICONDATAA* data, HWND hwnd, WORD iconId,
                 const char* tip, WORD callbackMessage, bool* taken = nullptr);
BOOL RemoveTrayIcon(IShellServices& shell, NOTIFYICONDATAA* data);

}  // namespace vantry
