// What the user chose while a monitor was away stands when it comes back,
// and a monitor that flaps brings every window back: under Wine on the RandR
// desktop, with the real Vantry.exe resident and the right monitor (800 x 600)
// taken away and brought back by xrandr.
//
// - A window minimized while its monitor is away is still minimized when the
//   monitor returns, and the window the user works in stays in front, while
//   another window goes back as usual.
// - The monitor switched off and on three times, as fast as xrandr goes
//   (about two seconds on a quiet machine; Wine takes half a second to show
//   each change): every window ends back on it.
// - A window moved with Vantry's own hotkey while its monitor is away stays
//   where the hotkey put it.
//
// Wine leaves a window of a monitor that went away out of reach, where
// Windows piles it onto the remaining monitors: the test piles it itself, as
// the system would. Wine tells Vantry neither of the change nor of this
// program's moves: Vantry finds both at its checks (the monitors four times a
// second, the windows at most 16 s apart on a still desktop).
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "e2e/app/vantry_session.h"
#include "e2e/monitors/right_monitor.h"
#include "e2e/monitors/test_desktop.h"
#include "e2e/support/checks.h"
#include "e2e/support/keys.h"
#include "e2e/support/message_pump.h"
#include "e2e/support/monitor_rects.h"
#include "e2e/support/rects.h"
#include "e2e/support/test_window.h"

using namespace e2e;
using namespace monitors_e2e;

