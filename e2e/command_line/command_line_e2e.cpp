// Vantry.exe's command line and the question after a display change, under
// Wine. Everything runs in a private folder holding its own copy of the
// program (Vantry.exe, Keyhold.dll, command.tbl), a keymap.dat whose Ctrl+Shift+F5
// runs `Vantry.exe /apply "会議室"`, and a MonitorInfo.dat whose "会議室" is the
// layout found when the test starts; the program folder is never written.
//
//   - /apply with a known and an unknown name, /list, /?, an unknown switch and
//     /command without a resident copy: exit codes, output, the file untouched,
//     no resident copy left behind;
//   - /command CMD_MOVESCREENNUM2 moves the foreground window through the
//     resident copy, which refuses WM_COPYDATA records that are not valid;
//   - the chord of that keymap.dat line applies the configuration;
//   - the question after an apply that Wine accepts counts down and puts the
//     layout back on its own, and a resident killed while it is open puts it
//     back at its next start. When Wine refuses the apply, the refusal is
//     checked instead, and the test says so;
//   - after `/apply "小型"` from a second process, 表示を変更(&C) to 会議室 in
//     the resident and then 元に戻す, or the countdown, brings back exactly the
//     layout from just before 表示を変更(&C), not the one the resident saw
//     when it started;
//   - a resident killed while the question is open, then `/apply "小型"`: the
//     next start puts nothing back, says so, and removes the pending revert;
//   - two /apply started 0.7 s apart: one waits for the other, both come out
//     as asked, and the desktop shows the one that ended last;
//   - /apply of the layout laid out from its left monitor (another primary):
//     Windows makes that monitor the primary; Wine 8 answers success to
//     CDS_SET_PRIMARY and keeps its primary, and /apply says so (exit 3).
//
//   command_line_e2e.exe           the tests
//   command_line_e2e.exe show      leaves the question open, for a screenshot
#include <windows.h>
#include <commctrl.h>
#include <tlhelp32.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "displayconfig/monitor_config.h"
#include "displayconfig/pending_revert.h"
#include "e2e/app/vantry_session.h"
#include "e2e/support/beside_files.h"
#include "e2e/support/checks.h"
#include "e2e/support/keys.h"
#include "e2e/support/message_pump.h"
#include "e2e/support/other_process_windows.h"
#include "e2e/support/resident_vantry.h"
#include "e2e/support/scratch_folder.h"
#include "e2e/support/monitor_rects.h"
#include "monitors/monitor_enum.h"
#include "platform/monitor_services_win32.h"
#include "platform/win_handle.h"
#include "platform/wide_win32.h"

using vantry::CMonitorInfoArray;
using vantry::EnumerateMonitors;
using vantry::MONITOR_INFO;

using namespace e2e;

namespace {

using vantry::CMonitorConfig;
using vantry::WritePendingRevert;
using vantry::kPendingRevertPreviousName;
using vantry::kPendingRevertShownName;

constexpr int kExitOk = 0;
constexpr int kExitUsage = 1;
constexpr int kExitNotFound = 2;
constexpr int kExitRefused = 3;
constexpr int kExitNoResident = 4;

// How long an apply may take under Wine on the RandR desktop: every display
// change waits for the X server (about 16 s measured for three monitors), and
// the next program started right after one waits as long again.
constexpr DWORD kApplyMs = 120000;

// "会議室" and "無い" in code page 932.
const std::string kMeetingRoom = "\x89\xEF\x8B\x63\x8E\xBA";
const std::string kNoSuchName = "\x96\xB3\x82\xA2";
// "小型": the right monitor at 640x480.
const std::string kSmall = "\x8F\xAC\x8C^";
// The layout found at the start, laid out from its left monitor.
const std::string kFromTheLeft = "from-the-left";
// "プライマリではない" and "元に戻しませんでした" in code page 932.
const std::string kNotPrimary = "\x83\x76\x83\x89\x83\x43\x83\x7D\x83\x8A\x82\xC5\x82\xCD\x82\xC8\x82\xA2";
constexpr wchar_t kMeetingRoomW[] = L"会議室";
constexpr wchar_t kScreenSettingsCaption[] = L"画面設定";
constexpr wchar_t kQuestionCaption[] = L"表示設定の確認";

// ---- the private folder ----

// Inside the test's own folder, which the next run starts afresh: a killed
// run leaves nothing anywhere else.
class PrivateFolder {
 public:
  PrivateFolder() {
    const std::string program = ProgramFolder();
    ok_ = ::CopyFileA((program + "Vantry.exe").c_str(), Exe().c_str(), FALSE) &&
          ::CopyFileA((program + "Keyhold.dll").c_str(), folder_.File("Keyhold.dll").c_str(), FALSE);
    ::CopyFileA((program + "command.tbl").c_str(), folder_.File("command.tbl").c_str(), FALSE);
    // Ctrl+Shift+F5 applies "会議室" through a second copy of the program.
    ok_ = ok_ && WriteWholeFile(folder_.File("keymap.dat"), "F5,1,1,0,0,Vantry.exe,/apply \"" + kMeetingRoom + "\"\r\n");
  }

  bool ok() const { return ok_; }
  const std::string& path() const { return folder_.path(); }
  std::string Exe() const { return folder_.File("Vantry.exe"); }
  std::string ConfigFile() const { return folder_.File("MonitorInfo.dat"); }
  std::string PendingRevert() const { return folder_.File("MonitorInfo.dat.revert"); }

