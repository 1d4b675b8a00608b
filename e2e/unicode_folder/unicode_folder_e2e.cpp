// Vantry kept in a folder whose name Shift_JIS cannot hold: "José 简体" (é and
// the simplified 简 are in no Shift_JIS table). Every path goes to the system
// in UTF-16, so the files beside the binaries are found and written there:
// keymap.dat gives a chord that moves a window, the key dialog's OK rewrites
// keymap.dat in that folder, a configuration saved in 画面設定 lands in
// MonitorInfo.dat there and `Vantry.exe /apply` switches to it, and Start with
// Windows writes the exact path of this Vantry.exe.
//
// Under Wine the glibc locale must hold the characters (LC_ALL=ja_JP.UTF-8,
// as scripts/wine-run.sh sets it): Wine's Unix side converts file names with it.
#include <windows.h>
#include <commctrl.h>

#include <cstdio>
#include <string>
#include <vector>

#include "e2e/support/checks.h"
#include "e2e/support/keys.h"
#include "e2e/support/message_pump.h"
#include "e2e/support/monitor_rects.h"
#include "e2e/support/other_process_windows.h"
#include "e2e/support/program_copy.h"
#include "e2e/support/rects.h"
#include "e2e/support/run_value.h"
#include "e2e/support/resident_vantry.h"
#include "e2e/support/test_window.h"
#include "e2e/support/wide_text.h"

using namespace e2e;

namespace {

constexpr wchar_t kFolderName[] = L"Jos\x00E9 \x7B80\x4F53";  // José 简体
constexpr wchar_t kConfigName[] = L"\x4F1A\x8B70\x5BA4";     // 会議室

// Runs Vantry.exe with `arguments` in `folder` and returns its exit code (-1: did not end).
int RunVantry(const ProgramCopy& folder, const std::wstring& arguments) {
  std::wstring commandLine = L"\"" + folder.File(L"Vantry.exe") + L"\" " + arguments;
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION info{};
  if (!::CreateProcessW(nullptr, &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, folder.path().c_str(), &startup,
                        &info)) {
    return -2;
  }
  int code = -1;
  if (PumpUntil([&] { return ::WaitForSingleObject(info.hProcess, 0) == WAIT_OBJECT_0; }, 60000)) {
    DWORD exit = 0;
    ::GetExitCodeProcess(info.hProcess, &exit);
    code = static_cast<int>(exit);
  } else {
    ::TerminateProcess(info.hProcess, 1);
  }
  ::CloseHandle(info.hProcess);
  ::CloseHandle(info.hThread);
  return code;
}

// ---- the tests ----

RECT On(const RECT& monitor) { return RECT{monitor.left + 100, monitor.top + 50, monitor.left + 500, monitor.top + 350}; }

// keymap.dat beside Keyhold.dll was found: its Ctrl+Alt+Num1 and Num0 move a window.
void AChordOfTheKeymapBesideTheLibrary_MovesAWindow(const std::vector<RECT>& monitors, const char* when) {
  if (!E2E_CHECK_THAT(monitors.size() >= 2, "at least two monitors, found %zu", monitors.size())) return;
  UniqueWindow window = CreateTestWindow("unicode folder e2e", On(monitors[0]), WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  if (!E2E_CHECK(window.get() != nullptr)) return;
  PumpFor(100);
  if (!E2E_CHECK(BringToForeground(window.get(), 300))) return;
  const struct {
    const char* chord;
    WORD key;
    std::size_t monitor;
  } steps[] = {{"Ctrl+Alt+Num1", VK_NUMPAD1, 1}, {"Ctrl+Alt+Num0", VK_NUMPAD0, 0}};
  for (const auto& step : steps) {
    const RECT expected = On(monitors[step.monitor]);
    PressWithModifiers({VK_CONTROL, VK_MENU}, step.key);
    if (!E2E_CHECK_THAT(PumpUntil([&] { return SameRect(ReadPlacement(window.get()).rcNormalPosition, expected); }, 3000),
                        "%s: %s moved the window to %s, expected %s", when, step.chord,
                        RectText(ReadPlacement(window.get()).rcNormalPosition).c_str(), RectText(expected).c_str())) {
      return;
    }
  }
}

FILETIME LastWrite(const std::wstring& path) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  ::GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data);
  return data.ftLastWriteTime;
}

