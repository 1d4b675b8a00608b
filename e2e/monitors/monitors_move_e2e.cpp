// The three window-moving commands on real windows under Wine: normal,
// maximized, minimized, tool and owned windows moved to every monitor of the
// three-monitor desktop, read back with GetWindowPlacement and GetWindowRect.
#include <cstdio>

#include "e2e/monitors/test_desktop.h"
#include "e2e/support/checks.h"
#include "e2e/support/message_pump.h"
#include "e2e/support/rects.h"
#include "e2e/support/test_window.h"
#include "monitors/monitor_enum.h"
#include "monitors/window_mover.h"
#include "platform/monitor_services_win32.h"
#include "platform/window_services_win32.h"

using vantry::CMonitorInfoArray;
using vantry::EnumerateMonitors;
using vantry::MoveAllWindowsToMonitor;
using vantry::MoveForegroundWindowToMonitor;
using vantry::MoveForegroundWindowToNeighbour;

using namespace e2e;
using namespace monitors_e2e;

namespace {

enum class Kind { kNormal, kMaximized, kMinimized, kTool, kOwned };

const char* KindName(Kind kind) {
  switch (kind) {
    case Kind::kNormal: return "normal";
    case Kind::kMaximized: return "maximized";
    case Kind::kMinimized: return "minimized";
    case Kind::kTool: return "tool";
    case Kind::kOwned: return "owned";
  }
  return "?";
}

constexpr DWORD kFramedStyle = WS_OVERLAPPEDWINDOW | WS_VISIBLE;

// A test window and, for an owned one, its owner (declared first, so it is
// destroyed after the window it owns).
struct Scene {
  UniqueWindow owner;
  UniqueWindow window;
};

// 400 x 300, 60 right of and 40 below the monitor's top-left corner.
RECT StartRectOn(const RECT& monitor) {
  return RECT{monitor.left + 60, monitor.top + 40, monitor.left + 460, monitor.top + 340};
}

Scene CreateScene(Kind kind, const RECT& rect) {
  Scene scene;
  switch (kind) {
    case Kind::kNormal:
    case Kind::kMaximized:
    case Kind::kMinimized:
      scene.window = CreateTestWindow(KindName(kind), rect, kFramedStyle, 0, nullptr);
      if (kind == Kind::kMaximized) ::ShowWindow(scene.window.get(), SW_SHOWMAXIMIZED);
      if (kind == Kind::kMinimized) ::ShowWindow(scene.window.get(), SW_SHOWMINIMIZED);
      break;
    case Kind::kTool:
      scene.window = CreateTestWindow("tool", rect, WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_VISIBLE,
                                      WS_EX_TOOLWINDOW, nullptr);
      break;
    case Kind::kOwned:
      scene.owner = CreateTestWindow("owner", RECT{500, 400, 700, 550}, kFramedStyle, 0, nullptr);
      scene.window = CreateTestWindow("owned", rect, kFramedStyle, 0, scene.owner.get());
      break;
  }
  PumpPendingMessages();
  return scene;
}

// Maximized by the system over `monitor`: the window covers the monitor's
// work area, its frame standing a few pixels beyond each edge as Windows and
// Wine maximize it (never sized to the monitor by the program).
bool MaximizedOver(HWND hwnd, const RECT& windowRect, const RECT& monitor) {
  MONITORINFO info{};
  info.cbSize = sizeof info;
  const HMONITOR found = ::MonitorFromWindow(hwnd, MONITOR_DEFAULTTONULL);
  if (found == nullptr || !::GetMonitorInfoW(found, &info) || !SameRect(info.rcMonitor, monitor)) return false;
  const RECT& work = info.rcWork;
  const LONG overhang[] = {work.left - windowRect.left, work.top - windowRect.top, windowRect.right - work.right,
                           windowRect.bottom - work.bottom};
  for (LONG side : overhang) {
    if (side < 0 || side > 16) return false;
  }
  return true;
}

// Where a moved window must end: restore rectangle `expected`, and its
// show state kept; a maximized one is maximized over `monitor`. Restoring a maximized
// or minimized window afterwards must bring it to `expected`.
void CheckEndsAt(HWND hwnd, Kind kind, const RECT& expected, const RECT& monitor, const char* what) {
  const WINDOWPLACEMENT placement = ReadPlacement(hwnd);
  const RECT windowRect = ReadWindowRect(hwnd);
  E2E_CHECK_THAT(SameRect(placement.rcNormalPosition, expected), "%s: restore rect %s, expected %s", what,
                 RectText(placement.rcNormalPosition).c_str(), RectText(expected).c_str());
  switch (kind) {
    case Kind::kMaximized:
      E2E_CHECK_THAT(::IsZoomed(hwnd) && placement.showCmd == SW_SHOWMAXIMIZED, "%s: still maximized (showCmd %u)",
                     what, placement.showCmd);
      E2E_CHECK_THAT(MaximizedOver(hwnd, windowRect, monitor), "%s: maximized over the monitor %s, window rect %s",
                     what, RectText(monitor).c_str(), RectText(windowRect).c_str());
      break;
    case Kind::kMinimized:
      E2E_CHECK_THAT(::IsIconic(hwnd) && placement.showCmd == SW_SHOWMINIMIZED, "%s: still minimized (showCmd %u)",
                     what, placement.showCmd);
      break;
    default:
      E2E_CHECK_THAT(!::IsZoomed(hwnd) && !::IsIconic(hwnd) && placement.showCmd == SW_SHOWNORMAL,
                     "%s: normal (showCmd %u)", what, placement.showCmd);
      E2E_CHECK_THAT(SameRect(windowRect, expected), "%s: window rect %s, expected %s", what,
                     RectText(windowRect).c_str(), RectText(expected).c_str());
      break;
  }
  if (kind == Kind::kMaximized || kind == Kind::kMinimized) {
    ::ShowWindow(hwnd, SW_RESTORE);
    PumpPendingMessages();
    const RECT restored = ReadWindowRect(hwnd);
    E2E_CHECK_THAT(SameRect(restored, expected), "%s: restored to %s, expected %s", what, RectText(restored).c_str(),
                   RectText(expected).c_str());
  }
}

bool CheckStartsAt(HWND hwnd, const RECT& rect, const char* what) {
  const RECT normal = ReadPlacement(hwnd).rcNormalPosition;
  return E2E_CHECK_THAT(SameRect(normal, rect), "%s: created at %s, restore rect %s", what, RectText(rect).c_str(),
                        RectText(normal).c_str());
}

// The scene's window exists, starts at `start` and is the foreground window.
bool ReadyInFront(HWND hwnd, const RECT& start, const char* what) {
  return E2E_CHECK_THAT(hwnd != nullptr, "%s: window created", what) && CheckStartsAt(hwnd, start, what) &&
         E2E_CHECK_THAT(BringToForeground(hwnd), "%s: in the foreground", what);
}

// MoveForegroundWindowToMonitor: every kind from every monitor to every monitor.
void TestForegroundToMonitor(vantry::IWindowServices& windows, const CMonitorInfoArray& monitors) {
  const Kind kinds[] = {Kind::kNormal, Kind::kMaximized, Kind::kMinimized, Kind::kTool, Kind::kOwned};
  for (Kind kind : kinds) {
    for (int source = 0; source < monitors.GetSize(); ++source) {
      for (int target = 0; target < monitors.GetSize(); ++target) {
        char what[96];
        std::snprintf(what, sizeof what, "to monitor: %s window %d -> %d", KindName(kind), source, target);
        const RECT start = StartRectOn(monitors[source].rcMonitor);
        Scene scene = CreateScene(kind, start);
        const HWND hwnd = scene.window.get();
        if (!ReadyInFront(hwnd, start, what)) continue;
        MoveForegroundWindowToMonitor(windows, monitors, target);
        PumpPendingMessages();
        const RECT expected = CarriedOver(start, monitors[source].rcMonitor, monitors[target].rcMonitor);
        CheckEndsAt(hwnd, kind, expected, monitors[target].rcMonitor, what);
        if (kind == Kind::kOwned) {
          const RECT ownerRect = ReadWindowRect(scene.owner.get());
          E2E_CHECK_THAT(SameRect(ownerRect, RECT{500, 400, 700, 550}), "%s: the owner stays, at %s", what,
                         RectText(ownerRect).c_str());
        }
      }
    }
  }
}

// MoveForegroundWindowToNeighbour: next and previous from every monitor, wrapping.
void TestForegroundToNeighbour(vantry::IWindowServices& windows, const CMonitorInfoArray& monitors) {
  const int count = monitors.GetSize();
  for (Kind kind : {Kind::kNormal, Kind::kMaximized}) {
    for (int source = 0; source < count; ++source) {
      for (bool previous : {false, true}) {
        char what[96];
        std::snprintf(what, sizeof what, "neighbour: %s window on %d, %s", KindName(kind), source,
                      previous ? "previous" : "next");
        const RECT start = StartRectOn(monitors[source].rcMonitor);
        Scene scene = CreateScene(kind, start);
        const HWND hwnd = scene.window.get();
        if (!ReadyInFront(hwnd, start, what)) continue;
        MoveForegroundWindowToNeighbour(windows, monitors, previous);
        PumpPendingMessages();
        const int target = previous ? (source + count - 1) % count : (source + 1) % count;
        const RECT expected = CarriedOver(start, monitors[source].rcMonitor, monitors[target].rcMonitor);
        CheckEndsAt(hwnd, kind, expected, monitors[target].rcMonitor, what);
      }
    }
  }
}

// MoveAllWindowsToMonitor: the ordinary windows go to the target with their
// state; tool, owned and hidden windows, and windows already there, stay.
void TestAllWindows(vantry::IWindowServices& windows, const CMonitorInfoArray& monitors) {
  for (int target = 0; target < monitors.GetSize(); ++target) {
    char what[96];
    const int count = monitors.GetSize();
    // One ordinary window of each state, on three different monitors.
    const int normalSource = (target + 1) % count;
    const int maximizedSource = (target + 2) % count;
    const int minimizedSource = target;  // already on the target: left alone
    const RECT normalStart = StartRectOn(monitors[normalSource].rcMonitor);
    const RECT maximizedStart = StartRectOn(monitors[maximizedSource].rcMonitor);
    const RECT minimizedStart = StartRectOn(monitors[minimizedSource].rcMonitor);
    const RECT stayStart = StartRectOn(monitors[(target + 1) % count].rcMonitor);

    Scene normal = CreateScene(Kind::kNormal, normalStart);
    Scene maximized = CreateScene(Kind::kMaximized, maximizedStart);
    Scene minimized = CreateScene(Kind::kMinimized, minimizedStart);
    Scene tool = CreateScene(Kind::kTool, stayStart);
    Scene owned = CreateScene(Kind::kOwned, stayStart);
    UniqueWindow hidden = CreateTestWindow("hidden", stayStart, WS_OVERLAPPEDWINDOW, 0, nullptr);
    PumpPendingMessages();
    const WINDOWPLACEMENT minimizedBefore = ReadPlacement(minimized.window.get());
    const RECT ownerBefore = ReadWindowRect(owned.owner.get());

    MoveAllWindowsToMonitor(windows, monitors, target);
    PumpPendingMessages();

    const RECT& monitor = monitors[target].rcMonitor;
    std::snprintf(what, sizeof what, "all to %d: normal window from %d", target, normalSource);
    CheckEndsAt(normal.window.get(), Kind::kNormal, CarriedOver(normalStart, monitors[normalSource].rcMonitor, monitor),
                monitor, what);
    std::snprintf(what, sizeof what, "all to %d: maximized window from %d", target, maximizedSource);
    CheckEndsAt(maximized.window.get(), Kind::kMaximized,
                CarriedOver(maximizedStart, monitors[maximizedSource].rcMonitor, monitor), monitor, what);

    const WINDOWPLACEMENT minimizedAfter = ReadPlacement(minimized.window.get());
    E2E_CHECK_THAT(::IsIconic(minimized.window.get()) &&
                       SameRect(minimizedAfter.rcNormalPosition, minimizedBefore.rcNormalPosition),
                   "all to %d: the minimized window already there is left alone (restore rect %s)", target,
                   RectText(minimizedAfter.rcNormalPosition).c_str());
    for (HWND stay : {tool.window.get(), owned.window.get(), hidden.get()}) {
      const RECT rect = ReadWindowRect(stay);
      E2E_CHECK_THAT(SameRect(rect, stayStart), "all to %d: a tool, owned or hidden window stays at %s, now %s", target,
                     RectText(stayStart).c_str(), RectText(rect).c_str());
    }
    E2E_CHECK_THAT(!::IsWindowVisible(hidden.get()), "all to %d: the hidden window stays hidden", target);
    // The owner is an ordinary window on monitor 0 and goes too, unless 0 is the target.
    const RECT ownerExpected = CarriedOver(ownerBefore, monitors[0].rcMonitor, monitor);
    const RECT ownerAfter = ReadWindowRect(owned.owner.get());
    E2E_CHECK_THAT(SameRect(ownerAfter, ownerExpected), "all to %d: owner at %s, expected %s", target,
                   RectText(ownerAfter).c_str(), RectText(ownerExpected).c_str());
  }
}

// A window too large for the target, far from the source's corner: without
// care its title bar would land outside every monitor. 1000 x 700 at offset
// (600, 400) of the 1280 x 1024 monitor, moved to the 800 x 600 one, must
// take the target's work area, the way a window there is reachable.
void TestLargeWindowStaysReachable(vantry::IWindowServices& windows, const CMonitorInfoArray& monitors) {
  const int target = MonitorNumberOf(monitors, kRightMonitor);
  MONITORINFO info{};
  info.cbSize = sizeof info;
  const HMONITOR targetMonitor = ::MonitorFromRect(&kRightMonitor, MONITOR_DEFAULTTONULL);
  if (!E2E_CHECK_THAT(targetMonitor != nullptr && ::GetMonitorInfoW(targetMonitor, &info),
                      "reachable: the work area of the 800 x 600 monitor")) {
    return;
  }
  const RECT workArea = info.rcWork;
  for (Kind kind : {Kind::kNormal, Kind::kMaximized}) {
    char what[96];
    std::snprintf(what, sizeof what, "reachable: %s 1000 x 700 window at (600, 400) to the 800 x 600 monitor",
                  KindName(kind));
    const RECT start{kLeftMonitor.left + 600, kLeftMonitor.top + 400, kLeftMonitor.left + 1600,
                     kLeftMonitor.top + 1100};
    Scene scene = CreateScene(kind, start);
    const HWND hwnd = scene.window.get();
    if (!ReadyInFront(hwnd, start, what)) continue;
    MoveForegroundWindowToMonitor(windows, monitors, target);
    PumpPendingMessages();
    CheckEndsAt(hwnd, kind, workArea, monitors[target].rcMonitor, what);
  }
  // The same window moved by the all-windows command.
  const RECT start{kLeftMonitor.left + 600, kLeftMonitor.top + 400, kLeftMonitor.left + 1600, kLeftMonitor.top + 1100};
  Scene scene = CreateScene(Kind::kNormal, start);
  MoveAllWindowsToMonitor(windows, monitors, target);
  PumpPendingMessages();
  CheckEndsAt(scene.window.get(), Kind::kNormal, workArea, monitors[target].rcMonitor,
              "reachable: the 1000 x 700 window moved with all windows");
}

}  // namespace

int main() {
  const UnmanagedWindowsUnderWine unmanaged;
  vantry::Win32MonitorServices monitorServices;
  vantry::Win32WindowServices windowServices;
  CMonitorInfoArray monitors;
  RECT screen{};
  EnumerateMonitors(monitorServices, &screen, &monitors);
  const bool layoutOk =
      E2E_CHECK_THAT(monitors.GetSize() == 3 && MonitorNumberOf(monitors, kPrimaryMonitor) >= 0 &&
                         MonitorNumberOf(monitors, kRightMonitor) >= 0 && MonitorNumberOf(monitors, kLeftMonitor) >= 0,
                     "the three-monitor desktop (%d monitors)", monitors.GetSize());
  if (layoutOk) {
    TestForegroundToMonitor(windowServices, monitors);
    TestForegroundToNeighbour(windowServices, monitors);
    TestAllWindows(windowServices, monitors);
    TestLargeWindowStaysReachable(windowServices, monitors);
  }
  PumpPendingMessages();
  return ExitCode("monitors_move_e2e");
}
