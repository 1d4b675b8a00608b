// Vantry under Wine while things go wrong around it: a window of this program
// stops taking messages for 8 s while Vantry moves it; meanwhile chords for
// another window still move that one and typed keys still arrive, and
// afterwards everything works; Vantry ended while such a window hangs ends
// cleanly and as soon as an ordinary end. Vantry's own thread stopped for 2 s
// holds back no key and no window chord. A hook removed behind Vantry's back (KEYHOLD_TEST_DROP_HOOK_MS,
// which only the test build of Keyhold.dll named on the command line reads) is
// back within the watchdog's period. What is checked is what happened while
// the other thread was still stopped (a chord done, a key arrived before the
// hang or the stop ended); how long each took is printed for the benchmarks'
// reports and never compared with a limit, since that depends on the
// machine's load, not on Vantry.
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <string>
#include <vector>

#include "e2e/app/vantry_session.h"
#include "e2e/support/beside_files.h"
#include "e2e/support/checks.h"
#include "e2e/support/keys.h"
#include "e2e/support/message_pump.h"
#include "e2e/support/monitor_rects.h"
#include "e2e/support/performance_clock.h"
#include "e2e/support/rects.h"
#include "platform/thread.h"

using namespace appe2e;
using namespace e2e;

namespace {

constexpr KeyChord kToMonitor[3] = {{VK_F3, false}, {VK_F4, false}, {VK_F5, false}};
constexpr DWORD kHangMs = 8000;
// The watchdog's period (3 s) and the slack of its comparison, with room for Wine.
constexpr DWORD kWatchdogBoundMs = 3000 + 500 + 1500;

const char kKeymap[] =
    "F3,0,0,0,0,CMD_MOVESCREENNUM0\r\n"
    "F4,0,0,0,0,CMD_MOVESCREENNUM1\r\n"
    "F5,0,0,0,0,CMD_MOVESCREENNUM2\r\n";

struct Samples {
  std::vector<double> values;
  double Median() const {
    if (values.empty()) return -1;
    std::vector<double> sorted = values;
    std::sort(sorted.begin(), sorted.end());
    return sorted[sorted.size() / 2];
  }
  double Max() const { return values.empty() ? -1 : *std::max_element(values.begin(), values.end()); }
};

RECT PlaceOn(const RECT& monitor) { return RECT{monitor.left + 100, monitor.top + 50, monitor.left + 500, monitor.top + 350}; }

// A window on a thread of its own that pumps until told to hang, then takes
// no message for kHangMs, then pumps again until the object goes away.
class HangingWindow {
 public:
  explicit HangingWindow(const RECT& rect) {
    if (!thread_.Start([this, rect] { Run(rect); })) return;
    while (hwnd_.load() == nullptr) ::Sleep(1);
  }
  ~HangingWindow() {
    ::PostThreadMessageA(threadId_.load(), WM_QUIT, 0, 0);
    thread_.Join();
  }
  HWND hwnd() const { return hwnd_.load(); }
  void Hang() { ::PostMessageA(hwnd_.load(), WM_APP, 0, 0); }
  bool Hanging() const { return hanging_.load(); }

 private:
  static LRESULT CALLBACK Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_APP) {
      auto* self = reinterpret_cast<HangingWindow*>(::GetWindowLongPtrA(hwnd, GWLP_USERDATA));
      self->hanging_ = true;
      ::Sleep(kHangMs);
      self->hanging_ = false;
      return 0;
    }
    return ::DefWindowProcA(hwnd, message, wParam, lParam);
  }
  void Run(const RECT& rect) {
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = Procedure;
    windowClass.hInstance = ::GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "VantryHangingWindow";
    ::RegisterClassA(&windowClass);
    HWND hwnd = ::CreateWindowExA(0, "VantryHangingWindow", "hanging", WS_OVERLAPPEDWINDOW | WS_VISIBLE, rect.left,
                                  rect.top, rect.right - rect.left, rect.bottom - rect.top, nullptr, nullptr,
                                  windowClass.hInstance, nullptr);
    ::SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    threadId_ = ::GetCurrentThreadId();
    hwnd_ = hwnd;
    MSG msg;
    while (::GetMessageA(&msg, nullptr, 0, 0) > 0) ::DispatchMessageA(&msg);
    ::DestroyWindow(hwnd);
  }

  std::atomic<HWND> hwnd_{nullptr};
  std::atomic<DWORD> threadId_{0};
  std::atomic<bool> hanging_{false};
  vantry::Thread thread_;
};

