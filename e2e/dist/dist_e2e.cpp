// The release as a user gets it, under Wine: Vantry.exe started from the
// folder the zip was unpacked into (a folder with a Japanese name whose code
// page 932 spelling holds a 0x5C trail byte), the shipped key assignments
// moving a window, the About box and both binaries' version resources
// showing the release's version. dist_e2e.sh unpacks the zip and calls
//
//   dist_e2e.exe FOLDER VERSION
//
// FOLDER is the unpacked Vantry-<version> folder, VERSION the text of VERSION.
#include <windows.h>

#include <shellapi.h>

#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

#include "e2e/support/checks.h"
#include "e2e/support/keys.h"
#include "e2e/support/message_pump.h"
#include "e2e/support/monitor_rects.h"
#include "e2e/support/performance_clock.h"
#include "e2e/support/rects.h"
#include "e2e/support/test_window.h"
#include "platform/cp932.h"
#include "platform/win_handle.h"

using namespace e2e;

namespace {

constexpr UINT kTrayCallback = 32770;
constexpr WPARAM kMenuExit = 32774;
constexpr WPARAM kSysCommandAbout = 0x0010;
constexpr wchar_t kAboutCaption[] = L"バージョン情報 Vantry";

std::string Narrow(const std::wstring& text) {
  std::string out(text.size() * 4 + 1, '\0');
  const int n = ::WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, &out[0], static_cast<int>(out.size()), nullptr,
                                      nullptr);
  out.resize(n > 0 ? static_cast<std::size_t>(n - 1) : 0);
  return out;
}

std::wstring Widen(const std::string& text) { return std::wstring(text.begin(), text.end()); }

// The four numbers of a Windows version for "1.0", "1.2.3" and so on.
std::vector<WORD> VersionNumbers(const std::string& version) {
  std::vector<WORD> numbers;
  std::size_t start = 0;
  while (start <= version.size() && numbers.size() < 4) {
    const std::size_t dot = version.find('.', start);
    numbers.push_back(static_cast<WORD>(std::stoul(version.substr(start, dot - start))));
    if (dot == std::string::npos) break;
    start = dot + 1;
  }
  numbers.resize(4, 0);
  return numbers;
}

// What the test promises about the folder: its code page 932 spelling has a
// double-byte character whose second byte is a backslash.
bool HasBackslashTrailByte(const std::wstring& folder) {
  const int n = ::WideCharToMultiByte(932, 0, folder.c_str(), -1, nullptr, 0, nullptr, nullptr);
  if (n <= 1) return false;
  std::string bytes(static_cast<std::size_t>(n), '\0');
  ::WideCharToMultiByte(932, 0, folder.c_str(), -1, &bytes[0], n, nullptr, nullptr);
  bytes.resize(static_cast<std::size_t>(n - 1));
  for (std::size_t i = 0; i < bytes.size(); i += vantry::cp932::CharLength(bytes.data(), i, bytes.size())) {
    if (vantry::cp932::CharLength(bytes.data(), i, bytes.size()) == 2 && bytes[i + 1] == '\\') return true;
  }
  return false;
}

// ---- version resources ----

class VersionInfo {
 public:
  explicit VersionInfo(const std::wstring& path) {
    DWORD ignored = 0;
    const DWORD size = ::GetFileVersionInfoSizeW(path.c_str(), &ignored);
    if (size == 0) return;
    data_.resize(size);
    if (!::GetFileVersionInfoW(path.c_str(), 0, size, data_.data())) data_.clear();
  }
  bool loaded() const { return !data_.empty(); }

  const VS_FIXEDFILEINFO* Fixed() const {
    void* value = nullptr;
    UINT length = 0;
    if (!loaded() || !::VerQueryValueW(data_.data(), L"\\", &value, &length) || length < sizeof(VS_FIXEDFILEINFO))
      return nullptr;
    return static_cast<const VS_FIXEDFILEINFO*>(value);
  }

  std::vector<std::pair<WORD, WORD>> Translations() const {
    std::vector<std::pair<WORD, WORD>> found;
    void* value = nullptr;
    UINT length = 0;
    if (!loaded() || !::VerQueryValueW(data_.data(), L"\\VarFileInfo\\Translation", &value, &length)) return found;
    const WORD* words = static_cast<const WORD*>(value);
    for (UINT i = 0; i + 1 < length / sizeof(WORD); i += 2) found.emplace_back(words[i], words[i + 1]);
    return found;
  }

