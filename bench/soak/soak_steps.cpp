/*
 * The steps of a soak run against a running resident: chords pressed and checked, display switches
 * and the window's return, the dialogs opened and closed, keep questions, tray restarts and the
 * hook dropped. Each step counts into a Tally, which gathers failures (one line each on stderr)
 * and lists of times. The display switches may run on a thread of their own with a separate Tally
 * that Merge joins afterwards. ChordRound owns two test windows and a fixed cycle of steps: Run
 * presses them in order, makes the same cycle itself after each full one, and launches the
 * recorder every hundredth chord. Refocus resets the windows and the cycle, and follows every
 * failed step.
 */
#include "bench/soak/soak_steps.h"

#include <commctrl.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>

#include "app/window_layout_timing.h"
#include "displayconfig/monitor_config.h"
#include "e2e/displayconfig/xrandr_layout.h"
#include "e2e/monitors/test_desktop.h"
#include "e2e/support/beside_files.h"
#include "e2e/support/message_pump.h"
#include "e2e/support/monitor_rects.h"
#include "e2e/support/performance_clock.h"
#include "e2e/support/rects.h"
#include "e2e/support/remote_list_view.h"
#include "e2e/support/test_window.h"
#include "monitors/monitor_enum.h"
#include "platform/monitor_services_win32.h"
#include "platform/win_handle.h"

using vantry::CMonitorInfoArray;
using vantry::EnumerateMonitors;

using namespace appe2e;
using namespace e2e;
using monitors_e2e::kPrimaryMonitor;
using monitors_e2e::kRightMonitor;
using vantry::CMonitorConfig;

namespace soak {

namespace {

// Posted to the main dialog by OpenScreenSettings, with 1 and WM_LBUTTONUP, to open 画面設定.
constexpr UINT kTrayMessage = 32770;
// Control and command ids in Vantry's dialogs, found with GetDlgItem or posted as WM_COMMAND; a
// mismatch shows up as a dialog step failing, not as a crash.
constexpr int kConfigList = 1017;
constexpr int kAddConfig = 1019;
constexpr int kNameEdit = 1020;
constexpr int kApplyConfig = 1021;
constexpr int kRenameConfig = 1024;
constexpr int kKeepDisplay = 1027;
constexpr int kKeyList = 2004;
constexpr int kAddUpdateKey = 2010;
constexpr int kDeleteKeyRow = 2011;
constexpr UINT kMenuKeySettings = 32773;
constexpr UINT kSysAbout = 0x0010;
constexpr wchar_t kScreenSettingsCaption[] = L"\x753B\x9762\x8A2D\x5B9A";  // 画面設定
constexpr wchar_t kNameCaption[] = L"\x8A2D\x5B9A\x540D";                 // 設定名
constexpr wchar_t kAboutCaption[] = L"\x30D0\x30FC\x30B8\x30E7\x30F3\x60C5\x5831 Vantry";
// Two captions because the caption counts the monitors, which are three or two while a switch has
// the right monitor away.
constexpr const wchar_t* kKeyDialogCaptions[] = {L"\x00D7" L"3 Vantry", L"\x00D7" L"2 Vantry"};  // ×3 Vantry
constexpr wchar_t kKeepCaption[] = L"\x8868\x793A\x8A2D\x5B9A\x306E\x78BA\x8A8D";  // 表示設定の確認
// The rows of 画面設定 from the config folder: the live row, then these.
constexpr int kFullRow = 1;
// Rows 1 and 2 come in the order ConfigFolder::Write adds the configurations: the full one first,
// then the one without the right monitor.
constexpr int kWithoutRightRow = 2;

// The two saved configurations' names, also passed to Vantry.exe /apply; kWithoutRightLayout is
// the xrandr argument whose result SwitchAndReturn checks as the right monitor gone.
constexpr char kFullName[] = "all";
constexpr char kWithoutRightName[] = "without-right";
constexpr char kWithoutRightLayout[] = "--output DUMMY1 --off";
// The program the launch chord starts and the file Launch reads back; a launch counts only once
// that file holds kLaunchParameters.
constexpr char kRecorder[] = "app_e2e_recorder.exe";
constexpr char kRecordFile[] = "app_e2e_args.txt";
constexpr char kLaunchParameters[] = "soak,x";

// Vantry takes a change of monitors that nothing told it of at its next
// check of the monitors, once the change has been quiet for a moment and
// the windows have kept still (the pile puts it off by one settling): after
// this long it has, whichever way the change came.
constexpr DWORD kTakenMs =
    vantry::WindowLayoutTiming::kMonitorCheckMs + 2 * vantry::WindowLayoutTiming::kDisplaySettleMs + 250;
// How long the resident may still be taking the last change when asked to record.
constexpr DWORD kRecordWaitMs =
    vantry::WindowLayoutTiming::kDisplaySettleMs + vantry::WindowLayoutTiming::kLongestSettleMs + 1000;
// kDisplayChangeMs bounds each monitor change and the keep question's countdown, kReturnMs the
// window's return after a switch, kChordMs each chord and each step made directly.
constexpr DWORD kDisplayChangeMs = 120000;
constexpr DWORD kReturnMs = 15000;
constexpr DWORD kChordMs = 5000;
// Past this many failures the chords stop: something is broken, not slow.
constexpr int kGiveUpAfter = 20;

// Each chord pairs a key with the flag that the matching SoakKeymap line sets in its second field:
// F1 to F4 serve twice, once without it and once with it.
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

double MsSince(LONGLONG since) { return TicksToMilliseconds(PerformanceNow() - since); }

// Posted, not sent, so the caller goes on at once and must pump messages to see the click's
// result.
void Click(HWND dialog, int id) {
  ::PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(dialog, id)));
}