// Presses the chord and returns the milliseconds until the window's normal
// rectangle is `expected`, or -1 when it is not within `timeoutMs`.
double ChordUntilMoved(const KeyChord& chord, MovableWindow& window, const RECT& expected, DWORD timeoutMs) {
  const LONGLONG pressed = PerformanceNow();
  PressChord(chord);
  if (!PumpUntil([&] { return SameRect(window.NormalRect(), expected); }, timeoutMs)) return -1;
  return TicksToMilliseconds(PerformanceNow() - pressed);
}

// Types a key with no command and returns the milliseconds until the window
// has received it, or -1.
double KeyUntilArrived(MovableWindow& window, WORD virtKey) {
  const int before = window.KeyDowns(virtKey);
  const LONGLONG pressed = PerformanceNow();
  SendKeys({Down(virtKey), Up(virtKey)});
  if (!PumpUntil([&] { return window.KeyDowns(virtKey) > before; }, 5000)) return -1;
  return TicksToMilliseconds(PerformanceNow() - pressed);
}

void AHungWindowCostsOtherWindowsNothing(const std::vector<RECT>& monitors) {
  VantryProcess vantry;
  if (!E2E_CHECK(vantry.Start() && vantry.WaitUntilReady(15000))) return;
  PumpFor(500);

  HangingWindow hanging(PlaceOn(monitors[0]));
  MovableWindow healthy("healthy", PlaceOn(monitors[0]));
  if (!E2E_CHECK(BringToForeground(hanging.hwnd(), 200))) return;
  E2E_CHECK(::GetForegroundWindow() == hanging.hwnd());
  hanging.Hang();
  if (!E2E_CHECK(PumpUntil([&] { return hanging.Hanging(); }, 2000))) return;
  // Vantry is asked to move the window that hangs: its calls wait for it.
  PressChord(kToMonitor[1]);
  PumpFor(300);

  if (!E2E_CHECK(healthy.BringToForeground())) return;
  Samples moves;
  Samples keys;
  const LONGLONG hangStarted = PerformanceNow();
  for (int i = 0; i < 20 && hanging.Hanging(); ++i) {
    const int target = 1 + i % 2;
    const double ms = ChordUntilMoved(kToMonitor[target], healthy, PlaceOn(monitors[static_cast<std::size_t>(target)]), 3000);
    if (!hanging.Hanging()) break;  // the hang ended first: this round proves nothing either way
    E2E_CHECK_THAT(ms >= 0, "chord %d for the healthy window waited for the hung one", i);
    if (ms >= 0) moves.values.push_back(ms);
    const double key = KeyUntilArrived(healthy, 'A');
    if (!hanging.Hanging()) break;
    E2E_CHECK_THAT(key >= 0, "typed key %d waited for the hung window", i);
    if (key >= 0) keys.values.push_back(key);
  }
  const double hangElapsed = TicksToMilliseconds(PerformanceNow() - hangStarted);
  // Enough rounds inside the hang that it was no accident of timing; how many
  // fit depends on the machine's load.
  E2E_CHECK_THAT(moves.values.size() >= 3, "only %zu chords fitted into the hang (%.0f ms)", moves.values.size(),
                 hangElapsed);
  std::printf("healthy window moved during another's hang: n=%zu median %.2f ms max %.2f ms\n", moves.values.size(),
              moves.Median(), moves.Max());
  std::printf("typed keys during the hang: n=%zu median %.2f ms max %.2f ms\n", keys.values.size(), keys.Median(),
              keys.Max());

  // Afterwards: the hung window got its move, and everything works.
  E2E_CHECK(PumpUntil([&] { return !hanging.Hanging(); }, kHangMs + 2000));
  // Wine 8 does not carry out a move asked of a window while it hung once it
  // wakes (it does without the hang); Windows does. Reported, not checked.
  PumpFor(1000);
  std::printf("the window that hung is at %s after it woke (asked: %s)\n",
              RectText(ReadPlacement(hanging.hwnd()).rcNormalPosition).c_str(), RectText(PlaceOn(monitors[1])).c_str());
  if (E2E_CHECK(healthy.BringToForeground())) {
    E2E_CHECK(ChordUntilMoved(kToMonitor[0], healthy, PlaceOn(monitors[0]), 3000) >= 0);
  }
  E2E_CHECK(vantry.Running());
  E2E_CHECK(vantry.Exit(5000));
}