  // A string of the block "LLLLCCCC" (language, code page), or "" when absent.
  std::wstring String(const wchar_t* block, const wchar_t* name) const {
    const std::wstring key = std::wstring(L"\\StringFileInfo\\") + block + L"\\" + name;
    void* value = nullptr;
    UINT length = 0;
    if (!loaded() || !::VerQueryValueW(data_.data(), key.c_str(), &value, &length) || length == 0) return L"";
    return std::wstring(static_cast<const wchar_t*>(value));
  }

 private:
  mutable std::vector<BYTE> data_;
};

void VersionResourceOf(const std::wstring& folder, const wchar_t* file, DWORD fileType, const std::string& version) {
  const VersionInfo info(folder + L"\\" + file);
  if (!E2E_CHECK_THAT(info.loaded(), "%s has no version resource", Narrow(file).c_str())) return;

  const std::vector<WORD> numbers = VersionNumbers(version);
  const DWORD ms = MAKELONG(numbers[1], numbers[0]);
  const DWORD ls = MAKELONG(numbers[3], numbers[2]);
  const VS_FIXEDFILEINFO* fixed = info.Fixed();
  if (E2E_CHECK(fixed != nullptr)) {
    E2E_CHECK(fixed->dwSignature == VS_FFI_SIGNATURE);
    E2E_CHECK_THAT(fixed->dwFileVersionMS == ms && fixed->dwFileVersionLS == ls,
                   "%s: file version %lu.%lu.%lu.%lu, expected %s", Narrow(file).c_str(),
                   static_cast<unsigned long>(HIWORD(fixed->dwFileVersionMS)),
                   static_cast<unsigned long>(LOWORD(fixed->dwFileVersionMS)),
                   static_cast<unsigned long>(HIWORD(fixed->dwFileVersionLS)),
                   static_cast<unsigned long>(LOWORD(fixed->dwFileVersionLS)), version.c_str());
    E2E_CHECK(fixed->dwProductVersionMS == ms && fixed->dwProductVersionLS == ls);
    E2E_CHECK(fixed->dwFileType == fileType);
  }

  const auto translations = info.Translations();
  auto has = [&](WORD language, WORD codePage) {
    for (const auto& t : translations)
      if (t.first == language && t.second == codePage) return true;
    return false;
  };
  E2E_CHECK_THAT(has(0x0411, 932) && has(0x0409, 1200), "%s: no Japanese (0411, 932) and English (0409, 1200) blocks",
                 Narrow(file).c_str());

  for (const wchar_t* block : {L"041103a4", L"040904b0"}) {
    auto check = [&](const wchar_t* name, const std::wstring& expected) {
      const std::wstring found = info.String(block, name);
      E2E_CHECK_THAT(found == expected, "%s %s %s: \"%s\", expected \"%s\"", Narrow(file).c_str(),
                     Narrow(block).c_str(), Narrow(name).c_str(), Narrow(found).c_str(), Narrow(expected).c_str());
    };
    check(L"ProductName", L"Vantry");
    check(L"FileVersion", Widen(version));
    check(L"ProductVersion", Widen(version));
    check(L"OriginalFilename", file);
    E2E_CHECK_THAT(!info.String(block, L"FileDescription").empty(), "%s %s: no FileDescription",
                   Narrow(file).c_str(), Narrow(block).c_str());
    E2E_CHECK_THAT(info.String(block, L"LegalCopyright").find(L"Vantry") != std::wstring::npos,
                   "%s %s: no copyright of Vantry", Narrow(file).c_str(), Narrow(block).c_str());
  }
  // The Japanese block speaks Japanese.
  E2E_CHECK(info.String(L"041103a4", L"LegalCopyright").find(L"開発チーム") != std::wstring::npos);
}

// ---- the program ----

HWND FindVantryDialog() { return ::FindWindowA("#32770", "Vantry"); }

DWORD ProcessOf(HWND hwnd) {
  DWORD process = 0;
  ::GetWindowThreadProcessId(hwnd, &process);
  return process;
}

