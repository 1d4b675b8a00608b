// Vantry.exe and Keyhold.dll under Wine on the three-monitor desktop: chords
// pressed with SendInput move and show this program's windows, launch a
// program, and the running copy keeps its single instance, tray menu and exit.
//
//   app_e2e.exe                      the tests
//   app_e2e.exe show about|menu N    opens the About box or the tray menu for
//                                    N seconds, for a screenshot
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <cwchar>
#include <string>
#include <vector>

#include "e2e/app/vantry_session.h"
#include "e2e/monitors/test_desktop.h"
#include "e2e/support/beside_files.h"
#include "e2e/support/checks.h"
#include "e2e/support/message_pump.h"
#include "e2e/support/monitor_rects.h"
#include "e2e/support/rects.h"

using namespace appe2e;
using namespace e2e;

namespace {

constexpr KeyChord kNext{VK_F1, false};
constexpr KeyChord kPrev{VK_F2, false};
constexpr KeyChord kToMonitor[3] = {{VK_F3, false}, {VK_F4, false}, {VK_F5, false}};
constexpr KeyChord kAllToMonitor0{VK_F6, false};
constexpr KeyChord kAllToMonitor2{VK_F7, false};
constexpr KeyChord kIconic{VK_F8, false};
constexpr KeyChord kMaximize{VK_F9, false};
constexpr KeyChord kMaximizeToggle{VK_F1, true};
constexpr KeyChord kMinimizeToggle{VK_F2, true};
constexpr KeyChord kNormal{VK_F3, true};
constexpr KeyChord kLaunch{VK_F4, true};

constexpr char kRecorder[] = "app_e2e_recorder.exe";
constexpr char kRecordFile[] = "app_e2e_args.txt";
constexpr char kLaunchParameters[] = "hello world,x";
// "キー割り当て(&C)" in code page 932, as GetDlgItemTextA returns it.
constexpr char kKeySettingsButton[] = "\x83\x4C\x81\x5B\x8A\x84\x82\xE8\x93\x96\x82\xC4(&C)";
// "バージョン情報 Vantry", the About box's caption.
constexpr wchar_t kAboutCaption[] = L"\x30D0\x30FC\x30B8\x30E7\x30F3\x60C5\x5831 Vantry";

std::string Keymap() {
  const std::string recorder = ProgramFolder() + kRecorder;
  return "F1,0,0,0,0,CMD_MOVENEXTSCREEN\r\n"
         "F2,0,0,0,0,CMD_MOVEPREVSCREEN\r\n"
         "F3,0,0,0,0,CMD_MOVESCREENNUM0\r\n"
         "F4,0,0,0,0,CMD_MOVESCREENNUM1\r\n"
         "F5,0,0,0,0,CMD_MOVESCREENNUM2\r\n"
         "F6,0,0,0,0,CMD_ALLMOVESCREEN\r\n"
         "F7,0,0,0,0,CMD_ALLMOVESCREENNUM2\r\n"
         "F8,0,0,0,0,CMD_ICONIC\r\n"
         "F9,0,0,0,0,CMD_MAXIMIZE\r\n"
         "F1,1,0,0,0,CMD_MAXIMIZE_NORMAL\r\n"
         "F2,1,0,0,0,CMD_MINIMIZE_NORMAL\r\n"
         "F3,1,0,0,0,CMD_NORMAL\r\n"
         "F4,1,0,0,0," + recorder + "," + kLaunchParameters + "\r\n";
}

struct Desktop {
  std::vector<RECT> monitors = MonitorRects();
  int count() const { return static_cast<int>(monitors.size()); }
  // A 400 x 300 rectangle 100 right of and 50 below monitor i's corner.
  RECT On(int i) const {
    const RECT& m = monitors[static_cast<std::size_t>(i)];
    return RECT{m.left + 100, m.top + 50, m.left + 500, m.top + 350};
  }
};

bool WindowRectIs(HWND hwnd, const RECT& expected) {
  RECT r{};
  return ::GetWindowRect(hwnd, &r) && SameRect(r, expected);
}

// A maximized window covers its monitor: exactly, or with the frame the
// system keeps beyond its edges.
bool Covers(const RECT& window, const RECT& monitor) {
  return window.left <= monitor.left && window.top <= monitor.top && window.right >= monitor.right &&
         window.bottom >= monitor.bottom && window.right - window.left < (monitor.right - monitor.left) + 32;
}

// Presses a chord and waits until the window's normal rectangle is `expected`.
bool PressAndExpectRect(const KeyChord& chord, MovableWindow& window, const RECT& expected, const char* what) {
  PressChord(chord);
  const bool ok = PumpUntil([&] { return SameRect(window.NormalRect(), expected); }, 3000);
  if (!ok) {
    std::fprintf(stderr, "%s: normal rectangle %s, expected %s\n", what, RectText(window.NormalRect()).c_str(),
                 RectText(expected).c_str());
  }
  return ok;
}

void DescribeForeground() {
  HWND foreground = ::GetForegroundWindow();
  char title[128] = "";
  ::GetWindowTextA(foreground, title, sizeof(title));
  std::fprintf(stderr, "  foreground window: %p \"%s\"\n", static_cast<void*>(foreground), title);
}

bool PressAndExpect(const KeyChord& chord, const std::function<bool()>& done) {
  PressChord(chord);
  if (PumpUntil(done, 3000)) return true;
  DescribeForeground();
  return false;
}

void ForegroundMoves(const Desktop& desktop, MovableWindow& window) {
  const int n = desktop.count();
  window.Place(desktop.On(0), SW_SHOWNORMAL);
  E2E_CHECK(window.BringToForeground());

  // Next through every monitor and around to monitor 0 again, then previous the other way.
  for (int step = 1; step <= n; ++step)
    E2E_CHECK(PressAndExpectRect(kNext, window, desktop.On(step % n), "next"));
  for (int step = 1; step <= n; ++step)
    E2E_CHECK(PressAndExpectRect(kPrev, window, desktop.On((n - step) % n), "previous"));
  for (int target : {2, 1, 0})
    E2E_CHECK(PressAndExpectRect(kToMonitor[target], window, desktop.On(target), "to monitor N"));
  E2E_CHECK(window.KeyDowns(VK_F1) == 0 && window.KeyDowns(VK_F2) == 0);  // the chords were swallowed

  // A maximized window fills the target monitor, stays maximized and keeps its moved restore rectangle.
  window.Place(desktop.On(0), SW_SHOWMAXIMIZED);
  E2E_CHECK(window.BringToForeground());
  RECT windowRect{};
  PressChord(kNext);
  if (!E2E_CHECK(PumpUntil(
          [&] { return ::GetWindowRect(window.hwnd(), &windowRect) && Covers(windowRect, desktop.monitors[1]); },
          3000)))
    std::fprintf(stderr, "maximized window at %s\n", RectText(windowRect).c_str());
  PumpFor(1000);  // long enough for a system that would take the state back
  // Wine reports another process's placement as its window rectangle and
  // refuses to set it: Vantry must still keep the state and the restore rectangle.
  E2E_CHECK(::IsZoomed(window.hwnd()));
  E2E_CHECK(SameRect(window.NormalRect(), desktop.On(1)));
  ::ShowWindow(window.hwnd(), SW_RESTORE);
  E2E_CHECK(PumpUntil([&] { return WindowRectIs(window.hwnd(), desktop.On(1)); }, 3000));

  // A minimized window stays minimized with the moved restore rectangle, and comes back there.
  window.Place(desktop.On(1), SW_SHOWMINIMIZED);
  E2E_CHECK(window.BringToForeground());
  E2E_CHECK(PressAndExpectRect(kToMonitor[2], window, desktop.On(2), "to monitor 2, minimized"));
  // Moved while shown normally, then minimized again: wait for the last step.
  E2E_CHECK(PumpUntil([&] { return ::IsIconic(window.hwnd()) != FALSE; }, 3000));
  PumpFor(1000);
  E2E_CHECK(::IsIconic(window.hwnd()));
  E2E_CHECK(SameRect(window.NormalRect(), desktop.On(2)));
  ::ShowWindow(window.hwnd(), SW_RESTORE);
  E2E_CHECK(PumpUntil([&] { return WindowRectIs(window.hwnd(), desktop.On(2)); }, 3000));
}

void ShowStates(const Desktop& desktop, MovableWindow& window) {
  const HWND hwnd = window.hwnd();
  window.Place(desktop.On(0), SW_SHOWNORMAL);
  E2E_CHECK(window.BringToForeground());
  auto normal = [hwnd] { return !::IsIconic(hwnd) && !::IsZoomed(hwnd); };

  E2E_CHECK(PressAndExpect(kIconic, [hwnd] { return ::IsIconic(hwnd) != FALSE; }));
  E2E_CHECK(PressAndExpect(kNormal, normal));
  E2E_CHECK(PressAndExpect(kMaximize, [hwnd] { return ::IsZoomed(hwnd) != FALSE; }));
  E2E_CHECK(PressAndExpect(kMaximizeToggle, normal));
  E2E_CHECK(PressAndExpect(kMaximizeToggle, [hwnd] { return ::IsZoomed(hwnd) != FALSE; }));
  E2E_CHECK(PressAndExpect(kMaximizeToggle, normal));
  E2E_CHECK(PressAndExpect(kMinimizeToggle, [hwnd] { return ::IsIconic(hwnd) != FALSE; }));
  E2E_CHECK(PressAndExpect(kMinimizeToggle, normal));
  // From maximized: minimized, then restored (the system may bring it back maximized).
  E2E_CHECK(PressAndExpect(kMaximize, [hwnd] { return ::IsZoomed(hwnd) != FALSE; }));
  E2E_CHECK(PressAndExpect(kMinimizeToggle, [hwnd] { return ::IsIconic(hwnd) != FALSE; }));
  E2E_CHECK(PressAndExpect(kMinimizeToggle, [hwnd] { return !::IsIconic(hwnd); }));
  E2E_CHECK(PressAndExpect(kNormal, normal));
  E2E_CHECK(SameRect(window.NormalRect(), desktop.On(0)));

  // Without the boxes: nothing minimizes or maximizes it; restoring still works.
  MovableWindow boxless("no boxes", desktop.On(0), WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME);
  E2E_CHECK(boxless.BringToForeground());
  for (const KeyChord& chord : {kIconic, kMaximize, kMaximizeToggle, kMinimizeToggle}) PressChord(chord);
  // Commands run in order: once the move is seen, the four before it have run.
  E2E_CHECK(PressAndExpectRect(kNext, boxless, desktop.On(1 % desktop.count()), "marker move"));
  E2E_CHECK(!::IsIconic(boxless.hwnd()) && !::IsZoomed(boxless.hwnd()));
  boxless.Place(desktop.On(0), SW_SHOWMAXIMIZED);
  E2E_CHECK(boxless.BringToForeground());
  E2E_CHECK(PressAndExpect(kMaximizeToggle, [&] { return !::IsZoomed(boxless.hwnd()); }));
}

void AllWindows(const Desktop& desktop, MovableWindow& first) {
  first.Place(desktop.On(0), SW_SHOWNORMAL);
  MovableWindow second("second", desktop.On(1));
  MovableWindow third("third", desktop.On(2));
  third.Place(desktop.On(2), SW_SHOWMAXIMIZED);
  E2E_CHECK(first.BringToForeground());

  auto allOn = [&](int target) {
    return SameRect(first.NormalRect(), desktop.On(target)) && SameRect(second.NormalRect(), desktop.On(target)) &&
           SameRect(third.NormalRect(), desktop.On(target));
  };
  E2E_CHECK(PressAndExpect(kAllToMonitor0, [&] { return allOn(0); }));
  PumpFor(1000);
  E2E_CHECK(::IsZoomed(third.hwnd()));
  E2E_CHECK(PressAndExpect(kAllToMonitor2, [&] { return allOn(2); }));
  // The windows are moved by Vantry's window jobs: the maximized one may take
  // its state back a moment after its restore rectangle has moved.
  E2E_CHECK(PumpUntil([&] { return ::IsZoomed(third.hwnd()) && !::IsZoomed(first.hwnd()); }, 2000));
  PumpFor(1000);
  RECT thirdRect{};
  E2E_CHECK(::GetWindowRect(third.hwnd(), &thirdRect) && Covers(thirdRect, desktop.monitors[2]));
  E2E_CHECK(::IsZoomed(third.hwnd()));
}

void LaunchesAProgram() {
  const std::string record = ProgramFolder() + kRecordFile;
  ::DeleteFileA(record.c_str());
  std::string content;
  E2E_CHECK(PressAndExpect(kLaunch, [&] { return ReadWholeFile(record, &content) && !content.empty(); }));
  std::printf("launched with: %s\n", content.c_str());
  const std::string tail = std::string(" ") + kLaunchParameters;
  E2E_CHECK(content.size() > tail.size() && content.compare(content.size() - tail.size(), tail.size(), tail) == 0);
  E2E_CHECK(content.find(kRecorder) != std::string::npos);
  ::DeleteFileA(record.c_str());
}

// The code page 932 bytes above spell the resource's text.
void JapaneseBytesMatchTheirSpelling() {
  wchar_t converted[64] = L"";
  ::MultiByteToWideChar(932, 0, kKeySettingsButton, -1, converted, 64);
  E2E_CHECK(std::wcscmp(converted, L"キー割り当て(&C)") == 0);
  E2E_CHECK(std::wcscmp(kAboutCaption, L"バージョン情報 Vantry") == 0);
}

void MainDialog(const Desktop& desktop, HWND dialog) {
  char expected[8];
  std::snprintf(expected, sizeof(expected), "%d", desktop.count());
  E2E_CHECK(ControlText(dialog, 1015) == expected);
  E2E_CHECK(ControlText(dialog, 1013) == kKeySettingsButton);
  E2E_CHECK(!::IsWindowVisible(dialog));
}

void EnterEscAndCloseAreSwallowed(VantryProcess& vantry, const Desktop& desktop, MovableWindow& window) {
  ::PostMessageA(vantry.dialog(), WM_COMMAND, IDOK, 0);
  ::PostMessageA(vantry.dialog(), WM_COMMAND, IDCANCEL, 0);
  ::PostMessageA(vantry.dialog(), WM_SYSCOMMAND, SC_CLOSE, 0);
  window.Place(desktop.On(0), SW_SHOWNORMAL);
  E2E_CHECK(window.BringToForeground());
  E2E_CHECK(PressAndExpectRect(kToMonitor[1], window, desktop.On(1), "after Enter, Esc and close"));
  E2E_CHECK(vantry.Running());
}

// Opened twice: closed with its OK button, then as Esc or the close box do.
void AboutBox(VantryProcess& vantry) {
  for (const int closing : {IDOK, IDCANCEL}) {
    ::PostMessageA(vantry.dialog(), WM_SYSCOMMAND, 16, 0);
    HWND about = nullptr;
    E2E_CHECK(PumpUntil([&] { return (about = ::FindWindowW(L"#32770", kAboutCaption)) != nullptr && ::IsWindowVisible(about); }, 3000));
    if (about == nullptr) return;
    E2E_CHECK(::GetDlgItem(about, IDOK) != nullptr);
    // In the middle of the primary monitor's work area, not at its owner's corner.
    const POINT off = OffPrimaryWorkAreaCentre(about);
    E2E_CHECK_THAT(off.x >= -1 && off.x <= 1 && off.y >= -1 && off.y <= 1,
                   "the About box is centred on the primary work area (off by %ld, %ld)", off.x, off.y);
    ::PostMessageA(about, WM_COMMAND, closing, 0);
    E2E_CHECK(PumpUntil([&] { return !::IsWindow(about); }, 3000));
  }
}

int MonitorOf(const Desktop& desktop, const RECT& r) {
  int best = 0;
  LONG bestArea = -1;
  for (int i = 0; i < desktop.count(); ++i) {
    RECT overlap;
    LONG area = 0;
    if (::IntersectRect(&overlap, &r, &desktop.monitors[static_cast<std::size_t>(i)]))
      area = (overlap.right - overlap.left) * (overlap.bottom - overlap.top);
    if (area > bestArea) {
      best = i;
      bestArea = area;
    }
  }
  return best;
}

RECT Translated(const Desktop& desktop, const RECT& r, int from, int to) {
  const RECT& source = desktop.monitors[static_cast<std::size_t>(from)];
  const RECT& target = desktop.monitors[static_cast<std::size_t>(to)];
  return CarriedOver(r, source, target);
}

// The maximized and minimized states kept across a move, shown on a window
// of Vantry's own process (the About box), whose placement the program reads
// and writes in full on every system, Wine included.
void StateKeptOnAWindowOfVantry(VantryProcess& vantry, const Desktop& desktop) {
  const int n = desktop.count();
  ::PostMessageA(vantry.dialog(), WM_SYSCOMMAND, 16, 0);
  HWND about = nullptr;
  if (!E2E_CHECK(PumpUntil(
          [&] { return (about = ::FindWindowW(L"#32770", kAboutCaption)) != nullptr && ::IsWindowVisible(about); },
          3000)))
    return;
  E2E_CHECK(PumpUntil([&] { return ::GetForegroundWindow() == about; }, 3000));
  RECT normal{};
  ::GetWindowRect(about, &normal);
  const int source = MonitorOf(desktop, normal);
  const int next = (source + 1) % n;

  ::ShowWindow(about, SW_MAXIMIZE);
  E2E_CHECK(PumpUntil([&] { return ::IsZoomed(about) != FALSE; }, 3000));
  PressChord(kNext);
  // Maximized by the system on the next monitor: over it, with the frame the
  // system keeps beyond its edges.
  if (!E2E_CHECK(PumpUntil(
          [&] {
            RECT r{};
            return ::GetWindowRect(about, &r) && Covers(r, desktop.monitors[static_cast<std::size_t>(next)]);
          },
          3000)))
    DescribeForeground();
  E2E_CHECK(::IsZoomed(about));
  ::ShowWindow(about, SW_RESTORE);
  E2E_CHECK(PumpUntil([&] { return WindowRectIs(about, Translated(desktop, normal, source, next)); }, 3000));

  ::ShowWindow(about, SW_MINIMIZE);
  ::SetForegroundWindow(about);
  E2E_CHECK(PumpUntil([&] { return ::IsIconic(about) && ::GetForegroundWindow() == about; }, 3000));
  PressChord(kPrev);
  PumpFor(500);
  E2E_CHECK(::IsIconic(about));
  ::ShowWindow(about, SW_RESTORE);
  E2E_CHECK(PumpUntil([&] { return WindowRectIs(about, normal); }, 3000));

  ::PostMessageA(about, WM_COMMAND, IDOK, 0);
  E2E_CHECK(PumpUntil([&] { return !::IsWindow(about); }, 3000));
}

bool WaitForMenu(bool shown, DWORD timeoutMs) {
  return PumpUntil([&] { return VisibleWindowsOfClass("#32768").empty() != shown; }, timeoutMs);
}

void TrayMenu(VantryProcess& vantry) {
  ::PostMessageA(vantry.dialog(), 32770, 1, WM_RBUTTONUP);
  E2E_CHECK(WaitForMenu(true, 3000));
  // Escape has no key name, so the hook lets it through to the menu.
  PressChord(KeyChord{VK_ESCAPE, false});
  E2E_CHECK(WaitForMenu(false, 3000));
  // A left click and other mouse messages open no menu.
  ::PostMessageA(vantry.dialog(), 32770, 1, WM_MOUSEMOVE);
  ::PostMessageA(vantry.dialog(), 32770, 1, WM_LBUTTONUP);
  PumpFor(300);
  E2E_CHECK(VisibleWindowsOfClass("#32768").empty());
  // The left click opened the screen settings dialog; while it is open the
  // tray shows no menu, so it is closed again.
  if (HWND settings = ::FindWindowW(L"#32770", L"\x753B\x9762\x8A2D\x5B9A")) {
    ::PostMessageA(settings, WM_COMMAND, IDCANCEL, 0);
    PumpUntil([&] { return !::IsWindow(settings); }, 3000);
  }
  E2E_CHECK(vantry.Running());
}

void SecondCopy(VantryProcess& first, const Desktop& desktop, MovableWindow& window) {
  VantryProcess second;
  const ULONGLONG started = ::GetTickCount64();
  E2E_CHECK(second.Start());
  // A copy that found the first one unresponsive would wait 3 s and then say
  // so in a message box, and not end by itself.
  E2E_CHECK(second.WaitForExit(5000));
  const ULONGLONG elapsed = ::GetTickCount64() - started;
  std::printf("a second copy ended after %llu ms\n", elapsed);
  DWORD code = 0;
  ::GetExitCodeProcess(second.process(), &code);
  E2E_CHECK(code == 0);
  // Exactly one main dialog, and the first copy still answers chords.
  int dialogs = 0;
  for (HWND hwnd = nullptr; (hwnd = ::FindWindowExA(nullptr, hwnd, "#32770", "Vantry")) != nullptr;) ++dialogs;
  E2E_CHECK(dialogs == 1);
  window.Place(desktop.On(0), SW_SHOWNORMAL);
  E2E_CHECK(window.BringToForeground());
  E2E_CHECK(PressAndExpectRect(kNext, window, desktop.On(1), "first copy after a second start"));
  E2E_CHECK(first.Running());
}

void ExitThenChordsPass(VantryProcess& vantry, const Desktop& desktop, MovableWindow& window) {
  // Exit chosen in the tray menu with its access key.
  ::PostMessageA(vantry.dialog(), 32770, 1, WM_RBUTTONUP);
  E2E_CHECK(WaitForMenu(true, 3000));
  PressChord(KeyChord{'X', false});
  if (!E2E_CHECK(vantry.WaitForExit(5000))) E2E_CHECK(vantry.Exit(5000));
  E2E_CHECK(FindVantryDialog() == nullptr);
  window.Place(desktop.On(0), SW_SHOWNORMAL);
  E2E_CHECK(window.BringToForeground());
  const int before = window.KeyDowns(VK_F1);
  PressChord(kNext);
  E2E_CHECK(PumpUntil([&] { return window.KeyDowns(VK_F1) == before + 1; }, 3000));
  E2E_CHECK(SameRect(window.NormalRect(), desktop.On(0)));
}

void RestartsAfterExit() {
  VantryProcess again;
  E2E_CHECK(again.Start());
  E2E_CHECK(again.WaitUntilReady(10000));
  E2E_CHECK(again.Exit(5000));
}

// A copy that ended without releasing the mutex leaves it abandoned; the next
// copy takes it over and runs.
void RunsAfterACopyWasKilled() {
  {
    VantryProcess killed;
    E2E_CHECK(killed.Start());
    E2E_CHECK(killed.WaitUntilReady(10000));
    ::TerminateProcess(killed.process(), 9);
    E2E_CHECK(killed.WaitForExit(5000));
  }
  VantryProcess next;
  E2E_CHECK(next.Start());
  E2E_CHECK(next.WaitUntilReady(10000));
  E2E_CHECK(next.Exit(5000));
}

int Show(const char* what, int seconds) {
  VantryProcess vantry;
  if (!vantry.Start() || !vantry.WaitUntilReady(10000)) return 1;
  if (std::strcmp(what, "about") == 0) {
    ::PostMessageA(vantry.dialog(), WM_SYSCOMMAND, 16, 0);
  } else {
    ::SetCursorPos(600, 400);
    ::PostMessageA(vantry.dialog(), 32770, 1, WM_RBUTTONUP);
  }
  std::printf("shown\n");
  std::fflush(stdout);
  PumpFor(static_cast<DWORD>(seconds) * 1000);
  if (HWND about = ::FindWindowW(L"#32770", kAboutCaption)) ::PostMessageA(about, WM_COMMAND, IDOK, 0);
  if (!VisibleWindowsOfClass("#32768").empty()) PressChord(KeyChord{VK_ESCAPE, false});
  PumpFor(300);
  return vantry.Exit(5000) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  // The desktop has no window manager: left to manage this program's windows,
  // Wine's X11 driver takes a maximized or minimized window that was moved a
  // moment before back out of its state, which no Windows desktop does.
  const monitors_e2e::UnmanagedWindowsUnderWine unmanaged;
  if (argc == 4 && std::strcmp(argv[1], "show") == 0) return Show(argv[2], std::atoi(argv[3]));

  if (HWND stale = FindVantryDialog()) {
    std::fprintf(stderr, "a Vantry from an earlier run is still there; ending it\n");
    ::PostMessageA(stale, WM_COMMAND, 32774, 0);
    PumpUntil([] { return FindVantryDialog() == nullptr; }, 5000);
  }

  JapaneseBytesMatchTheirSpelling();
  const Desktop desktop;
  std::printf("%d monitors\n", desktop.count());
  if (!E2E_CHECK(desktop.count() == 3)) return ExitCode("app_e2e");

  const ReplacedFile keymap(ProgramFolder() + "keymap.dat", Keymap());
  E2E_CHECK(keymap.written());
  MovableWindow window("app e2e", desktop.On(0));
  {
    VantryProcess vantry;
    E2E_CHECK(vantry.Start());
    if (!E2E_CHECK(vantry.WaitUntilReady(15000))) return ExitCode("app_e2e");
    // Let what start-up showed (Wine's stand-alone tray) settle.
    PumpFor(1000);

    MainDialog(desktop, vantry.dialog());
    ForegroundMoves(desktop, window);
    ShowStates(desktop, window);
    AllWindows(desktop, window);
    LaunchesAProgram();
    EnterEscAndCloseAreSwallowed(vantry, desktop, window);
    AboutBox(vantry);
    StateKeptOnAWindowOfVantry(vantry, desktop);
    TrayMenu(vantry);
    SecondCopy(vantry, desktop, window);
    ExitThenChordsPass(vantry, desktop, window);
  }
  RestartsAfterExit();
  RunsAfterACopyWasKilled();
  return ExitCode("app_e2e");
}