 private:
  ScratchFolder folder_{CurrentFolder(), "private-"};
  bool ok_ = false;
};

bool Exists(const std::string& path) { return ::GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// The layout on the desktop now, as the program records it.
CMonitorInfoArray LiveLayout() {
  vantry::Win32MonitorServices monitors;
  CMonitorInfoArray live;
  RECT screen{};
  EnumerateMonitors(monitors, &screen, &live);
  return live;
}

bool SaveConfigs(const std::string& path, const std::vector<CMonitorInfoArray>& configs) {
  CMonitorConfig config;
  for (const auto& c : configs) config.Add(c);
  return config.Save(path.c_str());
}

// Wine changes displays through RandR only: on a Xinerama desktop the
// non-primary devices report no current mode.
bool AllMonitorsHaveModes() {
  DISPLAY_DEVICEA device{};
  device.cb = sizeof device;
  for (DWORD i = 0; ::EnumDisplayDevicesA(nullptr, i, &device, 0); ++i, device.cb = sizeof device) {
    if (!(device.StateFlags & DISPLAY_DEVICE_ATTACHED_TO_DESKTOP)) continue;
    DEVMODEA mode{};
    mode.dmSize = sizeof mode;
    if (!::EnumDisplaySettingsA(device.DeviceName, ENUM_CURRENT_SETTINGS, &mode) || mode.dmPelsWidth == 0) {
      return false;
    }
  }
  return true;
}

std::string RectsText(const std::vector<RECT>& rects) {
  std::string text;
  for (const RECT& r : rects) {
    char one[96];
    std::snprintf(one, sizeof one, "(%ld,%ld)-(%ld,%ld) ", r.left, r.top, r.right, r.bottom);
    text += one;
  }
  return text;
}

bool SameRects(const std::vector<RECT>& a, const std::vector<RECT>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::memcmp(&a[i], &b[i], sizeof(RECT)) != 0) return false;
  }
  return true;
}

// ---- a command-line copy, its output captured ----

struct Finished {
  bool started = false;
  bool ended = false;
  DWORD exitCode = 0;
  std::string out;
  std::string err;
};

void Drain(HANDLE pipe, std::string* into) {
  DWORD available = 0;
  while (::PeekNamedPipe(pipe, nullptr, 0, nullptr, &available, nullptr) && available > 0) {
    char buffer[4096];
    DWORD read = 0;
    if (!::ReadFile(pipe, buffer, sizeof buffer, &read, nullptr) || read == 0) return;
    into->append(buffer, read);
  }
}

// A display change under Wine waits for the X server: an apply of three
// monitors may take tens of seconds on the RandR desktop. `wideTail` is added
// to the command line as it stands, for characters no code page 932 text holds.
Finished RunVantry(const PrivateFolder& folder, const std::string& arguments, DWORD timeoutMs = 120000,
                   const std::wstring& wideTail = std::wstring()) {
  Finished run;
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  HANDLE outRead = nullptr, outWrite = nullptr, errRead = nullptr, errWrite = nullptr;
  if (!::CreatePipe(&outRead, &outWrite, &inherit, 1 << 16)) return run;
  if (!::CreatePipe(&errRead, &errWrite, &inherit, 1 << 16)) return run;
  vantry::UniqueHandle outReader(outRead), errReader(errRead);
  vantry::UniqueHandle outWriter(outWrite), errWriter(errWrite);
  ::SetHandleInformation(outRead, HANDLE_FLAG_INHERIT, 0);
  ::SetHandleInformation(errRead, HANDLE_FLAG_INHERIT, 0);

  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdOutput = outWrite;
  startup.hStdError = errWrite;
  std::wstring commandLine = vantry::Wide("\"" + folder.Exe() + "\" " + arguments) + wideTail;
  const std::wstring directory = vantry::Wide(folder.path());
  PROCESS_INFORMATION process{};
  const DWORD start = ::GetTickCount();
  run.started = ::CreateProcessW(nullptr, &commandLine[0], nullptr, nullptr, TRUE, 0, nullptr, directory.c_str(),
                                 &startup, &process) != FALSE;
  if (!run.started) return run;
  vantry::UniqueHandle processHandle(process.hProcess), thread(process.hThread);
  outWriter.reset();
  errWriter.reset();
  run.ended = PumpUntil(
      [&] {
        Drain(outRead, &run.out);
        Drain(errRead, &run.err);
        return ::WaitForSingleObject(process.hProcess, 0) == WAIT_OBJECT_0;
      },
      timeoutMs);
  if (!run.ended) ::TerminateProcess(process.hProcess, 99);
  Drain(outRead, &run.out);
  Drain(errRead, &run.err);
  ::GetExitCodeProcess(process.hProcess, &run.exitCode);
  std::printf("Vantry.exe %s: exit %lu after %lu ms\n", arguments.c_str(), run.exitCode, ::GetTickCount() - start);
  return run;
}

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// ---- windows of Vantry's processes ----

bool CloseBox(HWND box) {
  ::PostMessageA(box, WM_COMMAND, IDOK, 0);
  return PumpUntil([&] { return !::IsWindow(box); }, 5000);
}

int MainDialogsOfVantry() {
  int count = 0;
  HWND hwnd = nullptr;
  while ((hwnd = ::FindWindowExA(nullptr, hwnd, "#32770", "Vantry")) != nullptr) {
    if (::GetDlgItem(hwnd, kMonitorCount) != nullptr) ++count;
  }
  return count;
}

bool MutexHeld() {
  vantry::UniqueHandle mutex(::OpenMutexA(SYNCHRONIZE, FALSE, "---Vantry---"));
  return static_cast<bool>(mutex);
}

// ---- the resident copy, started from the private folder ----

// Vantry resident from the private folder, given as long to start as an apply takes.
class Resident : public ResidentVantry {
 public:
  explicit Resident(const PrivateFolder& folder)
      : ResidentVantry(vantry::Wide(folder.Exe()), vantry::Wide(folder.path()), L"", kApplyMs) {}
};