// Whether the shell holds the tray icon of the window (uID 1): modifying it
// with nothing to change succeeds only for an icon that is there.
bool TrayIconPresent(HWND window) {
  NOTIFYICONDATAW data{};
  data.cbSize = sizeof data;
  data.hWnd = window;
  data.uID = 1;
  data.uFlags = 0;
  return ::Shell_NotifyIconW(NIM_MODIFY, &data) != FALSE;
}

class Vantry {
 public:
  ~Vantry() {
    if (Running()) {
      if (dialog_ != nullptr) ::PostMessageA(dialog_, WM_COMMAND, kMenuExit, 0);
      if (!PumpUntil([this] { return !Running(); }, 5000)) ::TerminateProcess(process_.get(), 1);
    }
  }

  // Started the way Explorer starts a double-clicked program: its own folder
  // is the working folder.
  bool Start(const std::wstring& folder) {
    const std::wstring exe = folder + L"\\Vantry.exe";
    std::wstring commandLine = L"\"" + exe + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    if (!::CreateProcessW(exe.c_str(), &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(), &startup,
                          &info)) {
      std::fprintf(stderr, "CreateProcessW failed: %lu\n", ::GetLastError());
      return false;
    }
    process_.reset(info.hProcess);
    ::CloseHandle(info.hThread);
    processId_ = info.dwProcessId;
    return true;
  }

  // The hidden main dialog that shows a monitor count.
  bool WaitForDialog(DWORD timeoutMs) {
    return PumpUntil(
        [this] {
          HWND dialog = FindVantryDialog();
          if (dialog == nullptr || ProcessOf(dialog) != processId_ || ::IsWindowVisible(dialog)) return false;
          char count[16] = "";
          ::GetDlgItemTextA(dialog, 1015, count, sizeof count);
          if (count[0] < '0' || count[0] > '9') return false;
          dialog_ = dialog;
          return true;
        },
        timeoutMs);
  }

  bool Running() const { return process_ && ::WaitForSingleObject(process_.get(), 0) == WAIT_TIMEOUT; }
  HWND dialog() const { return dialog_; }
  DWORD processId() const { return processId_; }

  // Exit from the tray menu; true when the program ended with exit code 0.
  bool Exit() {
    ::PostMessageA(dialog_, WM_COMMAND, kMenuExit, 0);
    if (!PumpUntil([this] { return !Running(); }, 5000)) return false;
    DWORD code = 1;
    ::GetExitCodeProcess(process_.get(), &code);
    return code == 0;
  }

 private:
  vantry::UniqueHandle process_;
  DWORD processId_ = 0;
  HWND dialog_ = nullptr;
};

// ---- chords ----

// A 400 x 300 rectangle 100 right of and 50 below the monitor's corner.
RECT On(const RECT& monitor) { return RECT{monitor.left + 100, monitor.top + 50, monitor.left + 500, monitor.top + 350}; }

RECT NormalRect(HWND hwnd) { return ReadPlacement(hwnd).rcNormalPosition; }

void ShippedChordsMoveAWindow(const std::vector<RECT>& monitors) {
  const std::size_t n = monitors.size();
  KeyDownLog keyDowns;
  UniqueWindow window = CreateTestWindow("dist e2e", On(monitors[0]), WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, nullptr,
                                         &keyDowns);
  if (!E2E_CHECK(window.get() != nullptr)) return;
  PumpFor(100);
  if (!E2E_CHECK(BringToForeground(window.get(), 300))) return;

  struct Step {
    const char* chord;
    std::vector<WORD> modifiers;
    WORD key;
    std::size_t monitor;
  };
  // Ctrl+Alt+Num1: to monitor 1; Shift+Win+Right and Left: to the next and the previous.
  const Step steps[] = {
      {"Ctrl+Alt+Num1", {VK_CONTROL, VK_MENU}, VK_NUMPAD1, 1 % n},
      {"Shift+Win+Right", {VK_SHIFT, VK_LWIN}, VK_RIGHT, 2 % n},
      {"Shift+Win+Left", {VK_SHIFT, VK_LWIN}, VK_LEFT, 1 % n},
      {"Ctrl+Alt+Num0", {VK_CONTROL, VK_MENU}, VK_NUMPAD0, 0},
  };
  for (const Step& step : steps) {
    const RECT expected = On(monitors[step.monitor]);
    PressWithModifiers(step.modifiers, step.key);
    if (!E2E_CHECK_THAT(PumpUntil([&] { return SameRect(NormalRect(window.get()), expected); }, 3000),
                        "%s: normal rectangle %s, expected %s", step.chord, RectText(NormalRect(window.get())).c_str(),
                        RectText(expected).c_str()))
      return;
  }
  // The hook took the chords' keys: the window never saw them.
  for (WORD key : {VK_NUMPAD1, VK_RIGHT, VK_LEFT, VK_NUMPAD0}) {
    for (WPARAM seen : keyDowns) E2E_CHECK_THAT(seen != key, "the window received the chord's key 0x%02X", key);
  }
}

