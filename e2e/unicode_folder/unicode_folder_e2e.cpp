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
#include "e2e/support/rects.h"
#include "e2e/support/test_window.h"

using namespace e2e;

namespace {

constexpr UINT kTrayMessage = 32770;
constexpr UINT kMenuKeySettings = 32773, kMenuStartWithWindows = 32779, kMenuExit = 32774;
constexpr int kMonitorCount = 1015;
constexpr int kConfigList = 1017, kAdd = 1019, kNameEdit = 1020;
constexpr int kCommandCombo = 2009;

constexpr wchar_t kFolderName[] = L"Jos\x00E9 \x7B80\x4F53";  // José 简体
constexpr wchar_t kConfigName[] = L"\x4F1A\x8B70\x5BA4";     // 会議室
constexpr wchar_t kRunKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";

std::string Narrow(const std::wstring& text) {
  std::string out;
  for (wchar_t c : text) {
    char unit[12];
    if (c >= 0x20 && c < 0x7F) {
      out += static_cast<char>(c);
    } else {
      std::snprintf(unit, sizeof unit, "\\u%04X", static_cast<unsigned>(c));
      out += unit;
    }
  }
  return out;
}

std::wstring OwnFolder() {
  std::vector<wchar_t> path(32768);
  const DWORD length = ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
  const std::wstring file(path.data(), length);
  return file.substr(0, file.find_last_of(L'\\') + 1);
}

void RemoveTree(const std::wstring& folder) {
  WIN32_FIND_DATAW found;
  HANDLE search = ::FindFirstFileW((folder + L"*").c_str(), &found);
  if (search != INVALID_HANDLE_VALUE) {
    do {
      const std::wstring name = found.cFileName;
      if (name == L"." || name == L"..") continue;
      const std::wstring path = folder + name;
      if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        RemoveTree(path + L"\\");
      } else {
        ::SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
        ::DeleteFileW(path.c_str());
      }
    } while (::FindNextFileW(search, &found));
    ::FindClose(search);
  }
  ::RemoveDirectoryW(folder.c_str());
}

bool ReadBytes(const std::wstring& path, std::string* bytes) {
  HANDLE file = ::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  bytes->clear();
  char block[4096];
  DWORD got = 0;
  while (::ReadFile(file, block, sizeof block, &got, nullptr) && got > 0) bytes->append(block, got);
  ::CloseHandle(file);
  return true;
}

// A copy of Vantry in %TEMP%\vantry-unicode-<pid>\José 简体\, removed at the end.
class UnicodeFolder {
 public:
  UnicodeFolder() {
    wchar_t temp[MAX_PATH] = L"";
    ::GetTempPathW(MAX_PATH, temp);
    WIN32_FIND_DATAW found;
    HANDLE stale = ::FindFirstFileW((std::wstring(temp) + L"vantry-unicode-*").c_str(), &found);
    if (stale != INVALID_HANDLE_VALUE) {
      do {
        RemoveTree(std::wstring(temp) + found.cFileName + L"\\");
      } while (::FindNextFileW(stale, &found));
      ::FindClose(stale);
    }
    parent_ = std::wstring(temp) + L"vantry-unicode-" + std::to_wstring(::GetCurrentProcessId()) + L"\\";
    path_ = parent_ + kFolderName + L"\\";
    ::CreateDirectoryW(parent_.c_str(), nullptr);
    ::CreateDirectoryW(path_.c_str(), nullptr);
    const std::wstring from = OwnFolder();
    for (const wchar_t* name : {L"Vantry.exe", L"Keyhold.dll", L"keymap.dat", L"command.tbl"}) {
      copied_ = ::CopyFileW((from + name).c_str(), (path_ + name).c_str(), FALSE) != FALSE && copied_;
    }
  }
  ~UnicodeFolder() { RemoveTree(parent_); }
  UnicodeFolder(const UnicodeFolder&) = delete;
  UnicodeFolder& operator=(const UnicodeFolder&) = delete;

  bool copied() const { return copied_; }
  const std::wstring& path() const { return path_; }
  const std::wstring& parent() const { return parent_; }
  std::wstring File(const wchar_t* name) const { return path_ + name; }

 private:
  std::wstring parent_;
  std::wstring path_;
  bool copied_ = true;
};

// ---- Vantry's windows ----

struct Search {
  DWORD process;
  std::wstring caption;
  int childId;
  HWND found;
};

BOOL CALLBACK ConsiderWindow(HWND hwnd, LPARAM lParam) {
  auto* search = reinterpret_cast<Search*>(lParam);
  DWORD owner = 0;
  ::GetWindowThreadProcessId(hwnd, &owner);
  if (owner != search->process || !::IsWindowVisible(hwnd)) return TRUE;
  wchar_t caption[128] = L"";
  ::GetWindowTextW(hwnd, caption, 128);
  if (!search->caption.empty() && search->caption != caption) return TRUE;
  if (search->childId != 0 && ::GetDlgItem(hwnd, search->childId) == nullptr) return TRUE;
  search->found = hwnd;
  return FALSE;
}