// A row of the screen settings dialog's list, selected in Vantry's process.
bool SelectConfigRow(HANDLE process, HWND list, int row) {
  void* memory = ::VirtualAllocEx(process, nullptr, sizeof(LVITEMA), MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
  if (memory == nullptr) return false;
  LVITEMA item{};
  item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
  item.state = LVIS_SELECTED | LVIS_FOCUSED;
  ::WriteProcessMemory(process, memory, &item, sizeof item, nullptr);
  const bool selected = ::SendMessageA(list, LVM_SETITEMSTATE, row, reinterpret_cast<LPARAM>(memory)) != 0;
  ::VirtualFreeEx(process, memory, 0, MEM_RELEASE);
  return selected;
}

// Opens the screen settings dialog and applies row 1 ("会議室").
HWND ApplyFromTheDialog(const Resident& resident) {
  ::PostMessageA(resident.dialog(), kTrayMessage, 1, WM_LBUTTONUP);
  HWND dialog = WaitForWindow(resident.pid(), kScreenSettingsCaption, kConfigList, 5000);
  if (dialog == nullptr) return nullptr;
  PumpFor(300);
  SelectConfigRow(resident.process(), ::GetDlgItem(dialog, kConfigList), 1);
  PumpFor(300);
  Click(dialog, kApplyConfig);
  return dialog;
}

BOOL CALLBACK DumpWindow(HWND hwnd, LPARAM lParam) {
  DWORD owner = 0;
  ::GetWindowThreadProcessId(hwnd, &owner);
  if (owner != static_cast<DWORD>(lParam) || !::IsWindowVisible(hwnd)) return TRUE;
  wchar_t caption[128] = L"";
  ::GetWindowTextW(hwnd, caption, 128);
  std::printf("  window %p enabled %d caption %ls text %ls\n", static_cast<void*>(hwnd), ::IsWindowEnabled(hwnd),
              caption, TextOf(hwnd, kMessageBoxText).c_str());
  return TRUE;
}

void DumpWindows(DWORD process) { ::EnumWindows(&DumpWindow, static_cast<LPARAM>(process)); }

// ---- the tests ----

// Returns whether Wine accepted the apply of "会議室" (the layout found at the
// start): the later tests expect what that apply showed.
bool CommandLine_WithoutAResident(const PrivateFolder& folder) {
  std::string before;
  E2E_CHECK(ReadWholeFile(folder.ConfigFile(), &before));

  const std::vector<RECT> layout = MonitorRects();
  const Finished known = RunVantry(folder, "/apply \"" + kMeetingRoom + "\"");
  E2E_CHECK_THAT(known.started && known.ended, "/apply ran and ended");
  const bool accepts = known.exitCode == kExitOk;
  std::printf("/apply of the layout found at the start: exit %lu%s%s\n", known.exitCode,
              known.err.empty() ? "" : ", stderr: ", known.err.c_str());
  if (accepts) {
    E2E_CHECK_THAT(known.err.empty() && known.out.empty(), "a clean apply prints nothing");
    E2E_CHECK_THAT(SameRects(MonitorRects(), layout), "the same layout after it: %s", RectsText(MonitorRects()).c_str());
  } else {
    E2E_CHECK_THAT(known.exitCode == kExitRefused, "/apply refused by Wine: exit %lu", known.exitCode);
    E2E_CHECK_THAT(Contains(known.err, "DISPLAY") && Contains(known.err, kMeetingRoom),
                   "the refusal names the configuration and the device: %s", known.err.c_str());
  }

  const Finished unknown = RunVantry(folder, "/apply \"" + kNoSuchName + "\"");
  E2E_CHECK_THAT(unknown.exitCode == kExitNotFound, "/apply of an unknown name: exit %lu", unknown.exitCode);
  E2E_CHECK_THAT(Contains(unknown.err, kNoSuchName) && Contains(unknown.err, "MonitorInfo.dat"),
                 "stderr names the name and the file: %s", unknown.err.c_str());
  E2E_CHECK_THAT(unknown.out.empty(), "nothing on stdout");

  const Finished list = RunVantry(folder, "/list");
  E2E_CHECK_THAT(list.exitCode == kExitOk, "/list: exit %lu", list.exitCode);
  E2E_CHECK_THAT(Contains(list.out, "1: " + kMeetingRoom + "\r\n") || Contains(list.out, "1: " + kMeetingRoom + "\n"),
                 "/list names the configuration: %s", list.out.c_str());
  for (const RECT& r : MonitorRects()) {
    char size[64];
    std::snprintf(size, sizeof size, "%ld x %ld  (%ld,%ld)", r.right - r.left, r.bottom - r.top, r.left, r.top);
    E2E_CHECK_THAT(Contains(list.out, size), "/list shows %s", size);
  }

  const Finished usage = RunVantry(folder, "/?");
  E2E_CHECK_THAT(usage.exitCode == kExitOk && Contains(usage.out, "/apply") && Contains(usage.out, "/command"),
                 "/? prints the usage: exit %lu", usage.exitCode);
  const Finished wrong = RunVantry(folder, "/frobnicate");
  E2E_CHECK_THAT(wrong.exitCode == kExitUsage && Contains(wrong.err, "/frobnicate") && Contains(wrong.err, "/apply"),
                 "an unknown switch prints the usage: exit %lu", wrong.exitCode);
  // é has no Shift_JIS form: the name would arrive as "Jos?" and the
  // command's path would be another one. Both are refused and said.
  const Finished accentedName = RunVantry(folder, "/apply ", 120000, L"Jos\u00E9");
  E2E_CHECK_THAT(accentedName.exitCode == kExitUsage && Contains(accentedName.err, "/apply") &&
                     Contains(accentedName.err, "Shift_JIS"),
                 "/apply of a name Shift_JIS cannot hold: exit %lu", accentedName.exitCode);
  const Finished accentedCommand = RunVantry(folder, "/command ", 120000, L"\"notepad.exe,C:\\Jos\u00E9\\a.txt\"");
  E2E_CHECK_THAT(accentedCommand.exitCode == kExitUsage && Contains(accentedCommand.err, "Shift_JIS"),
                 "/command with a path Shift_JIS cannot hold: exit %lu", accentedCommand.exitCode);

  const Finished alone = RunVantry(folder, "/command CMD_MOVESCREENNUM2");
  E2E_CHECK_THAT(alone.exitCode == kExitNoResident && !alone.err.empty(),
                 "/command without a resident copy: exit %lu, stderr %s", alone.exitCode, alone.err.c_str());

  std::string after;
  E2E_CHECK(ReadWholeFile(folder.ConfigFile(), &after));
  E2E_CHECK_THAT(after == before, "MonitorInfo.dat untouched");
  E2E_CHECK_THAT(!MutexHeld() && MainDialogsOfVantry() == 0, "no resident copy was started");
  return accepts;
}

void Command_MovesTheForegroundWindowThroughTheResident(const PrivateFolder& folder, Resident& resident) {
  const std::vector<RECT> monitors = MonitorRects();
  if (!E2E_CHECK_THAT(monitors.size() >= 3, "%zu monitors", monitors.size())) return;
  const RECT& first = monitors[0];
  appe2e::MovableWindow window("cli e2e window", {first.left + 50, first.top + 50, first.left + 450, first.top + 350});
  E2E_CHECK(window.BringToForeground());

  const Finished run = RunVantry(folder, "/command CMD_MOVESCREENNUM2");
  E2E_CHECK_THAT(run.exitCode == kExitOk, "/command through the resident copy: exit %lu, stderr %s", run.exitCode,
                 run.err.c_str());
  const RECT& target = monitors[2];
  const RECT expected{target.left + 50, target.top + 50, target.left + 450, target.top + 350};
  const bool moved = PumpUntil([&] { return SameRects({window.NormalRect()}, {expected}); }, 5000);
  E2E_CHECK_THAT(moved, "the window went to monitor 2: %s, expected %s", RectsText({window.NormalRect()}).c_str(),
                 RectsText({expected}).c_str());
  E2E_CHECK_THAT(MainDialogsOfVantry() == 1, "still one resident copy");

  // Records that are not a bounded command text of its own kind are refused.
  const char text[] = "CMD_MOVESCREENNUM0";
  const char withNul[] = "CMD\0MOVESCREENNUM0";
  const struct {
    ULONG_PTR kind;
    const char* data;
    DWORD size;
  } bad[] = {{0x1234, text, sizeof text - 1}, {0x56434D44, withNul, sizeof withNul - 1}, {0x56434D44, text, 0}};
  for (const auto& record : bad) {
    COPYDATASTRUCT copy{record.kind, record.size, const_cast<char*>(record.data)};
    DWORD_PTR taken = 99;
    ::SendMessageTimeoutA(resident.dialog(), WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&copy), SMTO_ABORTIFHUNG, 5000,
                          &taken);
    E2E_CHECK_THAT(taken == FALSE, "a record of kind %#lx and %lu bytes is refused", static_cast<unsigned long>(record.kind),
                   record.size);
  }
  PumpFor(300);
  E2E_CHECK_THAT(SameRects({window.NormalRect()}, {expected}), "and nothing was run");
}

