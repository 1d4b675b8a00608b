#include "e2e/app/vantry_session.h"

#include <cstring>

namespace appe2e {

int& FailureCount() {
  static int count = 0;
  return count;
}

bool Check(bool ok, const char* what, const char* file, int line) {
  if (!ok) {
    ++FailureCount();
    std::fprintf(stderr, "%s:%d: check failed: %s\n", file, line, what);
    std::fflush(stderr);
  }
  return ok;
}

int ExitCode() {
  std::printf("%s (%d failed checks)\n", FailureCount() == 0 ? "PASSED" : "FAILED", FailureCount());
  return FailureCount() == 0 ? 0 : 1;
}

std::string BinFolder() {
  char path[MAX_PATH];
  const DWORD length = ::GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string folder(path, length);
  return folder.substr(0, folder.find_last_of('\\') + 1);
}

bool ReadWholeFile(const std::string& path, std::string* content) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return false;
  content->clear();
  char buffer[4096];
  std::size_t got;
  while ((got = std::fread(buffer, 1, sizeof(buffer), file)) > 0) content->append(buffer, got);
  std::fclose(file);
  return true;
}

bool WriteWholeFile(const std::string& path, const std::string& content) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  const bool written = std::fwrite(content.data(), 1, content.size(), file) == content.size();
  return std::fclose(file) == 0 && written;
}

KeymapGuard::KeymapGuard(const std::string& lines) : path_(BinFolder() + "keymap.dat") {
  hadFile_ = ReadWholeFile(path_, &saved_);
  if (!WriteWholeFile(path_, lines)) std::fprintf(stderr, "cannot write %s\n", path_.c_str());
}

KeymapGuard::~KeymapGuard() {
  if (hadFile_) {
    WriteWholeFile(path_, saved_);
  } else {
    ::DeleteFileA(path_.c_str());
  }
}

HWND FindVantryDialog() { return ::FindWindowA("#32770", "Vantry"); }

std::string ControlText(HWND dialog, int id) {
  char text[256] = "";
  ::GetDlgItemTextA(dialog, id, text, sizeof(text));
  return text;
}

std::vector<HWND> VisibleWindowsOfClass(const char* className) {
  std::vector<HWND> found;
  HWND hwnd = nullptr;
  while ((hwnd = ::FindWindowExA(nullptr, hwnd, className, nullptr)) != nullptr) {
    if (::IsWindowVisible(hwnd)) found.push_back(hwnd);
  }
  return found;
}

VantryProcess::~VantryProcess() {
  if (Running() && !Exit(5000)) ::TerminateProcess(process_.hProcess, 1);
  if (process_.hProcess != nullptr) ::CloseHandle(process_.hProcess);
  if (process_.hThread != nullptr) ::CloseHandle(process_.hThread);
}

bool VantryProcess::Start() {
  const std::string folder = BinFolder();
  std::string commandLine = "\"" + folder + "Vantry.exe\"";
  STARTUPINFOA startup{};
  startup.cb = sizeof(startup);
  return ::CreateProcessA(nullptr, &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(),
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
        if (owner != process_.dwProcessId) return false;
        // The template shows the dialog while it is created; ready once it is hidden
        // again, or the moment of showing would take the foreground from the test.
        if (::IsWindowVisible(dialog)) return false;
        const std::string count = ControlText(dialog, 1015);
        if (count.empty() || count.find_first_not_of("0123456789") != std::string::npos) return false;
        dialog_ = dialog;
        return true;
      },
      timeoutMs);
}

bool VantryProcess::WaitForExit(DWORD timeoutMs) {
  if (process_.hProcess == nullptr) return true;
  return PumpUntil([this] { return !Running(); }, timeoutMs);
}

bool VantryProcess::Running() const {
  return process_.hProcess != nullptr && ::WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT;
}

bool VantryProcess::Exit(DWORD timeoutMs) {
  if (dialog_ == nullptr) dialog_ = FindVantryDialog();
  if (dialog_ != nullptr) ::PostMessageA(dialog_, WM_COMMAND, 32774, 0);
  return WaitForExit(timeoutMs);
}

std::vector<RECT> MonitorRects() {
  std::vector<RECT> rects;
  ::EnumDisplayMonitors(
      nullptr, nullptr,
      [](HMONITOR, HDC, LPRECT rect, LPARAM data) -> BOOL {
        reinterpret_cast<std::vector<RECT>*>(data)->push_back(*rect);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&rects));
  return rects;
}

bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs) {
  const ULONGLONG deadline = ::GetTickCount64() + timeoutMs;
  for (;;) {
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      ::TranslateMessage(&msg);
      ::DispatchMessageA(&msg);
    }
    if (done()) return true;
    const ULONGLONG now = ::GetTickCount64();
    if (now >= deadline) return false;
    ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 1, QS_ALLINPUT);
  }
}

void PumpFor(DWORD milliseconds) {
  PumpUntil([] { return false; }, milliseconds);
}

namespace {
constexpr char kTestWindowClass[] = "VantryE2ETestWindow";
}

TestWindow::TestWindow(const char* title, const RECT& normalRect, DWORD style) {
  static bool registered = false;
  if (!registered) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = &TestWindow::Proc;
    wc.hInstance = ::GetModuleHandleA(nullptr);
    wc.hCursor = ::LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = kTestWindowClass;
    registered = ::RegisterClassA(&wc) != 0;
  }
  hwnd_ = ::CreateWindowExA(0, kTestWindowClass, title, style, normalRect.left, normalRect.top,
                            normalRect.right - normalRect.left, normalRect.bottom - normalRect.top, nullptr,
                            nullptr, ::GetModuleHandleA(nullptr), this);
  ::ShowWindow(hwnd_, SW_SHOWNORMAL);
  PumpFor(20);
}

TestWindow::~TestWindow() {
  if (hwnd_ != nullptr) ::DestroyWindow(hwnd_);
}

bool TestWindow::BringToForeground() {
  // Under Wine a window that was shown a moment ago (the main dialog while it
  // is created, the stand-alone tray) may still take the activation when its
  // X events arrive: the foreground counts only once it stays.
  const ULONGLONG deadline = ::GetTickCount64() + 5000;
  while (::GetTickCount64() < deadline) {
    ::SetForegroundWindow(hwnd_);
    if (!PumpUntil([this] { return ::GetForegroundWindow() == hwnd_; }, 500)) continue;
    if (!PumpUntil([this] { return ::GetForegroundWindow() != hwnd_; }, 300)) return true;
  }
  return false;
}

RECT TestWindow::NormalRect() const {
  WINDOWPLACEMENT placement{};
  placement.length = sizeof(placement);
  ::GetWindowPlacement(hwnd_, &placement);
  return placement.rcNormalPosition;
}

void TestWindow::Place(const RECT& normalRect, int showCmd) {
  WINDOWPLACEMENT placement{};
  placement.length = sizeof(placement);
  ::GetWindowPlacement(hwnd_, &placement);
  placement.rcNormalPosition = normalRect;
  placement.showCmd = static_cast<UINT>(showCmd);
  ::SetWindowPlacement(hwnd_, &placement);
  PumpFor(20);
}

int TestWindow::KeyDowns(WPARAM virtKey) const {
  int count = 0;
  for (WPARAM key : keyDowns_) count += key == virtKey ? 1 : 0;
  return count;
}

LRESULT CALLBACK TestWindow::Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTA*>(lParam);
    ::SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* self = reinterpret_cast<TestWindow*>(::GetWindowLongPtrA(hwnd, GWLP_USERDATA));
  if (self != nullptr && (message == WM_KEYDOWN || message == WM_SYSKEYDOWN)) self->keyDowns_.push_back(wParam);
  if (message == WM_NCDESTROY) ::SetWindowLongPtrA(hwnd, GWLP_USERDATA, 0);
  return ::DefWindowProcA(hwnd, message, wParam, lParam);
}

namespace {

INPUT KeyInput(WORD virtKey, bool up) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = virtKey;
  input.ki.wScan = static_cast<WORD>(::MapVirtualKeyA(virtKey, MAPVK_VK_TO_VSC));
  input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
  return input;
}

}  // namespace

bool PressChord(const KeyChord& chord) {
  std::vector<INPUT> inputs;
  if (chord.shift) inputs.push_back(KeyInput(VK_SHIFT, false));
  inputs.push_back(KeyInput(chord.virtKey, false));
  inputs.push_back(KeyInput(chord.virtKey, true));
  if (chord.shift) inputs.push_back(KeyInput(VK_SHIFT, true));
  return ::SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT)) == inputs.size();
}

bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

RECT Offset(const RECT& r, LONG dx, LONG dy) { return RECT{r.left + dx, r.top + dy, r.right + dx, r.bottom + dy}; }

std::string RectText(const RECT& r) {
  char text[96];
  std::snprintf(text, sizeof(text), "(%ld,%ld)-(%ld,%ld)", static_cast<long>(r.left), static_cast<long>(r.top),
                static_cast<long>(r.right), static_cast<long>(r.bottom));
  return text;
}

}  // namespace appe2e