// A visible dialog-class window of Vantry's with that caption (and, when
// `childId` is not 0, that control).
HWND FindVisibleDialog(const wchar_t* caption, int childId = 0) {
  // FindWindowExW continues after the last match, so every top-level dialog-class window with that
  // caption is tried and a hidden one is passed over.
  for (HWND hwnd = nullptr; (hwnd = ::FindWindowExW(nullptr, hwnd, L"#32770", caption)) != nullptr;) {
    if (::IsWindowVisible(hwnd) && (childId == 0 || ::GetDlgItem(hwnd, childId) != nullptr)) return hwnd;
  }
  return nullptr;
}

// Under a load of 8 on two cores a dialog took more than 5 s to open.
constexpr DWORD kDialogOpenMs = 15000;

// Returns nullptr when no such dialog appeared within timeoutMs.
HWND WaitForDialog(const wchar_t* caption, int childId = 0, DWORD timeoutMs = kDialogOpenMs) {
  HWND found = nullptr;
  PumpUntil([&] { return (found = FindVisibleDialog(caption, childId)) != nullptr; }, timeoutMs);
  return found;
}

// Closing a dialog under Wine without a window manager takes about 2 s; the
// key dialog suspends the hook until it is destroyed, not just hidden.
bool WaitGone(HWND hwnd) { return PumpUntil([&] { return !::IsWindow(hwnd); }, 8000); }

bool MonitorsAre(std::size_t count) { return MonitorRects().size() == count; }

// The right monitor counts only at exactly kRightMonitor's rectangle.
bool RightMonitorPresent() {
  for (const RECT& rect : MonitorRects()) {
    if (SameRect(rect, kRightMonitor)) return true;
  }
  return false;
}

// A 400 by 300 rectangle 100 right and 50 down from monitor i's corner, moved by `shift` on both
// axes. For example, a monitor at (0, 0) with shift 20 gives {120, 70, 520, 370}. `i` must be
// below monitors.size().
RECT On(const std::vector<RECT>& monitors, int i, LONG shift = 0) {
  const RECT& m = monitors[static_cast<std::size_t>(i)];
  return RECT{m.left + 100 + shift, m.top + 50 + shift, m.left + 500 + shift, m.top + 350 + shift};
}

}  // namespace

// ---- the tally ----

void Tally::Fail(const char* format, ...) {
  // Counted before anything is printed; the message gets the "soak: " prefix and a newline.
  ++failures;
  std::va_list args;
  va_start(args, format);
  std::fprintf(stderr, "soak: ");
  std::vfprintf(stderr, format, args);
  std::fprintf(stderr, "\n");
  va_end(args);
}

namespace {

void PrintTimes(const char* what, const std::vector<double>& ms) {
  if (ms.empty()) {
    std::printf("%-40s none\n", what);
    return;
  }
  // The median is the upper middle of an even count: for 4 times, sorted[2] is the third smallest.
  std::vector<double> sorted = ms;
  std::sort(sorted.begin(), sorted.end());
  std::printf("%-40s n=%zu median %.0f ms, slowest %.0f ms\n", what, sorted.size(), sorted[sorted.size() / 2],
              sorted.back());
}

}  // namespace

// Only the three display-switch lists and the failure count are joined. Those are all that
// SwitchAndReturn fills, so a switching thread's tally loses nothing.
void Tally::Merge(const Tally& other) {
  for (auto [into, from] : {std::make_pair(&applyMs, &other.applyMs), std::make_pair(&xrandrMs, &other.xrandrMs),
                            std::make_pair(&returnMs, &other.returnMs)}) {
    into->insert(into->end(), from->begin(), from->end());
  }
  failures += other.failures;
}

void Tally::PrintSummary() const {
  std::printf("launches (each one recorded its command line): %d\n", launches);
  std::printf("test window brought back to the foreground before a cycle: %d times\n", refocused);
  std::printf("rounds made without Vantry that did not come out: %d\n", directMissed);
  PrintTimes("switches through Vantry.exe /apply", applyMs);
  PrintTimes("switches through xrandr", xrandrMs);
  PrintTimes("windows back after the monitor", returnMs);
  PrintTimes("About opened and closed", aboutMs);
  PrintTimes("screen settings: add, rename, Cancel", screenSettingsMs);
  PrintTimes("key dialog: a row added, deleted, OK", keyDialogMs);
  PrintTimes("keep question answered (twice a cycle)", keptMs);
  PrintTimes("keep question left to count down", unansweredMs);
  std::printf("%-40s %d\n", "TaskbarCreated, Vantry answering after", trayRemade);
  PrintTimes("hook dropped, back after (first miss)", hookBackMs);
  std::printf("failures: %d\n", failures);
}