// A hidden top-level window that counts WM_DISPLAYCHANGE.
int g_displayChanges = 0;

LRESULT CALLBACK WatchProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_DISPLAYCHANGE) ++g_displayChanges;
  return ::DefWindowProcA(hwnd, message, wParam, lParam);
}

e2e::UniqueWindow DisplayChangeWatcher() {
  WNDCLASSA windowClass{};
  windowClass.lpfnWndProc = &WatchProc;
  windowClass.hInstance = ::GetModuleHandleA(nullptr);
  windowClass.lpszClassName = "VantryCliE2eDisplayWatch";
  ::RegisterClassA(&windowClass);
  return e2e::UniqueWindow(::CreateWindowExA(0, windowClass.lpszClassName, "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr,
                                             windowClass.hInstance, nullptr));
}

// Vantry.exe processes whose parent is `parent`.
std::vector<DWORD> ChildrenNamedVantry(DWORD parent) {
  std::vector<DWORD> children;
  vantry::UniqueFileHandle snapshot(::CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
  if (!snapshot) return children;
  PROCESSENTRY32 entry{};
  entry.dwSize = sizeof entry;
  for (BOOL more = ::Process32First(snapshot.get(), &entry); more; more = ::Process32Next(snapshot.get(), &entry)) {
    if (entry.th32ParentProcessID == parent && ::lstrcmpiA(entry.szExeFile, "Vantry.exe") == 0) {
      children.push_back(entry.th32ProcessID);
    }
  }
  return children;
}

void Chord_RunsApplyOfItsConfiguration(Resident& resident, bool accepts) {
  e2e::UniqueWindow watcher = DisplayChangeWatcher();
  g_displayChanges = 0;
  // The chord goes to whatever has the focus; the hook takes it first.
  E2E_CHECK(SendKeys({Down(VK_CONTROL), Down(VK_SHIFT), Down(VK_F5), Up(VK_F5), Up(VK_SHIFT), Up(VK_CONTROL)}));

  // The resident copy starts `Vantry.exe /apply "会議室"`: a second copy, which is watched until it ends.
  vantry::UniqueHandle child;
  DWORD childId = 0;
  HWND box = nullptr;
  const bool ended = PumpUntil(
      [&] {
        if (!child) {
          for (DWORD id : ChildrenNamedVantry(resident.pid())) {
            child.reset(::OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, id));
            if (child) childId = id;
          }
          if (!child) return accepts && g_displayChanges > 0 && ChildrenNamedVantry(resident.pid()).empty();
        }
        // Without a console, what it has to say comes in a message box.
        if (box == nullptr) {
          box = WaitForWindow(childId, L"Vantry", kMessageBoxText, 0);
          if (box != nullptr) {
            const std::wstring text = TextOf(box, kMessageBoxText);
            E2E_CHECK_THAT(text.find(kMeetingRoomW) != std::wstring::npos, "the copy's message names 会議室");
            CloseBox(box);
          }
        }
        return ::WaitForSingleObject(child.get(), 0) == WAIT_OBJECT_0;
      },
      kApplyMs);
  E2E_CHECK_THAT(ended, "the chord's copy of Vantry ran and ended");
  if (child) {
    DWORD exitCode = 0;
    ::GetExitCodeProcess(child.get(), &exitCode);
    E2E_CHECK_THAT(exitCode == static_cast<DWORD>(accepts ? kExitOk : kExitRefused), "its exit code %lu", exitCode);
  } else {
    // Only an apply that changed the display can be seen without the copy.
    E2E_CHECK_THAT(g_displayChanges > 0, "the chord's copy ended before it was seen; %d WM_DISPLAYCHANGE show its apply",
                   g_displayChanges);
  }
  E2E_CHECK_THAT(resident.Running() && MainDialogsOfVantry() == 1, "one resident copy, still running");
}