// Milliseconds from Exit (menu 32774) until the process has ended, or -1;
// its exit code through `exitCode`.
double EndAndTime(VantryProcess& vantry, DWORD* exitCode) {
  const LONGLONG asked = PerformanceNow();
  ::PostMessageA(vantry.dialog(), WM_COMMAND, 32774, 0);
  const bool ended = vantry.WaitForExit(15000);
  const double took = TicksToMilliseconds(PerformanceNow() - asked);
  *exitCode = STILL_ACTIVE;
  ::GetExitCodeProcess(vantry.process(), exitCode);
  return ended ? took : -1;
}

// Vantry is ended while one of its window jobs waits for a window that
// hangs: it ends cleanly (exit code 0) and no later than 2 s after an
// ordinary end takes. (Under Wine an ordinary end itself takes 2-4 s: the
// tray icon's removal, NIM_DELETE, alone waits 2 s for Wine's tray.)
void EndingWhileAWindowHangsIsClean(const std::vector<RECT>& monitors) {
  double ordinary = -1;
  {
    VantryProcess vantry;
    if (!E2E_CHECK(vantry.Start() && vantry.WaitUntilReady(15000))) return;
    PumpFor(500);
    DWORD exitCode = 0;
    ordinary = EndAndTime(vantry, &exitCode);
    if (!E2E_CHECK_THAT(ordinary >= 0 && exitCode == 0, "an ordinary end: %.0f ms, exit code 0x%lx", ordinary,
                        static_cast<unsigned long>(exitCode))) {
      return;
    }
  }
  VantryProcess vantry;
  if (!E2E_CHECK(vantry.Start() && vantry.WaitUntilReady(15000))) return;
  PumpFor(500);
  HangingWindow hanging(PlaceOn(monitors[0]));
  if (!E2E_CHECK(BringToForeground(hanging.hwnd(), 200))) return;
  hanging.Hang();
  if (!E2E_CHECK(PumpUntil([&] { return hanging.Hanging(); }, 2000))) return;
  PressChord(kToMonitor[1]);
  PressChord(kToMonitor[2]);  // a second job queued behind the first for the same window
  PumpFor(300);

  DWORD exitCode = 0;
  const double took = EndAndTime(vantry, &exitCode);
  E2E_CHECK_THAT(took >= 0 && exitCode == 0 && took < ordinary + 2000,
                 "ended after %.0f ms (an ordinary end: %.0f ms) with exit code 0x%lx while a window hung", took,
                 ordinary, static_cast<unsigned long>(exitCode));
  E2E_CHECK_THAT(hanging.Hanging(), "the window stopped hanging before Vantry ended: the check proved nothing");
  std::printf("Vantry's end while a window hung: %.0f ms (an ordinary end: %.0f ms)\n", took, ordinary);
  E2E_CHECK(PumpUntil([&] { return !hanging.Hanging(); }, kHangMs + 2000));
}