// ---- the desktop and the files ----

std::string SoakKeymap() {
  // One line per chord: the key, the flag that marks the second set of chords, three zero fields,
  // then the command. The last line's command is the recorder's full path with kLaunchParameters,
  // which is what the launch chord starts. Lines end with CR LF.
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
         "F4,1,0,0,0," + ProgramFolder() + kRecorder + "," + kLaunchParameters + "\r\n";
}

bool ThreeMonitorDesktop() { return MonitorsAre(3) && RightMonitorPresent(); }

// Does nothing when the desktop is already whole. Otherwise it sets the three-monitor layout
// through xrandr and waits up to kDisplayChangeMs, without reporting whether the layout came.
void RestoreThreeMonitors() {
  if (ThreeMonitorDesktop()) return;
  displayconfig_e2e::RunXrandr(displayconfig_e2e::kThreeLayout);
  PumpUntil(ThreeMonitorDesktop, kDisplayChangeMs);
}

// A folder under the current directory, named after this process's id, with a trailing backslash
// so that file names can be appended directly.
ConfigFolder::ConfigFolder() {
  char current[MAX_PATH] = "";
  ::GetCurrentDirectoryA(sizeof current, current);
  path_ = std::string(current) + "\\soak-" + std::to_string(::GetCurrentProcessId()) + "\\";
  ::CreateDirectoryA(path_.c_str(), nullptr);
}

// RemoveDirectoryA removes only an empty folder, so this relies on MonitorInfo.dat being the only
// file left in it.
ConfigFolder::~ConfigFolder() {
  ::DeleteFileA((path_ + "MonitorInfo.dat").c_str());
  ::RemoveDirectoryA(path_.c_str());
}

// Builds two configurations from the monitors as they are now: "all" with every monitor, and
// "without-right" with every monitor except the one at kRightMonitor. Returns false before saving
// unless exactly one monitor matched kRightMonitor, as happens on a desktop where the right
// monitor is missing.
bool ConfigFolder::Write() const {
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
  return config.Save((path_ + "MonitorInfo.dat").c_str());
}

// ---- chords ----

struct ChordRound::Step {
  const char* name;
  KeyChord chord;
  // Polled by PumpUntil after the chord or the direct change; true once the window is where the
  // step puts it.
  std::function<bool()> done;
  // The same change made by this program itself, without Vantry.
  std::function<void()> direct;
};