void Question_CountsDownAndReverts(const PrivateFolder& folder, bool accepts) {
  const std::vector<RECT> before = MonitorRects();
  {
    Resident resident(folder);
    if (!E2E_CHECK(resident.ready())) return;
    HWND dialog = ApplyFromTheDialog(resident);
    if (!E2E_CHECK_THAT(dialog != nullptr, "the screen settings dialog opened")) return;

    if (!accepts) {
      std::printf("Wine refused the apply on this desktop: no change took effect, so the question cannot appear; "
                  "the refusal is checked instead\n");
      HWND refused = WaitForWindow(resident.pid(), kScreenSettingsCaption, kMessageBoxText, kApplyMs);
      E2E_CHECK_THAT(refused != nullptr, "the refusal is told");
      E2E_CHECK_THAT(WaitForWindow(resident.pid(), kQuestionCaption, kKeep, 0) == nullptr, "and no question asked");
      E2E_CHECK_THAT(!Exists(folder.PendingRevert()), "no pending revert is left");
      if (refused != nullptr) CloseBox(refused);
      Click(dialog, IDCANCEL);
      return;
    }

    HWND question = WaitForWindow(resident.pid(), kQuestionCaption, kKeep, kApplyMs);
    if (!E2E_CHECK_THAT(question != nullptr, "the question appears after an accepted apply")) return;
    const DWORD shown = ::GetTickCount();
    E2E_CHECK_THAT(Exists(folder.PendingRevert()), "the previous layout is written down while it is open");
    const std::wstring countdown = TextOf(question, kCountdown);
    E2E_CHECK_THAT(countdown.find(L"秒後に元の表示設定に戻ります") != std::wstring::npos,
                   "the countdown is shown (%zu characters)", countdown.size());
    const int seconds = _wtoi(countdown.c_str());
    E2E_CHECK_THAT(seconds >= 10 && seconds <= 15, "from 15 seconds (%d)", seconds);
    RECT box{};
    ::GetWindowRect(question, &box);
    const POINT middle{(box.left + box.right) / 2, (box.top + box.bottom) / 2};
    MONITORINFO primary{};
    primary.cbSize = sizeof primary;
    ::GetMonitorInfoA(::MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY), &primary);
    E2E_CHECK_THAT(::PtInRect(&primary.rcMonitor, middle), "the question stands on the primary monitor");

    const bool closed = PumpUntil([&] { return !::IsWindow(question); }, 25000);
    const DWORD took = ::GetTickCount() - shown;
    E2E_CHECK_THAT(closed && took >= 12000, "it closed on its own at 0 after %lu ms", took);
    // The revert itself takes a while under Wine.
    const bool removed = PumpUntil([&] { return !Exists(folder.PendingRevert()); }, kApplyMs);
    if (!E2E_CHECK_THAT(removed, "the pending revert is removed once answered")) {
      DWORD code = 0;
      ::GetExitCodeProcess(resident.process(), &code);
      std::printf("resident running %d exit code %#lx\n", resident.Running(), code);
      DumpWindows(resident.pid());
    }
    E2E_CHECK_THAT(SameRects(MonitorRects(), before), "the layout is back: %s", RectsText(MonitorRects()).c_str());

    // Killed while the question is open: the next start puts the layout back and says so.
    E2E_CHECK_THAT(PumpUntil([&] { return ::IsWindowEnabled(dialog) != FALSE; }, kApplyMs), "the dialog is usable again");
    SelectConfigRow(resident.process(), ::GetDlgItem(dialog, kConfigList), 1);
    PumpFor(300);
    Click(dialog, kApplyConfig);
    question = WaitForWindow(resident.pid(), kQuestionCaption, kKeep, kApplyMs);
    if (!E2E_CHECK_THAT(question != nullptr, "asked again")) return;
    resident.Kill();
    E2E_CHECK_THAT(Exists(folder.PendingRevert()), "a killed Vantry leaves its pending revert");
  }
  Resident next(folder);
  HWND told = WaitForWindow(next.pid(), L"Vantry", kMessageBoxText, kApplyMs);
  if (E2E_CHECK_THAT(told != nullptr, "the next start tells the user")) {
    E2E_CHECK_THAT(TextOf(told, kMessageBoxText).find(L"変更する前の表示設定に戻しました") != std::wstring::npos,
                   "that the previous layout is back");
    CloseBox(told);
  }
  E2E_CHECK_THAT(!Exists(folder.PendingRevert()), "and removes the pending revert");
  E2E_CHECK_THAT(SameRects(MonitorRects(), before), "the layout is back: %s", RectsText(MonitorRects()).c_str());
}

// What a Vantry killed while asking leaves: the layout to put back and the one asked about.
bool WritePendingRevert(const PrivateFolder& folder, const CMonitorInfoArray& previous, const CMonitorInfoArray& shown) {
  CMonitorInfoArray back = previous;
  back.SetName(kPendingRevertPreviousName);
  CMonitorInfoArray asked = shown;
  asked.SetName(kPendingRevertShownName);
  return SaveConfigs(folder.PendingRevert(), {back, asked});
}