// OK in the key dialog rewrites keymap.dat in the folder: no error is told,
// and the file there is new and holds the assignments.
void KeyDialog_SavesKeymapInTheFolder(ResidentVantry& vantry, const ProgramCopy& folder) {
  // An old time on the copy, so that a rewrite shows whatever the clock's grain.
  const FILETIME old{0x1000, 0x01D00000};
  HANDLE file = ::CreateFileW(folder.File(L"keymap.dat").c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0,
                              nullptr);
  if (file != INVALID_HANDLE_VALUE) {
    ::SetFileTime(file, nullptr, nullptr, &old);
    ::CloseHandle(file);
  }
  HWND dialog = vantry.OpenKeyDialog();
  if (!E2E_CHECK_THAT(dialog != nullptr, "the key dialog opened")) return;
  Click(dialog, IDOK);
  E2E_CHECK(WaitGone(dialog));
  PumpFor(500);
  // A refused save would be told in a message box of Vantry's process.
  HWND box = WaitForWindow(vantry.pid(), L"", kMessageBoxText, 1500);
  if (!E2E_CHECK_THAT(box == nullptr, "no message box after OK")) {
    std::fprintf(stderr, "the message: %s\n", Narrow(TextOf(box, kMessageBoxText)).c_str());
    ::PostMessageW(box, WM_COMMAND, IDOK, 0);
    WaitGone(box);
  }
  std::string after;
  if (E2E_CHECK_THAT(ReadWholeFileW(folder.File(L"keymap.dat"), &after), "keymap.dat is in the folder")) {
    const FILETIME written = LastWrite(folder.File(L"keymap.dat"));
    E2E_CHECK_THAT(::CompareFileTime(&old, &written) < 0, "keymap.dat was rewritten by OK");
    E2E_CHECK_THAT(after.find("Num1,0,1,1,0,") != std::string::npos,
                   "keymap.dat holds the assignments (%zu bytes)", after.size());
  }
}

// 画面設定 saves 会議室 into MonitorInfo.dat beside Vantry.exe (its current
// directory through /startup), and /apply of it from that folder exits 0.
void Configuration_IsSavedInTheFolder_AndApplied(ResidentVantry& vantry, const ProgramCopy& folder) {
  HWND dialog = vantry.OpenScreenSettings();
  if (!E2E_CHECK_THAT(dialog != nullptr, "the screen settings dialog opened")) return;
  vantry.AddNamed(dialog, kConfigName);
  Click(dialog, IDOK);  // 閉じる(&X)
  E2E_CHECK(WaitGone(dialog));
  std::string bytes;
  E2E_CHECK_THAT(PumpUntil([&] { return ReadWholeFileW(folder.File(L"MonitorInfo.dat"), &bytes) && bytes.size() > 8; }, 5000),
                 "MonitorInfo.dat was written in the folder");
  E2E_CHECK_THAT(::GetFileAttributesW((folder.parent() + L"MonitorInfo.dat").c_str()) == INVALID_FILE_ATTRIBUTES,
                 "nothing was written in the start-up directory");
  const int code = RunVantry(folder, std::wstring(L"/apply \"") + kConfigName + L"\"");
  E2E_CHECK_THAT(code == 0, "Vantry.exe /apply of the saved configuration exited %d", code);
}

void StartWithWindows_WritesTheExactPath(ResidentVantry& vantry, const ProgramCopy& folder) {
  DeleteRunValue();  // left by an interrupted run
  const std::wstring want = L"\"" + folder.File(L"Vantry.exe") + L"\" /startup";
  std::wstring value;
  vantry.Command(kMenuStartWithWindows);
  E2E_CHECK_THAT(PumpUntil([&] { return ReadRunValue(&value) == ERROR_SUCCESS; }, 5000), "the Run value was written");
  E2E_CHECK_THAT(value == want, "the Run value reads \"%s\", want \"%s\"", Narrow(value).c_str(), Narrow(want).c_str());
  DeleteRunValue();
}

}  // namespace

int main() {
  // A copy of Vantry in %TEMP%\vantry-unicode-<pid>\José 简体\.
  ProgramCopy folder("vantry-unicode-", kFolderName);
  if (!E2E_CHECK_THAT(folder.copied(), "Vantry was copied into %s", Narrow(folder.path()).c_str())) {
    return ExitCode("unicode_folder_e2e");
  }
  const std::vector<RECT> monitors = MonitorRects();
  {
    // Started as the Run key starts it: /startup, from another folder.
    ResidentVantry vantry(folder.Exe(), folder.parent(), L"/startup");
    if (E2E_CHECK_THAT(vantry.ready(), "Vantry started from %s", Narrow(folder.path()).c_str())) {
      AChordOfTheKeymapBesideTheLibrary_MovesAWindow(monitors, "as shipped");
      KeyDialog_SavesKeymapInTheFolder(vantry, folder);
      AChordOfTheKeymapBesideTheLibrary_MovesAWindow(monitors, "after the key dialog's OK");
      StartWithWindows_WritesTheExactPath(vantry, folder);
      Configuration_IsSavedInTheFolder_AndApplied(vantry, folder);
    }
  }
  return ExitCode("unicode_folder_e2e");
}