HWND WaitForWindow(DWORD process, const std::wstring& caption, int childId, DWORD timeoutMs = 8000) {
  Search search{process, caption, childId, nullptr};
  PumpUntil(
      [&] {
        search.found = nullptr;
        ::EnumWindows(&ConsiderWindow, reinterpret_cast<LPARAM>(&search));
        return search.found != nullptr;
      },
      timeoutMs);
  return search.found;
}

void Click(HWND dialog, int id) {
  ::PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(dialog, id)));
}

bool WaitGone(HWND hwnd) { return PumpUntil([&] { return !::IsWindow(hwnd); }, 8000); }

// Vantry started as the Run key starts it: /startup, from another folder.
class Vantry {
 public:
  explicit Vantry(const UnicodeFolder& folder) {
    std::wstring commandLine = L"\"" + folder.File(L"Vantry.exe") + L"\" /startup";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    if (!::CreateProcessW(nullptr, &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, folder.parent().c_str(),
                          &startup, &process_)) {
      std::fprintf(stderr, "CreateProcessW failed: %lu\n", ::GetLastError());
      return;
    }
    PumpUntil(
        [this] {
          HWND dialog = nullptr;
          while ((dialog = ::FindWindowExW(nullptr, dialog, L"#32770", L"Vantry")) != nullptr) {
            DWORD owner = 0;
            ::GetWindowThreadProcessId(dialog, &owner);
            if (owner != process_.dwProcessId || ::IsWindowVisible(dialog)) continue;
            wchar_t count[16] = L"";
            ::GetDlgItemTextW(dialog, kMonitorCount, count, 16);
            if (count[0] < L'1' || count[0] > L'9') continue;
            dialog_ = dialog;
            monitors_ = std::wcstol(count, nullptr, 10);
            return true;
          }
          return false;
        },
        15000);
  }
  ~Vantry() {
    if (Running()) {
      Command(kMenuExit);
      if (!PumpUntil([this] { return !Running(); }, 8000)) ::TerminateProcess(process_.hProcess, 1);
    }
    if (process_.hProcess != nullptr) ::CloseHandle(process_.hProcess);
    if (process_.hThread != nullptr) ::CloseHandle(process_.hThread);
  }
  Vantry(const Vantry&) = delete;
  Vantry& operator=(const Vantry&) = delete;

  bool ready() const { return dialog_ != nullptr; }
  DWORD pid() const { return process_.dwProcessId; }
  int monitors() const { return monitors_; }
  bool Running() const {
    return process_.hProcess != nullptr && ::WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT;
  }
  void Command(UINT id) { ::PostMessageW(dialog_, WM_COMMAND, id, 0); }
  void TrayLeftClick() { ::PostMessageW(dialog_, kTrayMessage, 1, WM_LBUTTONUP); }

 private:
  PROCESS_INFORMATION process_{};
  HWND dialog_ = nullptr;
  int monitors_ = 0;
};