namespace {

// SWP_NOACTIVATE moves the window without activating it, so the direct round leaves the foreground
// as it was.
void MoveWindowTo(HWND hwnd, const RECT& rect) {
  ::SetWindowPos(hwnd, nullptr, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

// monitors_ is read here and again at every Refocus. The steps' closures read it through `this`,
// so after a display switch they use the current list.
ChordRound::ChordRound() : monitors_(MonitorRects()) {
  window_ = std::make_unique<MovableWindow>("soak", On(monitors_, 0));
  other_ = std::make_unique<MovableWindow>("soak other", On(monitors_, 0, 20));
  MovableWindow& w = *window_;
  MovableWindow& o = *other_;
  const HWND hwnd = w.hwnd();
  // Each helper returns a closure for monitor i. `w` and `o` are captured by reference; they refer
  // to the objects owned by window_ and other_, which live as long as this ChordRound.
  auto at = [this, &w](int i) { return [this, &w, i] { return SameRect(w.NormalRect(), On(monitors_, i)); }; };
  // The other window sits 20 px right of and below the first on the same monitor, so the
  // two-window steps check both places.
  auto bothAt = [this, &w, &o](int i) {
    return [this, &w, &o, i] {
      return SameRect(w.NormalRect(), On(monitors_, i)) && SameRect(o.NormalRect(), On(monitors_, i, 20));
    };
  };
  auto moveTo = [this, hwnd](int i) { return [this, hwnd, i] { MoveWindowTo(hwnd, On(monitors_, i)); }; };
  auto bothTo = [this, hwnd, &o](int i) {
    return [this, hwnd, &o, i] {
      MoveWindowTo(hwnd, On(monitors_, i));
      MoveWindowTo(o.hwnd(), On(monitors_, i, 20));
    };
  };
  auto show = [hwnd](int command) { return [hwnd, command] { ::ShowWindow(hwnd, command); }; };
  // Normal means neither minimized nor maximized, which both the restore steps and the toggles
  // back to normal expect.
  auto normal = [hwnd] { return !::IsIconic(hwnd) && !::IsZoomed(hwnd); };
  auto iconic = [hwnd] { return ::IsIconic(hwnd) != FALSE; };
  auto zoomed = [hwnd] { return ::IsZoomed(hwnd) != FALSE; };
  // From the first window normal on monitor 0 and the other on monitor 0,
  // back to the same.
  steps_ = {
      {"next", kNext, at(1), moveTo(1)},
      {"next", kNext, at(2), moveTo(2)},
      {"previous", kPrev, at(1), moveTo(1)},
      {"to monitor 0", kToMonitor[0], at(0), moveTo(0)},
      {"to monitor 2", kToMonitor[2], at(2), moveTo(2)},
      {"to monitor 1", kToMonitor[1], at(1), moveTo(1)},
      {"all to monitor 2", kAllToMonitor2, bothAt(2), bothTo(2)},
      {"to monitor 0", kToMonitor[0], at(0), moveTo(0)},
      {"maximize", kMaximize, zoomed, show(SW_MAXIMIZE)},
      {"maximize/normal", kMaximizeToggle, normal, show(SW_RESTORE)},
      {"minimize", kIconic, iconic, show(SW_MINIMIZE)},
      {"normal", kNormal, normal, show(SW_RESTORE)},
      {"minimize/normal", kMinimizeToggle, iconic, show(SW_MINIMIZE)},
      {"minimize/normal", kMinimizeToggle, normal, show(SW_RESTORE)},
      {"all to monitor 0", kAllToMonitor0, bothAt(0), bothTo(0)},
  };
  // The cycle ends where it begins, with both windows normal on monitor 0; the other window waits
  // on monitor 2 from "all to monitor 2" until "all to monitor 0". Refocus here puts the windows
  // in that starting place before the first chord.
  Refocus();
}

ChordRound::~ChordRound() = default;

// Re-reads the monitors and places both windows normal on monitor 0, the first one last and in the
// foreground. It then restarts the cycle at step 0; without this, a cycle broken off halfway would
// leave the next step expecting a place the window is not in.
void ChordRound::Refocus() {
  monitors_ = MonitorRects();
  other_->Place(On(monitors_, 0, 20), SW_SHOWNORMAL);
  window_->Place(On(monitors_, 0), SW_SHOWNORMAL);
  window_->BringToForeground();
  next_ = 0;
}

// Times from just before the keys until `done` first holds, pumping meanwhile. A chord counts
// whether or not it was answered, but only answered chords get a time, so chordTimes can hold
// fewer entries than tally->chords.
bool ChordRound::Press(std::size_t stepIndex, Tally* tally) {
  const Step& step = steps_[stepIndex];
  const LONGLONG pressed = PerformanceNow();
  PressChord(step.chord);
  const bool done = PumpUntil(step.done, kChordMs);
  ++tally->chords;
  if (!done) {
    // The failure line names the foreground window's title and notes whether the test window
    // itself saw a key-down of the chord's key.
    char foreground[128] = "";
    ::GetWindowTextA(::GetForegroundWindow(), foreground, sizeof foreground);
    tally->Fail("chord %d (%s) not answered within %lu ms; window at %s, the foreground window \"%s\"%s",
                tally->chords, step.name, kChordMs, RectText(window_->NormalRect()).c_str(), foreground,
                window_->KeyDowns(step.chord.virtKey) > 0 ? "; the window got the key" : "");
    return false;
  }
  tally->chordTimes.Add(static_cast<int>(stepIndex), MsSince(pressed));
  return true;
}

// The record is deleted first so that only this press's program can fill it. The chord has 10 s
// rather than kChordMs, and its time goes under kind steps_.size(), the "launch" kind past the
// round's kinds.
bool ChordRound::Launch(Tally* tally) {
  const std::string record = ProgramFolder() + kRecordFile;
  ::DeleteFileA(record.c_str());
  const LONGLONG pressed = PerformanceNow();
  PressChord(kLaunch);
  std::string line;
  const bool recorded =
      PumpUntil([&] { return ReadWholeFile(record, &line) && line.find(kLaunchParameters) != std::string::npos; },
                10000);
  ++tally->chords;
  if (!recorded) {
    tally->Fail("chord %d (launch) started no program", tally->chords);
    return false;
  }
  tally->chordTimes.Add(static_cast<int>(steps_.size()), MsSince(pressed));
  ++tally->launches;
  return true;
}

bool ChordRound::Run(int until, Tally* tally) {
  // The kind names are filled once per ChordTimes: the steps numbered from 1, then "launch" at
  // index steps_.size(), which roundKinds keeps out of the round's sum.
  for (ChordTimes* times : {&tally->chordTimes, &tally->directTimes}) {
    if (!times->kindNames.empty()) continue;
    for (std::size_t i = 0; i < steps_.size(); ++i)
      times->kindNames.push_back(std::to_string(i + 1) + " " + steps_[i].name);
    times->kindNames.push_back("launch");
    times->roundKinds = static_cast<int>(steps_.size());
  }
  // `until` is an absolute count across calls: soak_run passes chords * part / checkpoints, for
  // example 3000 at the third tenth of 10,000.
  while (tally->chords < until) {
    // More than kGiveUpAfter failures in the whole tally, from any kind of work, end this call
    // early with false.
    if (tally->failures > kGiveUpAfter) return false;
    // The foreground is checked only at the start of a cycle; each time it had to be given back is
    // counted in refocused.
    if (next_ == 0 && ::GetForegroundWindow() != window_->hwnd()) {
      ++tally->refocused;
      window_->BringToForeground();
    }
    bool ok;
    // The chords counted so far are 99, 199 and so on when the next one is the hundredth, two
    // hundredth, and so on, which is a launch. A launch leaves next_ alone, so the cycle goes on
    // where it stood, and the launched program may have taken the foreground.
    if (tally->chords % 100 == 99) {
      ok = Launch(tally);
      if (::GetForegroundWindow() != window_->hwnd()) window_->BringToForeground();
    } else {
      ok = Press(next_, tally);
      next_ = (next_ + 1) % steps_.size();
      // After the last step of a cycle the same cycle is made directly; a miss there also sends
      // Run through Refocus.
      if (ok && next_ == 0) ok = RunDirectly(tally);
    }
    if (!ok) Refocus();
  }
  return true;
}

// Makes each step's change itself and times it until `done` holds, giving the same kinds as the
// chords for comparison. A missed step stops the round, is counted in directMissed rather than as
// a failure, and returns false.
bool ChordRound::RunDirectly(Tally* tally) {
  for (std::size_t i = 0; i < steps_.size(); ++i) {
    const LONGLONG made = PerformanceNow();
    steps_[i].direct();
    if (!PumpUntil(steps_[i].done, kChordMs)) {
      ++tally->directMissed;
      std::fprintf(stderr, "soak: the round made without Vantry did not come out at its step %zu (%s); window at %s\n",
                   i + 1, steps_[i].name, RectText(window_->NormalRect()).c_str());
      return false;
    }
    tally->directTimes.Add(static_cast<int>(i), MsSince(made));
  }
  return true;
}

// ---- display switches ----

namespace {

// Vantry.exe /apply NAME from the config folder, its output kept from the screen.
bool ApplyWithVantry(const ConfigFolder& folder, const char* name, Tally* tally) {
  // The NUL handle is made inheritable and given as stdout and stderr, with inheritance on in
  // CreateProcessA. If NUL cannot be opened, both handles are null.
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
  // Run with the config folder as its working directory, where Write saved MonitorInfo.dat.
  if (!::CreateProcessA(nullptr, &commandLine[0], nullptr, nullptr, TRUE, 0, nullptr, folder.path().c_str(), &startup,
                        &process)) {
    tally->Fail("Vantry.exe /apply could not be started");
    return false;
  }
  vantry::UniqueHandle thread(process.hThread), handle(process.hProcess);
  const bool ended =
      PumpUntil([&] { return ::WaitForSingleObject(handle.get(), 0) == WAIT_OBJECT_0; }, kDisplayChangeMs);
  // exitCode starts at 1, so a failed GetExitCodeProcess reads as a failure. A child still running
  // after kDisplayChangeMs reads STILL_ACTIVE, is terminated, and counts as a failure.
  DWORD exitCode = 1;
  ::GetExitCodeProcess(handle.get(), &exitCode);
  if (!ended) ::TerminateProcess(handle.get(), 99);
  if (!ended || exitCode != 0) {
    tally->Fail("Vantry.exe /apply \"%s\" ended with %lu", name, exitCode);
    return false;
  }
  return true;
}

// MONITOR_DEFAULTTONULL gives null for a window that touches no monitor.
bool OnSomeMonitor(HWND hwnd) { return ::MonitorFromWindow(hwnd, MONITOR_DEFAULTTONULL) != nullptr; }

// What Windows does to a window whose monitor went away, where Wine leaves
// it out of reach: the same offset on the primary monitor.
void PileOntoThePrimary(HWND hwnd, const RECT& normalRect) {
  // The window is left alone when it is on some monitor and its right edge lies at or left of the
  // right monitor's left edge. Otherwise it is moved to CarriedOver's mapping of normalRect from
  // kRightMonitor onto kPrimaryMonitor.
  if (OnSomeMonitor(hwnd) && ReadWindowRect(hwnd).right <= kRightMonitor.left) return;
  const RECT piled = CarriedOver(normalRect, kRightMonitor, kPrimaryMonitor);
  ::MoveWindow(hwnd, piled.left, piled.top, piled.right - piled.left, piled.bottom - piled.top, TRUE);
  PumpPendingMessages();
}

}  // namespace

// Asks the resident to record the layout now, as Vantry.exe /apply does
// before its change. On Windows the new window's shown and moved events tell
// it; Wine tells it nothing of another process's windows, and its own check
// of them backs off to 16 s on a still desktop. The resident records
// nothing while it is still taking the last change (it answers 0): asked
// again until it has recorded, for a few seconds at most.
bool AskResidentToRecord() {
  // The message is registered once per process. With no window of the resident's class, the call
  // fails at once.
  static const UINT message = ::RegisterWindowMessageW(L"Vantry.RememberWindowLayout");
  const HWND resident = ::FindWindowW(L"VantryWindowLayoutWatch", nullptr);
  if (resident == nullptr) return false;
  return PumpUntil(
      [&] {
        DWORD_PTR recorded = 0;
        // SendMessageTimeoutW returns 0 on a timeout or a hung resident. Only a reply of 1 counts
        // as recorded; any other reply leads to asking again until kRecordWaitMs runs out.
        return ::SendMessageTimeoutW(resident, message, 0, 0, SMTO_ABORTIFHUNG | SMTO_BLOCK, 5000, &recorded) != 0 &&
               recorded == 1;
      },
      kRecordWaitMs);
}

void SwitchAndReturn(const ConfigFolder& configs, bool byApply, Tally* tally) {
  const RECT normalRect{1100, 100, 1500, 400};  // 76, 100 into the right monitor
  // A fresh window for each switch, destroyed by UniqueWindow on return; its place on the right
  // monitor is what the resident must put back.
  UniqueWindow window = CreateTestWindow("soak layout", normalRect, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, nullptr);
  PumpPendingMessages();
  const char* how = byApply ? "/apply" : "xrandr";
  // applyMs and xrandrMs run from here to the right monitor's return, less the fixed kTakenMs
  // pause, so they cover the two changes and the asking but not the wait between them.
  LONGLONG started = PerformanceNow();
  // Vantry.exe /apply asks the resident itself.
  if (!byApply && !AskResidentToRecord()) tally->Fail("%s: the resident did not record the layout", how);
  const bool away = byApply ? ApplyWithVantry(configs, kWithoutRightName, tally)
                            : displayconfig_e2e::RunXrandr(kWithoutRightLayout);
  // Either way the change is checked on the desktop itself: two monitors, with the right one
  // absent.
  if (!away || !PumpUntil([] { return MonitorsAre(2) && !RightMonitorPresent(); }, kDisplayChangeMs)) {
    tally->Fail("%s: the right monitor did not go away", how);
    // The desktop is made whole again on any failure, so the next switch starts from three
    // monitors.
    RestoreThreeMonitors();
    return;
  }
  // Piled before the pause, so that during kTakenMs the resident sees the window where Windows
  // would have left it.
  PileOntoThePrimary(window.get(), normalRect);
  PumpFor(kTakenMs);
  const bool back = byApply ? ApplyWithVantry(configs, kFullName, tally)
                            : displayconfig_e2e::RunXrandr(displayconfig_e2e::kThreeLayout);
  if (!back || !PumpUntil(ThreeMonitorDesktop, kDisplayChangeMs)) {
    tally->Fail("%s: the right monitor did not come back", how);
    RestoreThreeMonitors();
    return;
  }
  (byApply ? tally->applyMs : tally->xrandrMs).push_back(MsSince(started) - kTakenMs);
  started = PerformanceNow();
  // Back means neither maximized nor minimized and exactly at normalRect; returnMs times from the
  // monitor's return until then.
  auto returned = [&] {
    return !::IsZoomed(window.get()) && !::IsIconic(window.get()) && SameRect(ReadWindowRect(window.get()), normalRect);
  };
  if (!PumpUntil(returned, kReturnMs)) {
    tally->Fail("%s: the window is not back at %s but at %s", how, RectText(normalRect).c_str(),
                RectText(ReadWindowRect(window.get())).c_str());
    return;
  }
  tally->returnMs.push_back(MsSince(started));
}

// ---- dialogs ----

namespace {

// Lets Vantry handle what was posted (and what that posted in turn).
void Settle() { PumpFor(100); }

// Opened through WM_SYSCOMMAND to the main dialog and closed with IDOK. A time is added only when
// both worked, which RemakeTray relies on.
void About(VantryProcess& vantry, Tally* tally) {
  const LONGLONG started = PerformanceNow();
  ::PostMessageA(vantry.dialog(), WM_SYSCOMMAND, kSysAbout, 0);
  HWND about = WaitForDialog(kAboutCaption);
  if (about == nullptr) {
    tally->Fail("About did not open");
    return;
  }
  ::PostMessageA(about, WM_COMMAND, IDOK, 0);
  if (!WaitGone(about)) {
    tally->Fail("About did not close");
    return;
  }
  tally->aboutMs.push_back(MsSince(started));
}

// Returns nullptr, already counted as a failure, when no visible 画面設定 with the config list
// appeared.
HWND OpenScreenSettings(VantryProcess& vantry, Tally* tally) {
  ::PostMessageA(vantry.dialog(), kTrayMessage, 1, WM_LBUTTONUP);
  HWND dialog = WaitForDialog(kScreenSettingsCaption, kConfigList);
  if (dialog == nullptr) tally->Fail("screen settings did not open");
  Settle();
  return dialog;
}

// Clicks `button` of 画面設定, types `name` into the name dialog it opens and
// OKs it; true once that dialog has gone.
bool EnterName(HWND dialog, int button, const wchar_t* name, Tally* tally) {
  Click(dialog, button);
  HWND box = WaitForDialog(kNameCaption, kNameEdit);
  if (box == nullptr) {
    tally->Fail("the name dialog did not open on button %d", button);
    return false;
  }
  ::SendMessageW(::GetDlgItem(box, kNameEdit), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(name));
  Click(box, IDOK);
  if (!WaitGone(box)) {
    tally->Fail("the name dialog did not close");
    return false;
  }
  return true;
}

// The added row is expected at index rowsBefore, the end of the list, so rows 1 and 2 stay where
// KeepQuestion selects them. Column 1 is read as the row's name.
void ScreenSettings(VantryProcess& vantry, Tally* tally) {
  const LONGLONG started = PerformanceNow();
  HWND dialog = OpenScreenSettings(vantry, tally);
  if (dialog == nullptr) return;
  const RemoteListView list(vantry.process(), ::GetDlgItem(dialog, kConfigList));
  const int rowsBefore = list.Count();
  if (EnterName(dialog, kAddConfig, L"soak", tally)) {
    // The row is in once the name dialog has gone and 画面設定 has filled its list.
    if (!PumpUntil([&] { return list.Count() == rowsBefore + 1; }, 3000)) {
      tally->Fail("Add gave %d rows after %d", list.Count(), rowsBefore);
    } else if (!list.Select(rowsBefore) || (Settle(), !EnterName(dialog, kRenameConfig, L"soak renamed", tally)) ||
               !PumpUntil([&] { return list.Text(rowsBefore, 1) == "soak renamed"; }, 3000)) {
      tally->Fail("the added row is not renamed: \"%s\"", list.Text(rowsBefore, 1).c_str());
    }
  }
  // Cancel is clicked whatever happened above, so a failure in the add or rename still closes the
  // dialog; only a closed dialog gets a time.
  Click(dialog, IDCANCEL);
  if (!WaitGone(dialog)) {
    tally->Fail("screen settings did not close on Cancel");
    return;
  }
  tally->screenSettingsMs.push_back(MsSince(started));
}

void KeyDialog(VantryProcess& vantry, Tally* tally) {
  const LONGLONG started = PerformanceNow();
  ::PostMessageA(vantry.dialog(), WM_COMMAND, kMenuKeySettings, 0);
  // Its caption counts the monitors, which the display switches beside it change.
  HWND dialog = nullptr;
  PumpUntil(
      [&] {
        for (const wchar_t* caption : kKeyDialogCaptions) {
          if ((dialog = FindVisibleDialog(caption, kKeyList)) != nullptr) return true;
        }
        return false;
      },
      kDialogOpenMs);
  if (dialog == nullptr) {
    tally->Fail("the key dialog did not open");
    return;
  }
  Settle();
  // 追加/更新 with the fields as they open (a chord of no row here) adds a row
  // and selects it; 削除 takes it out again: an edit that OK saves with every
  // chord of the run as it was.
  const RemoteListView list(vantry.process(), ::GetDlgItem(dialog, kKeyList));
  // Each row is its first two columns joined by "|", so the comparison after 削除 checks the
  // contents as well as the count.
  auto rowsNow = [&] {
    std::vector<std::string> rows;
    for (int i = 0; i < list.Count(); ++i) rows.push_back(list.Text(i, 0) + "|" + list.Text(i, 1));
    return rows;
  };
  const std::vector<std::string> before = rowsNow();
  Click(dialog, kAddUpdateKey);
  if (!PumpUntil([&] { return list.Count() == static_cast<int>(before.size()) + 1; }, 3000)) {
    tally->Fail("追加/更新 in the key dialog gave %d rows after %zu", list.Count(), before.size());
  } else {
    Click(dialog, kDeleteKeyRow);
    if (!PumpUntil([&] { return rowsNow() == before; }, 3000))
      tally->Fail("削除 in the key dialog did not leave the rows as they were (%d rows)", list.Count());
  }
  // OK is clicked even after a failed add or delete, so the dialog does not stay open into the
  // next step.
  Click(dialog, IDOK);
  if (!WaitGone(dialog)) {
    tally->Fail("the key dialog did not close on OK");
    return;
  }
  tally->keyDialogMs.push_back(MsSince(started));
}

// 適用 on `row`; the keep question once the display has changed, or nullptr.
HWND ApplyRow(HWND dialog, const RemoteListView& list, int row, Tally* tally) {
  if (!list.Select(row)) {
    tally->Fail("row %d of screen settings could not be selected", row);
    return nullptr;
  }
  Settle();
  Click(dialog, kApplyConfig);
  // Waits up to kDisplayChangeMs rather than kDialogOpenMs, since the question appears only after
  // the display has changed.
  HWND question = WaitForDialog(kKeepCaption, kKeepDisplay, kDisplayChangeMs);
  if (question == nullptr) tally->Fail("applying row %d asked no keep question", row);
  return question;
}

bool Keep(HWND question, std::size_t monitors, Tally* tally) {
  Click(question, kKeepDisplay);
  if (!WaitGone(question)) {
    tally->Fail("the keep question did not close on 維持する");
    return false;
  }
  // The monitor count is checked right after the pending messages, without waiting: the change
  // must already be in place when the question closes.
  PumpPendingMessages();
  if (!MonitorsAre(monitors)) {
    tally->Fail("維持する left %zu monitors, not %zu", MonitorRects().size(), monitors);
    return false;
  }
  return true;
}

}  // namespace

// Each dialog's failure is counted but does not stop the next dialog.
void OpenAndCloseDialogs(VantryProcess& vantry, Tally* tally) {
  About(vantry, tally);
  ScreenSettings(vantry, tally);
  KeyDialog(vantry, tally);
  // The main dialog is enabled again only once the last one has gone.
  PumpUntil([&] { return ::IsWindowEnabled(vantry.dialog()) != FALSE; }, 3000);
}

void KeepQuestion(VantryProcess& vantry, bool answered, Tally* tally) {
  const LONGLONG started = PerformanceNow();
  HWND dialog = OpenScreenSettings(vantry, tally);
  if (dialog == nullptr) return;
  const RemoteListView list(vantry.process(), ::GetDlgItem(dialog, kConfigList));
  bool done = false;
  // Applying the row without the right monitor raises the question. If answered: keep it with two
  // monitors, apply the full row, keep again with three. If unanswered: the question must close by
  // itself and the right monitor must come back.
  if (HWND question = ApplyRow(dialog, list, kWithoutRightRow, tally)) {
    if (answered) {
      // Back to all three monitors through Vantry too: a change Wine makes
      // outside it is not told to it.
      if (Keep(question, 2, tally)) {
        HWND again = ApplyRow(dialog, list, kFullRow, tally);
        done = again != nullptr && Keep(again, 3, tally);
      }
    } else if (!PumpUntil([&] { return !::IsWindow(question); }, kDisplayChangeMs)) {
      tally->Fail("the keep question did not count down");
    } else if (!PumpUntil(ThreeMonitorDesktop, kDisplayChangeMs)) {
      tally->Fail("the keep question left unanswered did not put the right monitor back");
    } else {
      done = true;
    }
  }
  // Cancel and the restore run in every case, so the next piece of work starts from three
  // monitors.
  Click(dialog, IDCANCEL);
  if (!WaitGone(dialog)) tally->Fail("screen settings did not close on Cancel");
  RestoreThreeMonitors();
  // Timed from opening 画面設定 through Cancel and the restore, and only when every check passed.
  if (done) (answered ? tally->keptMs : tally->unansweredMs).push_back(MsSince(started));
}

void RemakeTray(VantryProcess& vantry, Tally* tally) {
  static const UINT taskbarCreated = ::RegisterWindowMessageA("TaskbarCreated");
  ::PostMessageA(vantry.dialog(), taskbarCreated, 0, 0);
  // Gives Vantry 300 ms to handle TaskbarCreated before About shows that it still answers.
  PumpFor(300);
  // Still answering: the About box opens and closes.
  const std::size_t before = tally->aboutMs.size();
  About(vantry, tally);
  // About adds a time only when the box both opened and closed, so the grown size is the success
  // test. The time is then removed so that aboutMs holds only the dialog cycles.
  if (tally->aboutMs.size() > before) {
    tally->aboutMs.pop_back();  // counted here, not among the dialogs
    ++tally->trayRemade;
  }
}

// ---- the hook dropped ----

void ChordRound::DropHookAndTakeBack(BenchChannel& channel, Tally* tally) {
  // Starts from the refocused window so that the chord's key can reach the test window once the
  // hook is gone. DropHook waits up to 2 s for the resident to drop it.
  Refocus();
  if (!channel.DropHook(2000)) {
    tally->Fail("the resident did not drop its hook when asked");
    return;
  }
  // A rising key-down count within 2 s shows the test window got the first press, so the hook
  // really missed it.
  const int before = window_->KeyDowns(kToMonitor[1].virtKey);
  const LONGLONG firstMissed = PerformanceNow();
  PressChord(kToMonitor[1]);
  if (!PumpUntil([&] { return window_->KeyDowns(kToMonitor[1].virtKey) > before; }, 2000))
    tally->Fail("the dropped hook still took the key");
  bool moved = false;
  // Presses again after each 250 ms without the window on monitor 1, for up to 10 s from the first
  // press. hookBackMs is the span until a press moved it.
  while (!moved && MsSince(firstMissed) < 10000) {
    moved = PumpUntil([&] { return SameRect(window_->NormalRect(), On(monitors_, 1)); }, 250);
    if (!moved) PressChord(kToMonitor[1]);
  }
  if (moved)
    tally->hookBackMs.push_back(MsSince(firstMissed));
  else
    tally->Fail("the hook did not come back within 10 s");
  // Refocused again so that Run's next chord starts the cycle at step 0 with the window back on
  // monitor 0.
  Refocus();
}

}  // namespace soak