namespace {

constexpr DWORD kMonitorChangeMs = 20000;

constexpr DWORD kFramedStyle = WS_OVERLAPPEDWINDOW | WS_VISIBLE;

RECT NormalRectOf(HWND hwnd) {
  WINDOWPLACEMENT placement{};
  placement.length = sizeof placement;
  ::GetWindowPlacement(hwnd, &placement);
  return placement.rcNormalPosition;
}

bool OnTheRightMonitor(HWND hwnd) {
  const RECT rect = NormalRectOf(hwnd);
  return rect.left >= kRightMonitor.left && rect.right <= kRightMonitor.right;
}

// What Windows does to a window whose monitor went away: the same offset on
// the primary monitor, its state kept. Windows already on a monitor stay.
void PileOntoThePrimary(HWND hwnd) {
  if (!OnTheRightMonitor(hwnd)) return;
  const RECT piled = CarriedOver(NormalRectOf(hwnd), kRightMonitor, kPrimaryMonitor);
  const bool maximized = ::IsZoomed(hwnd) != FALSE;
  if (maximized) ::ShowWindow(hwnd, SW_SHOWNOACTIVATE);
  ::SetWindowPos(hwnd, nullptr, piled.left, piled.top, piled.right - piled.left, piled.bottom - piled.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
  if (maximized) ::ShowWindow(hwnd, SW_MAXIMIZE);
  PumpPendingMessages();
}

void AMinimizedWindowStaysMinimized_AndTheUsersWindowStaysInFront() {
  const RECT goesBackRect{1100, 100, 1500, 400};
  const RECT minimizedRect{1300, 200, 1700, 500};
  UniqueWindow goesBack = CreateTestWindow("choices goes back", goesBackRect, kFramedStyle, 0, nullptr);
  UniqueWindow minimized = CreateTestWindow("choices minimized", minimizedRect, kFramedStyle, 0, nullptr);
  UniqueWindow users = CreateTestWindow("choices the user's", RECT{100, 300, 500, 600}, kFramedStyle, 0, nullptr);
  PumpFor(kNoticeMs);
  if (!E2E_CHECK(TakeTheRightMonitorAway(kMonitorChangeMs))) return;
  PileOntoThePrimary(goesBack.get());
  PileOntoThePrimary(minimized.get());
  PumpFor(kNoticeMs);  // Vantry sees the pile as the pile
  ::ShowWindow(minimized.get(), SW_MINIMIZE);
  E2E_CHECK_THAT(BringToForeground(users.get(), 300), "the user's window in front");
  PumpFor(kNoticeMs);
  if (!E2E_CHECK(BringTheRightMonitorBack(kMonitorChangeMs))) return;
  const bool back = PumpUntil([&] { return ShownNormalAt(goesBack.get(), goesBackRect); }, kRestoreMs);
  E2E_CHECK_THAT(back, "the other window went back to %s, now at %s", RectText(goesBackRect).c_str(),
                 RectText(ReadWindowRect(goesBack.get())).c_str());
  PumpFor(2000);
  E2E_CHECK_THAT(::IsIconic(minimized.get()) != FALSE, "the window minimized while the monitor was away is still minimized");
  const HWND foreground = ::GetForegroundWindow();
  char title[128] = "";
  if (foreground != nullptr) ::GetWindowTextA(foreground, title, sizeof title);
  E2E_CHECK_THAT(foreground == users.get(), "the user's window is still in front (the foreground is \"%s\")", title);
}

void AFlappingMonitor_BringsEveryWindowBack() {
  const RECT normalRect{1100, 100, 1500, 400};
  const RECT maximizedRestore{1150, 150, 1550, 450};
  UniqueWindow normal = CreateTestWindow("flap normal", normalRect, kFramedStyle, 0, nullptr);
  UniqueWindow maximized = CreateTestWindow("flap maximized", maximizedRestore, kFramedStyle, 0, nullptr);
  ::ShowWindow(maximized.get(), SW_SHOWMAXIMIZED);
  PumpFor(kNoticeMs);
  // Each time the monitor is switched off the windows are piled, as the
  // system piles them, and it is switched on again a tenth of a second
  // later, without waiting for Wine to show each change (it takes about a
  // second for each).
  const DWORD start = ::GetTickCount();
  for (int flap = 0; flap < 3; ++flap) {
    if (!E2E_CHECK(RunXrandr(kWithoutRightLayout))) return;
    PileOntoThePrimary(normal.get());
    PileOntoThePrimary(maximized.get());
    PumpFor(100);
    if (!E2E_CHECK(RunXrandr(kThreeLayout))) return;
    PumpFor(100);
  }
  // How fast xrandr flaps depends on the machine's load: a slower flap may be
  // taken by Vantry before the next one, and the windows must come back
  // either way. The time is printed, never asserted.
  const DWORD flapped = ::GetTickCount() - start;
  std::printf("three flaps in %lu ms\n", flapped);
  if (!E2E_CHECK(BringTheRightMonitorBack(kMonitorChangeMs))) return;
  auto maximizedBack = [&] { return MaximizedOverTheRightMonitor(maximized.get()); };
  const bool back = PumpUntil([&] { return ShownNormalAt(normal.get(), normalRect) && maximizedBack(); }, kRestoreMs);
  E2E_CHECK_THAT(ShownNormalAt(normal.get(), normalRect), "the normal window is back at %s, now at %s",
                 RectText(normalRect).c_str(), RectText(ReadWindowRect(normal.get())).c_str());
  E2E_CHECK_THAT(maximizedBack(), "the maximized window is back maximized on the right monitor, now %s at %s",
                 ::IsZoomed(maximized.get()) ? "maximized" : "not maximized",
                 RectText(ReadWindowRect(maximized.get())).c_str());
  if (back) std::printf("windows back %lu ms after the last flap\n", ::GetTickCount() - start - flapped);
  // Under Wine Vantry reads another process's maximized window's restore
  // rectangle as its window rectangle: only the state and the monitor count.
  std::printf("the maximized window's restore rectangle: %s (was %s)\n", RectText(NormalRectOf(maximized.get())).c_str(),
              RectText(maximizedRestore).c_str());
}

void AWindowMovedWithVantrysHotkey_StaysWhereTheHotkeyPutIt() {
  appe2e::MovableWindow moved("choices hotkey", RECT{1100, 100, 1500, 400}, WS_OVERLAPPEDWINDOW);
  PumpFor(kNoticeMs);
  if (!E2E_CHECK(TakeTheRightMonitorAway(kMonitorChangeMs))) return;
  PileOntoThePrimary(moved.hwnd());
  const RECT piled = ReadWindowRect(moved.hwnd());
  PumpFor(kNoticeMs);
  if (!E2E_CHECK(moved.BringToForeground())) return;
  // Shift+Win+→: to the next monitor.
  SendKeys({Down(VK_SHIFT), Down(VK_LWIN), Down(VK_RIGHT), Up(VK_RIGHT), Up(VK_LWIN), Up(VK_SHIFT)});
  const bool movedByHotkey = PumpUntil([&] { return !SameRect(ReadWindowRect(moved.hwnd()), piled); }, 5000);
  if (!E2E_CHECK_THAT(movedByHotkey, "Shift+Win+Right moved the piled window (still at %s)", RectText(piled).c_str())) {
    return;
  }
  const RECT putThere = ReadWindowRect(moved.hwnd());
  PumpFor(kNoticeMs);
  if (!E2E_CHECK(BringTheRightMonitorBack(kMonitorChangeMs))) return;
  PumpFor(kRestoreMs);
  E2E_CHECK_THAT(SameRect(ReadWindowRect(moved.hwnd()), putThere), "the window stays at %s, now at %s",
                 RectText(putThere).c_str(), RectText(ReadWindowRect(moved.hwnd())).c_str());
}

}  // namespace

int main() {
  const UnmanagedWindowsUnderWine unmanaged;
  if (!RightMonitorPresent() || MonitorRects().size() != 3) {
    E2E_CHECK_THAT(false, "the three-monitor RandR desktop (%zu monitors)", MonitorRects().size());
    return ExitCode("window_layout_choices_e2e");
  }
  appe2e::VantryProcess vantry;
  if (E2E_CHECK(vantry.Start()) && E2E_CHECK(vantry.WaitUntilReady(20000))) {
    AMinimizedWindowStaysMinimized_AndTheUsersWindowStaysInFront();
    AFlappingMonitor_BringsEveryWindowBack();
    AWindowMovedWithVantrysHotkey_StaysWhereTheHotkeyPutIt();
    E2E_CHECK(vantry.Exit(10000));
  }
  if (!RightMonitorPresent()) BringTheRightMonitorBack(kMonitorChangeMs);
  return ExitCode("window_layout_choices_e2e");
}
