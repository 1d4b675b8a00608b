// Windows come back when their monitors come back, under Wine on the RandR
// desktop, with the real Vantry.exe resident. A normal and a maximized window
// of this program stand on the 800 x 600 monitor at the right; that monitor
// goes away, the windows end up on the remaining monitors (moved there as
// Windows moves them, where Wine leaves them out of reach), and the monitor
// comes back: the windows must be back at their rectangles on it, the
// maximized one maximized. Twice: the monitor taken away and brought back by
// Vantry's own display switch (Vantry.exe /apply of two saved
// configurations), and by xrandr alone, a change from outside Vantry.
//
// Vantry records the layout once windows have been still for a moment, and
// under Wine finds moved windows and xrandr's changes at a check of its own;
// the test waits for that after the windows were placed and after they were
// piled (nothing in Vantry shows the record).
#include <windows.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "displayconfig/monitor_config.h"
#include "e2e/app/vantry_session.h"
#include "e2e/monitors/right_monitor.h"
#include "e2e/monitors/test_desktop.h"
#include "e2e/support/beside_files.h"
#include "e2e/support/checks.h"
#include "e2e/support/message_pump.h"
#include "e2e/support/monitor_rects.h"
#include "e2e/support/rects.h"
#include "e2e/support/scratch_folder.h"
#include "e2e/support/test_window.h"
#include "monitors/monitor_enum.h"
#include "platform/monitor_services_win32.h"
#include "platform/win_handle.h"

using vantry::CMonitorInfoArray;
using vantry::EnumerateMonitors;

using namespace e2e;
using namespace monitors_e2e;

namespace {

using vantry::CMonitorConfig;

// A display change under Wine waits for the X server, several seconds a monitor.
constexpr DWORD kDisplayChangeMs = 120000;

const char kFullName[] = "all";
const char kWithoutRightName[] = "without-right";

constexpr DWORD kFramedStyle = WS_OVERLAPPEDWINDOW | WS_VISIBLE;
const RECT kNormalRect{1100, 100, 1500, 400};     // 76, 100 into the right monitor
const RECT kMaximizedRestore{1150, 150, 1550, 450};

// A folder of its own inside the test's folder, with the MonitorInfo.dat of
// the two configurations; removed again at the end.
class ConfigFolder {
 public:
  const std::string& path() const { return folder_.path(); }

  // "all": the layout now; "without-right": the same without the 800 x 600 monitor.
  bool Write() const {
    vantry::Win32MonitorServices services;
    CMonitorInfoArray live;
    RECT screen{};
    EnumerateMonitors(services, &screen, &live);
    CMonitorInfoArray full = live;
    full.SetName(kFullName);
    CMonitorInfoArray withoutRight;
    withoutRight.SetName(kWithoutRightName);
    for (int i = 0; i < live.GetSize(); ++i) {
      if (!SameRect(live[i].rcMonitor, kRightMonitor)) withoutRight.Add(live[i]);
    }
    if (withoutRight.GetSize() != live.GetSize() - 1) return false;
    CMonitorConfig config;
    config.Add(full);
    config.Add(withoutRight);
    return config.Save(folder_.File("MonitorInfo.dat").c_str());
  }