// Runs Vantry.exe with `arguments` in `folder` and returns its exit code (-1: did not end).
int RunVantry(const UnicodeFolder& folder, const std::wstring& arguments) {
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

bool Press(std::vector<WORD> modifiers, WORD key) {
  std::vector<KeyStroke> strokes;
  for (WORD m : modifiers) strokes.push_back(Down(m));
  strokes.push_back(Down(key));
  strokes.push_back(Up(key));
  for (auto m = modifiers.rbegin(); m != modifiers.rend(); ++m) strokes.push_back(Up(*m));
  return SendKeys(strokes);
}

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
    Press({VK_CONTROL, VK_MENU}, step.key);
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
void KeyDialog_SavesKeymapInTheFolder(Vantry& vantry, const UnicodeFolder& folder) {
  // An old time on the copy, so that a rewrite shows whatever the clock's grain.
  const FILETIME old{0x1000, 0x01D00000};
  HANDLE file = ::CreateFileW(folder.File(L"keymap.dat").c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0,
                              nullptr);
  if (file != INVALID_HANDLE_VALUE) {
    ::SetFileTime(file, nullptr, nullptr, &old);
    ::CloseHandle(file);
  }
  vantry.Command(kMenuKeySettings);
  const std::wstring caption = L"\x00D7" + std::to_wstring(vantry.monitors()) + L" Vantry";  // ×N Vantry
  HWND dialog = WaitForWindow(vantry.pid(), caption, kCommandCombo);
  if (!E2E_CHECK_THAT(dialog != nullptr, "the key dialog opened")) return;
  Click(dialog, IDOK);
  E2E_CHECK(WaitGone(dialog));
  PumpFor(500);
  // A refused save would be told in a message box of Vantry's process.
  HWND box = WaitForWindow(vantry.pid(), L"", 0xFFFF, 1500);
  if (!E2E_CHECK_THAT(box == nullptr, "no message box after OK")) {
    wchar_t text[1024] = L"";
    ::GetDlgItemTextW(box, 0xFFFF, text, 1024);
    std::fprintf(stderr, "the message: %s\n", Narrow(text).c_str());
    ::PostMessageW(box, WM_COMMAND, IDOK, 0);
    WaitGone(box);
  }
  std::string after;
  if (E2E_CHECK_THAT(ReadBytes(folder.File(L"keymap.dat"), &after), "keymap.dat is in the folder")) {
    const FILETIME written = LastWrite(folder.File(L"keymap.dat"));
    E2E_CHECK_THAT(::CompareFileTime(&old, &written) < 0, "keymap.dat was rewritten by OK");
    E2E_CHECK_THAT(after.find("Num1,0,1,1,0,") != std::string::npos,
                   "keymap.dat holds the assignments (%zu bytes)", after.size());
  }
}

// 画面設定 saves 会議室 into MonitorInfo.dat beside Vantry.exe (its current
// directory through /startup), and /apply of it from that folder exits 0.
void Configuration_IsSavedInTheFolder_AndApplied(Vantry& vantry, const UnicodeFolder& folder) {
  vantry.TrayLeftClick();
  HWND dialog = WaitForWindow(vantry.pid(), L"", kConfigList);
  if (!E2E_CHECK_THAT(dialog != nullptr, "the screen settings dialog opened")) return;
  PumpFor(300);
  Click(dialog, kAdd);
  HWND nameDialog = WaitForWindow(vantry.pid(), L"", kNameEdit);
  if (E2E_CHECK_THAT(nameDialog != nullptr, "the name dialog opened")) {
    ::SendMessageW(::GetDlgItem(nameDialog, kNameEdit), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(kConfigName));
    Click(nameDialog, IDOK);
    E2E_CHECK(WaitGone(nameDialog));
    PumpFor(300);
  }
  Click(dialog, IDOK);  // 閉じる(&X)
  E2E_CHECK(WaitGone(dialog));
  std::string bytes;
  E2E_CHECK_THAT(PumpUntil([&] { return ReadBytes(folder.File(L"MonitorInfo.dat"), &bytes) && bytes.size() > 8; }, 5000),
                 "MonitorInfo.dat was written in the folder");
  E2E_CHECK_THAT(::GetFileAttributesW((folder.parent() + L"MonitorInfo.dat").c_str()) == INVALID_FILE_ATTRIBUTES,
                 "nothing was written in the start-up directory");
  const int code = RunVantry(folder, std::wstring(L"/apply \"") + kConfigName + L"\"");
  E2E_CHECK_THAT(code == 0, "Vantry.exe /apply of the saved configuration exited %d", code);
}

LONG ReadRunValue(std::wstring* value) {
  wchar_t buffer[2048] = L"";
  DWORD bytes = sizeof buffer;
  const LONG status = ::RegGetValueW(HKEY_CURRENT_USER, kRunKey, L"Vantry", RRF_RT_REG_SZ, nullptr, buffer, &bytes);
  if (status == ERROR_SUCCESS) *value = buffer;
  return status;
}

void StartWithWindows_WritesTheExactPath(Vantry& vantry, const UnicodeFolder& folder) {
  ::RegDeleteKeyValueW(HKEY_CURRENT_USER, kRunKey, L"Vantry");  // left by an interrupted run
  const std::wstring want = L"\"" + folder.File(L"Vantry.exe") + L"\" /startup";
  std::wstring value;
  vantry.Command(kMenuStartWithWindows);
  E2E_CHECK_THAT(PumpUntil([&] { return ReadRunValue(&value) == ERROR_SUCCESS; }, 5000), "the Run value was written");
  E2E_CHECK_THAT(value == want, "the Run value reads \"%s\", want \"%s\"", Narrow(value).c_str(), Narrow(want).c_str());
  ::RegDeleteKeyValueW(HKEY_CURRENT_USER, kRunKey, L"Vantry");
}

}  // namespace

int main() {
  UnicodeFolder folder;
  if (!E2E_CHECK_THAT(folder.copied(), "Vantry was copied into %s", Narrow(folder.path()).c_str())) {
    return ExitCode("unicode_folder_e2e");
  }
  const std::vector<RECT> monitors = MonitorRects();
  {
    Vantry vantry(folder);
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