void ABusyProgramThreadDelaysNoKey(const std::vector<RECT>& monitors) {
  VantryProcess vantry;
  if (!E2E_CHECK(vantry.Start() && vantry.WaitUntilReady(15000))) return;
  PumpFor(500);
  MovableWindow window("typing", PlaceOn(monitors[0]));
  if (!E2E_CHECK(window.BringToForeground())) return;
  KeyUntilArrived(window, 'B');  // Wine's first key is slow whatever happens

  // Vantry's own thread does nothing for 2 s, as a slow dialog or file would.
  E2E_CHECK(::SuspendThread(vantry.mainThread()) != static_cast<DWORD>(-1));
  const LONGLONG suspended = PerformanceNow();
  Samples keys;
  int keysLost = 0;
  while (TicksToMilliseconds(PerformanceNow() - suspended) < 2000) {
    const double ms = KeyUntilArrived(window, 'B');
    if (ms >= 0) keys.values.push_back(ms);
    else ++keysLost;
    PumpFor(50);
  }
  // A window chord pressed meanwhile goes from the hook's thread straight to
  // its window's job: done while the program's thread is still stopped.
  PressChord(kToMonitor[2]);
  E2E_CHECK_THAT(PumpUntil([&] { return SameRect(window.NormalRect(), PlaceOn(monitors[2])); }, 3000),
                 "a window chord waited for Vantry's stopped thread");
  ::ResumeThread(vantry.mainThread());
  // Each key arrived while the thread was still stopped.
  E2E_CHECK_THAT(!keys.values.empty() && keysLost == 0, "keys while Vantry's thread is stopped: %zu arrived, %d not",
                 keys.values.size(), keysLost);
  std::printf("typed keys while Vantry's thread is stopped for 2 s: n=%zu median %.2f ms max %.2f ms\n",
              keys.values.size(), keys.Median(), keys.Max());
  E2E_CHECK(PumpUntil([&] { return SameRect(window.NormalRect(), PlaceOn(monitors[2])); }, 3000));
  E2E_CHECK(vantry.Exit(5000));
}

void ADroppedHookComesBack(const std::vector<RECT>& monitors, const std::string& testLibraryPath) {
  // The library users run has no test switch: the test build takes its place
  // in this test's own copy of the program folder, for this part only.
  std::string testLibrary;
  if (!E2E_CHECK(ReadWholeFile(testLibraryPath, &testLibrary))) return;
  const ReplacedFile library(ProgramFolder() + "Keyhold.dll", testLibrary);
  if (!E2E_CHECK(library.written())) return;
  ::SetEnvironmentVariableA("KEYHOLD_TEST_DROP_HOOK_MS", "1500");
  VantryProcess vantry;
  const bool started = vantry.Start();
  ::SetEnvironmentVariableA("KEYHOLD_TEST_DROP_HOOK_MS", nullptr);
  if (!E2E_CHECK(started && vantry.WaitUntilReady(15000))) return;
  MovableWindow window("dropped", PlaceOn(monitors[0]));
  if (!E2E_CHECK(window.BringToForeground())) return;
  PumpFor(2500);  // the hook is gone by now

  // The chord is no chord any more: its key reaches the window.
  const int before = window.KeyDowns(VK_F4);
  const LONGLONG firstMissed = PerformanceNow();
  PressChord(kToMonitor[1]);
  E2E_CHECK_THAT(PumpUntil([&] { return window.KeyDowns(VK_F4) > before; }, 2000), "the hook was not dropped");
  // Pressed again until it works: the watchdog has seen input the hook missed.
  bool moved = false;
  while (!moved && TicksToMilliseconds(PerformanceNow() - firstMissed) < kWatchdogBoundMs + 2000) {
    PressChord(kToMonitor[1]);
    moved = PumpUntil([&] { return SameRect(window.NormalRect(), PlaceOn(monitors[1])); }, 250);
  }
  const double back = TicksToMilliseconds(PerformanceNow() - firstMissed);
  E2E_CHECK_THAT(moved && back < kWatchdogBoundMs, "the hook came back after %.0f ms (moved %d)", back, moved);
  std::printf("dropped hook back after %.0f ms (watchdog period 3000 ms)\n", back);
  E2E_CHECK(vantry.Exit(5000));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: resilience_e2e TEST_BUILD_OF_KEYHOLD_DLL\n");
    return 1;
  }
  if (FindVantryDialog() != nullptr) {
    std::fprintf(stderr, "a Vantry is already running\n");
    return 1;
  }
  const ReplacedFile keymap(ProgramFolder() + "keymap.dat", kKeymap);
  if (!E2E_CHECK(keymap.written())) return ExitCode("resilience_e2e");
  const std::vector<RECT> monitors = MonitorRects();
  if (!E2E_CHECK(monitors.size() >= 3)) return ExitCode("resilience_e2e");

  AHungWindowCostsOtherWindowsNothing(monitors);
  EndingWhileAWindowHangsIsClean(monitors);
  ABusyProgramThreadDelaysNoKey(monitors);
  ADroppedHookComesBack(monitors, argv[1]);
  return ExitCode("resilience_e2e");
}