 private:
  ScratchFolder folder_{CurrentFolder(), "layout-"};
};

// Vantry.exe /apply NAME from the config folder, its output kept from the
// screen (a copy without a console would show it in a message box).
bool ApplyWithVantry(const ConfigFolder& folder, const char* name) {
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  HANDLE nulOut = ::CreateFileA("NUL", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit, OPEN_EXISTING, 0,
                                nullptr);
  vantry::UniqueHandle sink(nulOut == INVALID_HANDLE_VALUE ? nullptr : nulOut);
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdOutput = sink.get();
  startup.hStdError = sink.get();
  std::string commandLine = "\"" + ProgramFolder() + "Vantry.exe\" /apply \"" + name + "\"";
  PROCESS_INFORMATION process{};
  if (!::CreateProcessA(nullptr, &commandLine[0], nullptr, nullptr, TRUE, 0, nullptr, folder.path().c_str(), &startup,
                        &process)) {
    return false;
  }
  vantry::UniqueHandle thread(process.hThread), handle(process.hProcess);
  const bool ended = PumpUntil([&] { return ::WaitForSingleObject(handle.get(), 0) == WAIT_OBJECT_0; },
                               kDisplayChangeMs);
  DWORD exitCode = 1;
  ::GetExitCodeProcess(handle.get(), &exitCode);
  if (!ended) ::TerminateProcess(handle.get(), 99);
  return E2E_CHECK_THAT(ended && exitCode == 0, "Vantry.exe /apply \"%s\" ended with %lu", name, exitCode);
}

bool MonitorsAre(std::size_t count) { return MonitorRects().size() == count; }

bool OnSomeMonitor(HWND hwnd) { return ::MonitorFromWindow(hwnd, MONITOR_DEFAULTTONULL) != nullptr; }

// What Windows does to a window whose monitor went away, where Wine leaves
// it out of reach: the same offset on the primary monitor, state kept.
void PileOntoThePrimary(HWND hwnd, const RECT& normalRect) {
  if (OnSomeMonitor(hwnd) && ReadWindowRect(hwnd).right <= kRightMonitor.left) return;
  const RECT piled = CarriedOver(normalRect, kRightMonitor, kPrimaryMonitor);
  const bool maximized = ::IsZoomed(hwnd) != FALSE;
  if (maximized) ::ShowWindow(hwnd, SW_SHOWNORMAL);
  ::MoveWindow(hwnd, piled.left, piled.top, piled.right - piled.left, piled.bottom - piled.top, TRUE);
  if (maximized) ::ShowWindow(hwnd, SW_SHOWMAXIMIZED);
  PumpPendingMessages();
}

bool NormalBack(HWND hwnd) { return ShownNormalAt(hwnd, kNormalRect); }
bool MaximizedBack(HWND hwnd) { return MaximizedOverTheRightMonitor(hwnd); }

// One round: windows on the right monitor, the monitor away (`takeAway`),
// the windows piled, the monitor back (`bringBack`), the windows back.
void Round(const char* how, const std::function<bool()>& takeAway, const std::function<bool()>& bringBack) {
  UniqueWindow normal = CreateTestWindow("layout normal", kNormalRect, kFramedStyle, 0, nullptr);
  UniqueWindow maximized = CreateTestWindow("layout maximized", kMaximizedRestore, kFramedStyle, 0, nullptr);
  ::ShowWindow(maximized.get(), SW_SHOWMAXIMIZED);
  PumpFor(kNoticeMs);
  if (!E2E_CHECK_THAT(NormalBack(normal.get()) && MaximizedBack(maximized.get()),
                      "%s: the windows start on the right monitor (normal at %s, maximized window at %s)", how,
                      RectText(ReadWindowRect(normal.get())).c_str(),
                      RectText(ReadWindowRect(maximized.get())).c_str())) {
    return;
  }

  if (!takeAway()) return;
  if (!E2E_CHECK_THAT(WaitUntilRightMonitorGone(kDisplayChangeMs),
                      "%s: the right monitor went away", how)) {
    return;
  }
  PileOntoThePrimary(normal.get(), kNormalRect);
  PileOntoThePrimary(maximized.get(), kMaximizedRestore);
  std::printf("%s: piled at %s and %s\n", how, RectText(ReadWindowRect(normal.get())).c_str(),
              RectText(ReadWindowRect(maximized.get())).c_str());
  PumpFor(kNoticeMs);

  if (!bringBack()) return;
  if (!E2E_CHECK_THAT(WaitUntilRightMonitorBack(kDisplayChangeMs),
                      "%s: the right monitor came back", how)) {
    return;
  }
  const DWORD start = ::GetTickCount();
  const bool back =
      PumpUntil([&] { return NormalBack(normal.get()) && MaximizedBack(maximized.get()); }, kRestoreMs);
  E2E_CHECK_THAT(NormalBack(normal.get()), "%s: the normal window is back at %s, now at %s", how,
                 RectText(kNormalRect).c_str(), RectText(ReadWindowRect(normal.get())).c_str());
  E2E_CHECK_THAT(MaximizedBack(maximized.get()), "%s: the maximized window is back maximized over %s, now %s at %s",
                 how, RectText(kRightMonitor).c_str(), ::IsZoomed(maximized.get()) ? "maximized" : "not maximized",
                 RectText(ReadWindowRect(maximized.get())).c_str());
  if (back) std::printf("%s: windows back %lu ms after the monitor\n", how, ::GetTickCount() - start);
}

// The tray menu's ウィンドウの位置を復元する (WM_COMMAND 32778) turns the
// restoring off and on again, kept in Vantry.ini beside Vantry.exe (here the
// test's own copy of the program folder); the file is removed afterwards.
void TheMenuItemKeepsTheSwitchInVantryIni(HWND dialog) {
  const std::string ini = ProgramFolder() + "Vantry.ini";
  auto kept = [&ini] {
    return static_cast<int>(::GetPrivateProfileIntA("Vantry", "RestoreWindowPositions", -1, ini.c_str()));
  };
  E2E_CHECK_THAT(kept() == -1, "no Vantry.ini before the item is chosen");
  ::PostMessageA(dialog, WM_COMMAND, 32778, 0);
  E2E_CHECK_THAT(PumpUntil([&] { return kept() == 0; }, 5000), "switched off: RestoreWindowPositions=%d", kept());
  ::PostMessageA(dialog, WM_COMMAND, 32778, 0);
  E2E_CHECK_THAT(PumpUntil([&] { return kept() == 1; }, 5000), "switched on again: RestoreWindowPositions=%d", kept());
  ::DeleteFileA(ini.c_str());
}

}  // namespace

int main() {
  const UnmanagedWindowsUnderWine unmanaged;
  if (!RightMonitorPresent() || !MonitorsAre(3)) {
    E2E_CHECK_THAT(false, "the three-monitor RandR desktop (%zu monitors)", MonitorRects().size());
    return ExitCode("window_layout_e2e");
  }
  ConfigFolder folder;
  appe2e::VantryProcess vantry;
  if (E2E_CHECK_THAT(folder.Write(), "MonitorInfo.dat with \"all\" and \"without-right\"") &&
      E2E_CHECK(vantry.Start(folder.path())) && E2E_CHECK(vantry.WaitUntilReady(20000))) {
    Round(
        "Vantry's own switch", [&] { return ApplyWithVantry(folder, kWithoutRightName); },
        [&] { return ApplyWithVantry(folder, kFullName); });
    Round(
        "xrandr", [] { return E2E_CHECK(RunXrandr(kWithoutRightLayout)); },
        [] { return E2E_CHECK(RunXrandr(kThreeLayout)); });
    TheMenuItemKeepsTheSwitchInVantryIni(vantry.dialog());
    E2E_CHECK(vantry.Exit(10000));
  }
  // The desktop as it was, whatever happened above.
  if (!RightMonitorPresent()) BringTheRightMonitorBack(kDisplayChangeMs);
  return ExitCode("window_layout_e2e");
}