// ---- the About box ----

std::vector<std::wstring> ChildTexts(HWND parent) {
  std::vector<std::wstring> texts;
  ::EnumChildWindows(
      parent,
      [](HWND child, LPARAM data) -> BOOL {
        wchar_t text[256] = L"";
        ::GetWindowTextW(child, text, 256);
        reinterpret_cast<std::vector<std::wstring>*>(data)->push_back(text);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&texts));
  return texts;
}

void AboutBoxShowsTheVersion(const Vantry& vantry, const std::string& version) {
  ::PostMessageA(vantry.dialog(), WM_SYSCOMMAND, kSysCommandAbout, 0);
  HWND about = nullptr;
  if (!E2E_CHECK(PumpUntil(
          [&] {
            about = ::FindWindowW(L"#32770", kAboutCaption);
            return about != nullptr && ProcessOf(about) == vantry.processId() && ::IsWindowVisible(about);
          },
          3000)))
    return;
  const std::wstring line = L"Vantry Version " + Widen(version);
  bool shown = false;
  for (const std::wstring& text : ChildTexts(about)) shown = shown || text == line;
  E2E_CHECK_THAT(shown, "the About box has no line \"%s\"", Narrow(line).c_str());
  ::PostMessageA(about, WM_COMMAND, IDOK, 0);
  E2E_CHECK(PumpUntil([&] { return !::IsWindow(about); }, 3000));
}

}  // namespace

int main() {
  int argc = 0;
  wchar_t** argv = ::CommandLineToArgvW(::GetCommandLineW(), &argc);
  if (argv == nullptr || argc != 3) {
    std::fprintf(stderr, "usage: dist_e2e.exe FOLDER VERSION\n");
    return 2;
  }
  const std::wstring folder = argv[1];
  const std::string version = Narrow(argv[2]);
  ::LocalFree(argv);
  std::printf("folder: %s\n", Narrow(folder).c_str());

  E2E_CHECK_THAT(HasBackslashTrailByte(folder), "the folder's code page 932 name has no 0x5C trail byte");
  VersionResourceOf(folder, L"Vantry.exe", VFT_APP, version);
  VersionResourceOf(folder, L"Keyhold.dll", VFT_DLL, version);

  if (HWND stale = FindVantryDialog()) {
    std::fprintf(stderr, "a Vantry from an earlier run is still there; ending it\n");
    ::PostMessageA(stale, WM_COMMAND, kMenuExit, 0);
    PumpUntil([] { return FindVantryDialog() == nullptr; }, 5000);
  }
  const std::vector<RECT> monitors = MonitorRects();
  if (!E2E_CHECK(!monitors.empty())) return ExitCode("dist_e2e");

  {
    Vantry vantry;
    const LONGLONG started = PerformanceNow();
    if (!E2E_CHECK(vantry.Start(folder))) return ExitCode("dist_e2e");
    // The tray icon is added before the main dialog hides itself, so the
    // dialog ready means the icon is there; the shell is asked afterwards
    // (asking it while the program starts slows Wine's start-up down).
    if (!E2E_CHECK(vantry.WaitForDialog(15000))) return ExitCode("dist_e2e");
    const double readyMs = TicksToMilliseconds(PerformanceNow() - started);
    E2E_CHECK(TrayIconPresent(vantry.dialog()));
    std::printf("start-up from the unpacked folder: tray icon added and main window hidden after %.0f ms\n", readyMs);
    // Let the windows that start-up showed settle before a window takes the foreground.
    PumpFor(1000);

    ShippedChordsMoveAWindow(monitors);
    AboutBoxShowsTheVersion(vantry, version);
    E2E_CHECK(vantry.Exit());
    E2E_CHECK(!TrayIconPresent(vantry.dialog()));
  }
  return ExitCode("dist_e2e");
}