void PendingRevert_IsAppliedAndToldAtStart(const PrivateFolder& folder, bool accepts) {
  E2E_CHECK(WritePendingRevert(folder, LiveLayout(), LiveLayout()));
  Resident resident(folder);
  if (!E2E_CHECK(resident.ready())) return;
  HWND told = WaitForWindow(resident.pid(), L"Vantry", kMessageBoxText, kApplyMs);
  if (E2E_CHECK_THAT(told != nullptr, "a pending revert is told at start")) {
    const std::wstring text = TextOf(told, kMessageBoxText);
    E2E_CHECK_THAT(text.find(L"前回の Vantry") == 0, "what happened");
    E2E_CHECK_THAT(text.find(accepts ? L"戻しました" : L"元どおりになりませんでした") != std::wstring::npos,
                   "and whether it worked");
    CloseBox(told);
  }
  E2E_CHECK_THAT(!Exists(folder.PendingRevert()), "it is done once: the file is removed");
}

// "小型": `layout` with the right monitor at 640x480. False without one.
bool SmallOf(const CMonitorInfoArray& layout, CMonitorInfoArray* small) {
  *small = layout;
  small->SetName(kSmall.c_str());
  for (int i = 0; i < small->GetSize(); ++i) {
    MONITOR_INFO& record = (*small)[i];
    if (std::strcmp(record.displayDevice.DeviceName, "\\\\.\\DISPLAY2") != 0) continue;
    record.devMode.dmPelsWidth = 640;
    record.devMode.dmPelsHeight = 480;
    record.rcMonitor.right = record.rcMonitor.left + 640;
    record.rcMonitor.bottom = record.rcMonitor.top + 480;
    return true;
  }
  return false;
}

std::vector<RECT> RectsOf(const CMonitorInfoArray& layout) {
  std::vector<RECT> rects;
  for (int i = 0; i < layout.GetSize(); ++i) rects.push_back(layout[i].rcMonitor);
  return rects;
}

// The desktop as the other tests expect it: only 会議室 saved, and applied.
void PutBackMeetingRoom(const PrivateFolder& folder, const CMonitorInfoArray& meetingRoom) {
  E2E_CHECK(SaveConfigs(folder.ConfigFile(), {meetingRoom}));
  const Finished restored = RunVantry(folder, "/apply \"" + kMeetingRoom + "\"");
  E2E_CHECK_THAT(restored.exitCode == kExitOk, "会議室 put back: exit %lu %s", restored.exitCode, restored.err.c_str());
}

// The resident started on one layout; a second process then switches to
// "小型". Switching to "会議室" in the resident and taking it back must put
// back "小型", the layout that was there just before.
void Revert_AfterAnotherProcessChangedTheLayout_PutsBackTheLayoutFromJustBefore(const PrivateFolder& folder,
                                                                                 const CMonitorInfoArray& meetingRoom,
                                                                                 bool byCountdown) {
  const char* how = byCountdown ? "the countdown" : "元に戻す";
  CMonitorInfoArray small;
  if (!E2E_CHECK_THAT(SmallOf(meetingRoom, &small), "\\\\.\\DISPLAY2 is on the desktop")) return;
  E2E_CHECK(SaveConfigs(folder.ConfigFile(), {meetingRoom, small}));
  const std::vector<RECT> smallRects = RectsOf(small);
  {
    Resident resident(folder);
    if (!E2E_CHECK(resident.ready())) return;
    // A process with a window, as the resident is, is told of the other process's change.
    e2e::UniqueWindow watcher = DisplayChangeWatcher();
    g_displayChanges = 0;
    const Finished applied = RunVantry(folder, "/apply \"" + kSmall + "\"");
    E2E_CHECK_THAT(applied.exitCode == kExitOk, "/apply 小型 from a second process: exit %lu %s", applied.exitCode,
                   applied.err.c_str());
    PumpFor(500);
    std::printf("WM_DISPLAYCHANGE seen from the other process's /apply: %d\n", g_displayChanges);
    E2E_CHECK_THAT(g_displayChanges > 0, "a window of another process gets WM_DISPLAYCHANGE");
    const bool small640 = PumpUntil([&] { return SameRects(MonitorRects(), smallRects); }, kApplyMs);
    E2E_CHECK_THAT(small640, "小型 is on the desktop: %s", RectsText(MonitorRects()).c_str());
    PumpFor(1000);

    HWND dialog = ApplyFromTheDialog(resident);  // row 1: 会議室
    if (!E2E_CHECK_THAT(dialog != nullptr, "the screen settings dialog opened")) return;
    HWND question = WaitForWindow(resident.pid(), kQuestionCaption, kKeep, kApplyMs);
    if (!E2E_CHECK_THAT(question != nullptr, "the question appears after switching to 会議室 (%s)", how)) return;
    E2E_CHECK_THAT(!SameRects(MonitorRects(), smallRects), "会議室 changed the layout: %s",
                   RectsText(MonitorRects()).c_str());
    if (!byCountdown) Click(question, kRevert);
    E2E_CHECK_THAT(PumpUntil([&] { return !::IsWindow(question); }, 25000), "the question closed (%s)", how);
    E2E_CHECK_THAT(PumpUntil([&] { return !Exists(folder.PendingRevert()); }, kApplyMs), "the revert ended");
    const bool back = PumpUntil([&] { return SameRects(MonitorRects(), smallRects); }, 10000);
    E2E_CHECK_THAT(back, "after %s the layout from just before is back: %s, expected %s", how,
                   RectsText(MonitorRects()).c_str(), RectsText(smallRects).c_str());
    HWND told = WaitForWindow(resident.pid(), kScreenSettingsCaption, kMessageBoxText, 1000);
    if (!E2E_CHECK_THAT(told == nullptr, "nothing to tell after %s", how)) {
      std::printf("told: %ls\n", TextOf(told, kMessageBoxText).c_str());
      CloseBox(told);
    }
    Click(dialog, IDCANCEL);
    PumpUntil([&] { return !::IsWindow(dialog); }, 5000);
  }
  // The desktop as the other tests expect it.
  E2E_CHECK(SaveConfigs(folder.ConfigFile(), {meetingRoom}));
  const Finished restored = RunVantry(folder, "/apply \"" + kMeetingRoom + "\"");
  E2E_CHECK_THAT(restored.exitCode == kExitOk, "会議室 put back: exit %lu", restored.exitCode);
}

// A script that lists before it applies sees that the file is missing.
void List_WithoutTheFile_ExitsTwo(const PrivateFolder& folder) {
  const std::string aside = folder.ConfigFile() + ".aside";
  if (!E2E_CHECK(::MoveFileA(folder.ConfigFile().c_str(), aside.c_str()))) return;
  const Finished list = RunVantry(folder, "/list");
  E2E_CHECK(::MoveFileA(aside.c_str(), folder.ConfigFile().c_str()));
  E2E_CHECK_THAT(list.exitCode == kExitNotFound && list.out.empty() && Contains(list.err, "MonitorInfo.dat"),
                 "/list without MonitorInfo.dat: exit %lu, stderr %s", list.exitCode, list.err.c_str());
}

// Vantry killed while it asks about 会議室, then `/apply "小型"` from outside:
// that later choice stands at the next start.
void CrashWhileAsked_ThenApplyOfAnother_NothingIsPutBackAtTheNextStart(const PrivateFolder& folder,
                                                                       const CMonitorInfoArray& meetingRoom) {
  CMonitorInfoArray small;
  if (!E2E_CHECK_THAT(SmallOf(meetingRoom, &small), "\\\\.\\DISPLAY2 is on the desktop")) return;
  E2E_CHECK(SaveConfigs(folder.ConfigFile(), {meetingRoom, small}));
  {
    Resident resident(folder);
    if (!E2E_CHECK(resident.ready())) return;
    HWND dialog = ApplyFromTheDialog(resident);  // row 1: 会議室
    if (!E2E_CHECK_THAT(dialog != nullptr, "the screen settings dialog opened")) return;
    HWND question = WaitForWindow(resident.pid(), kQuestionCaption, kKeep, kApplyMs);
    if (!E2E_CHECK_THAT(question != nullptr, "the question appears")) return;
    resident.Kill();
    E2E_CHECK_THAT(Exists(folder.PendingRevert()), "a killed Vantry leaves its pending revert");
  }
  const Finished applied = RunVantry(folder, "/apply \"" + kSmall + "\"");
  E2E_CHECK_THAT(applied.exitCode == kExitOk, "/apply 小型 after the crash: exit %lu %s", applied.exitCode,
                 applied.err.c_str());
  const std::vector<RECT> smallRects = RectsOf(small);
  E2E_CHECK_THAT(PumpUntil([&] { return SameRects(MonitorRects(), smallRects); }, kApplyMs), "小型 is on the desktop: %s",
                 RectsText(MonitorRects()).c_str());
  {
    Resident next(folder);
    HWND told = WaitForWindow(next.pid(), L"Vantry", kMessageBoxText, kApplyMs);
    if (E2E_CHECK_THAT(told != nullptr, "the next start tells the user")) {
      const std::wstring text = TextOf(told, kMessageBoxText);
      E2E_CHECK_THAT(text.find(L"元に戻しませんでした") != std::wstring::npos, "that nothing was put back: %ls",
                     text.c_str());
      CloseBox(told);
    }
    E2E_CHECK_THAT(!Exists(folder.PendingRevert()), "the pending revert is removed");
    PumpFor(1000);
    E2E_CHECK_THAT(SameRects(MonitorRects(), smallRects), "小型 stays: %s", RectsText(MonitorRects()).c_str());
  }
  PutBackMeetingRoom(folder, meetingRoom);
}

struct ConcurrentApply {
  const PrivateFolder* folder = nullptr;
  std::string arguments;
  Finished run;
  DWORD endedAt = 0;
};

DWORD WINAPI RunConcurrentApply(void* parameter) {
  auto* apply = static_cast<ConcurrentApply*>(parameter);
  apply->run = RunVantry(*apply->folder, apply->arguments);
  apply->endedAt = ::GetTickCount();
  return 0;
}

// Two switches at once: the second waits for the first, both come out as
// asked, and the desktop shows the one that ended last.
void TwoAppliesAtOnce_OneWaitsForTheOther(const PrivateFolder& folder, const CMonitorInfoArray& meetingRoom) {
  CMonitorInfoArray small;
  if (!E2E_CHECK_THAT(SmallOf(meetingRoom, &small), "\\\\.\\DISPLAY2 is on the desktop")) return;
  E2E_CHECK(SaveConfigs(folder.ConfigFile(), {meetingRoom, small}));
  ConcurrentApply first;
  first.folder = &folder;
  first.arguments = "/apply \"" + kSmall + "\"";
  vantry::UniqueHandle thread(::CreateThread(nullptr, 0, &RunConcurrentApply, &first, 0, nullptr));
  if (!E2E_CHECK(static_cast<bool>(thread))) return;
  PumpFor(700);
  const Finished second = RunVantry(folder, "/apply \"" + kMeetingRoom + "\"");
  const DWORD secondEnded = ::GetTickCount();
  E2E_CHECK(PumpUntil([&] { return ::WaitForSingleObject(thread.get(), 0) == WAIT_OBJECT_0; }, 2 * kApplyMs));
  E2E_CHECK_THAT(first.run.exitCode == kExitOk, "the first /apply (小型): exit %lu %s", first.run.exitCode,
                 first.run.err.c_str());
  E2E_CHECK_THAT(second.exitCode == kExitOk, "the second /apply (会議室): exit %lu %s", second.exitCode,
                 second.err.c_str());
  const bool smallLast = static_cast<LONG>(first.endedAt - secondEnded) > 0;
  const std::vector<RECT> last = smallLast ? RectsOf(small) : RectsOf(meetingRoom);
  std::printf("the %s /apply ended last\n", smallLast ? "first" : "second");
  E2E_CHECK_THAT(PumpUntil([&] { return SameRects(MonitorRects(), last); }, 10000),
                 "the desktop shows the /apply that ended last: %s, expected %s", RectsText(MonitorRects()).c_str(),
                 RectsText(last).c_str());
  PutBackMeetingRoom(folder, meetingRoom);
}

// The primary now, as the system lists it.
std::string PrimaryDevice() {
  DISPLAY_DEVICEA device{};
  device.cb = sizeof device;
  for (DWORD i = 0; ::EnumDisplayDevicesA(nullptr, i, &device, 0); ++i, device.cb = sizeof device) {
    if (device.StateFlags & DISPLAY_DEVICE_PRIMARY_DEVICE) return device.DeviceName;
  }
  return std::string();
}

// 会議室 laid out from its left monitor: the same arrangement shifted so that
// monitor stands at 0,0, where the primary is.
void Apply_AnotherPrimary_IsToldAsItCameOut(const PrivateFolder& folder, const CMonitorInfoArray& meetingRoom) {
  CMonitorInfoArray fromTheLeft = meetingRoom;
  fromTheLeft.SetName(kFromTheLeft.c_str());
  int left = 0;
  for (int i = 1; i < fromTheLeft.GetSize(); ++i) {
    if (fromTheLeft[i].rcMonitor.left < fromTheLeft[left].rcMonitor.left) left = i;
  }
  const LONG dx = -fromTheLeft[left].rcMonitor.left;
  const LONG dy = -fromTheLeft[left].rcMonitor.top;
  if (!E2E_CHECK_THAT(dx != 0 || dy != 0, "a monitor stands left of the primary")) return;
  for (int i = 0; i < fromTheLeft.GetSize(); ++i) {
    MONITOR_INFO& record = fromTheLeft[i];
    ::OffsetRect(&record.rcMonitor, dx, dy);
    record.devMode.dmPosition.x += dx;
    record.devMode.dmPosition.y += dy;
  }
  const std::string newPrimary = fromTheLeft[left].displayDevice.DeviceName;
  E2E_CHECK(SaveConfigs(folder.ConfigFile(), {meetingRoom, fromTheLeft}));
  const std::vector<RECT> before = MonitorRects();

  const Finished applied = RunVantry(folder, "/apply " + kFromTheLeft);
  if (PrimaryDevice() == newPrimary) {
    E2E_CHECK_THAT(applied.exitCode == kExitOk, "%s became the primary: exit %lu %s", newPrimary.c_str(),
                   applied.exitCode, applied.err.c_str());
  } else {
    std::printf("Wine kept %s as the primary; what /apply said: %s\n", PrimaryDevice().c_str(), applied.err.c_str());
    E2E_CHECK_THAT(applied.exitCode == kExitRefused, "a primary that did not change is no success: exit %lu",
                   applied.exitCode);
    E2E_CHECK_THAT(Contains(applied.err, newPrimary) && Contains(applied.err, kNotPrimary),
                   "it names %s as not the primary: %s", newPrimary.c_str(), applied.err.c_str());
    std::printf("layout before %s, after %s\n", RectsText(before).c_str(), RectsText(MonitorRects()).c_str());
  }
  PutBackMeetingRoom(folder, meetingRoom);
}

// Applies "会議室" from the dialog and leaves the question open for a screenshot.
int Show() {
  PrivateFolder folder;
  CMonitorInfoArray meetingRoom = LiveLayout();
  meetingRoom.SetName(kMeetingRoom.c_str());
  if (!folder.ok() || !SaveConfigs(folder.ConfigFile(), {meetingRoom})) return 1;
  Resident resident(folder);
  if (!resident.ready() || ApplyFromTheDialog(resident) == nullptr) return 1;
  HWND question = WaitForWindow(resident.pid(), kQuestionCaption, kKeep, kApplyMs);
  RECT box{};
  if (question != nullptr) ::GetWindowRect(question, &box);
  std::printf("question %s at (%ld,%ld)-(%ld,%ld)\n", question != nullptr ? "open" : "missing", box.left, box.top,
              box.right, box.bottom);
  std::fflush(stdout);
  if (question == nullptr) return 1;
  PumpUntil([&] { return !::IsWindow(question); }, 25000);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "show") == 0) return Show();
  PrivateFolder folder;
  if (!E2E_CHECK_THAT(folder.ok(), "the private folder %s holds the program", folder.path().c_str())) {
    return ExitCode("command_line_e2e");
  }
  CMonitorInfoArray meetingRoom = LiveLayout();
  meetingRoom.SetName(kMeetingRoom.c_str());
  E2E_CHECK(SaveConfigs(folder.ConfigFile(), {meetingRoom}));
  std::printf("%s desktop\n", AllMonitorsHaveModes() ? "RandR" : "Xinerama (no modes for the other monitors)");

  const bool accepts = CommandLine_WithoutAResident(folder);
  List_WithoutTheFile_ExitsTwo(folder);
  {
    Resident resident(folder);
    if (E2E_CHECK_THAT(resident.ready(), "the resident copy started in the private folder")) {
      Command_MovesTheForegroundWindowThroughTheResident(folder, resident);
      Chord_RunsApplyOfItsConfiguration(resident, accepts);
    }
  }
  PendingRevert_IsAppliedAndToldAtStart(folder, accepts);
  Question_CountsDownAndReverts(folder, accepts);
  if (accepts) {
    Revert_AfterAnotherProcessChangedTheLayout_PutsBackTheLayoutFromJustBefore(folder, meetingRoom, false);
    Revert_AfterAnotherProcessChangedTheLayout_PutsBackTheLayoutFromJustBefore(folder, meetingRoom, true);
    CrashWhileAsked_ThenApplyOfAnother_NothingIsPutBackAtTheNextStart(folder, meetingRoom);
    TwoAppliesAtOnce_OneWaitsForTheOther(folder, meetingRoom);
    Apply_AnotherPrimary_IsToldAsItCameOut(folder, meetingRoom);
  }
  return ExitCode("command_line_e2e");
}
