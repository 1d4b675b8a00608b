// The screen settings dialog of a running Vantry.exe under Wine, driven as a
// user would through its controls: opened by a tray click, configurations
// added, renamed, moved and deleted, the file written on 閉じる(&X) and left
// alone on キャンセル, a damaged file kept as .bak, a refused save told.
// Vantry runs with a private working folder, so MonitorInfo.dat is the test's.
//
//   screen_settings_e2e.exe              the tests
//   screen_settings_e2e.exe show N       opens the dialog (and the name dialog)
//                                        for N seconds, for a screenshot
#include <windows.h>
#include <commctrl.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "e2e/app/vantry_session.h"
#include "e2e/support/beside_files.h"
#include "e2e/support/checks.h"
#include "e2e/support/message_pump.h"
#include "e2e/support/monitor_rects.h"
#include "e2e/support/other_process_windows.h"
#include "e2e/support/remote_list_view.h"
#include "e2e/support/scratch_folder.h"

using namespace e2e;

namespace {


constexpr wchar_t kDialogCaption[] = L"\x753B\x9762\x8A2D\x5B9A";  // 画面設定
constexpr wchar_t kNameCaption[] = L"\x8A2D\x5B9A\x540D";          // 設定名
// "現在のモニタ状態" and "新しい設定" in code page 932.
const std::string kLiveName = "\x8C\xBB\x8D\xDD\x82\xCC\x83\x82\x83\x6A\x83\x5E\x8F\xF3\x91\xD4";
const std::string kNewName = "\x90V\x82\xB5\x82\xA2\x90\xDD\x92\xE8";
// "会議室" in code page 932 and UTF-16.
const std::string kMeetingRoom = "\x89\xEF\x8B\x63\x8E\xBA";
constexpr wchar_t kMeetingRoomW[] = L"\x4F1A\x8B70\x5BA4";

// ---- a private working folder ----

// MonitorInfo.dat and its .bak and .tmp, written by Vantry there.
class WorkFolder {
 public:
  const std::string& path() const { return folder_.path(); }
  std::string File() const { return folder_.File("MonitorInfo.dat"); }

 private:
  ScratchFolder folder_{TempFolder(), "vantry-screen-e2e-"};
};

// ---- windows of Vantry's process ----

// A message box of Vantry's: the dialog-class window with the given caption
// and the static text of a message box.
HWND WaitForMessageBox(DWORD process, DWORD timeoutMs = 5000) {
  return WaitForWindow(process, kDialogCaption, kMessageBoxText, timeoutMs);
}

std::wstring MessageText(HWND box) { return TextOf(box, kMessageBoxText); }

// Lets Vantry handle what was posted (and what that posted in turn).
void Settle() { PumpFor(300); }

// ---- MonitorInfo.dat as the test reads it ----

struct SavedConfig {
  std::string name;  // the text before the NUL
  std::vector<std::string> devices;
  std::vector<RECT> rects;
};

std::int32_t Int32At(const std::string& bytes, std::size_t at) {
  std::int32_t value = 0;
  std::memcpy(&value, bytes.data() + at, 4);
  return value;
}

// Empty with *ok false when the bytes are not a whole file of the format.
std::vector<SavedConfig> ParseFile(const std::string& bytes, bool* ok) {
  std::vector<SavedConfig> configs;
  *ok = false;
  if (bytes.size() < 8 || Int32At(bytes, 0) != 1) return configs;
  const std::int32_t count = Int32At(bytes, 4);
  std::size_t at = 8;
  for (std::int32_t i = 0; i < count; ++i) {
    if (bytes.size() < at + 104) return configs;
    SavedConfig config;
    config.name = std::string(bytes.data() + at, strnlen(bytes.data() + at, 100));
    const std::int32_t monitors = Int32At(bytes, at + 100);
    at += 104;
    if (monitors < 0 || bytes.size() < at + 600u * static_cast<std::size_t>(monitors)) return configs;
    for (std::int32_t m = 0; m < monitors; ++m, at += 600) {
      config.devices.push_back(std::string(bytes.data() + at + 8, strnlen(bytes.data() + at + 8, 32)));
      RECT rect;
      std::memcpy(&rect, bytes.data() + at + 584, sizeof rect);
      config.rects.push_back(rect);
    }
    configs.push_back(config);
  }
  *ok = at == bytes.size();
  return configs;
}

std::vector<std::string> NamesOf(const std::vector<SavedConfig>& configs) {
  std::vector<std::string> names;
  for (const auto& c : configs) names.push_back(c.name);
  return names;
}

std::string Joined(const std::vector<std::string>& texts) {
  std::string joined;
  for (const auto& t : texts) joined += "[" + t + "]";
  return joined;
}

// ---- one session: Vantry running in the work folder ----

class Session {
 public:
  explicit Session(const WorkFolder& folder) {
    started_ = vantry_.Start(folder.path()) && vantry_.WaitUntilReady(10000);
  }
  bool started() const { return started_; }
  DWORD pid() const { return ::GetProcessId(vantry_.process()); }
  HWND mainWindow() const { return vantry_.dialog(); }
  HANDLE process() const { return vantry_.process(); }

  void TrayLeftClick() { ::PostMessageA(vantry_.dialog(), kTrayMessage, 1, WM_LBUTTONUP); }

  HWND OpenDialog() {
    TrayLeftClick();
    HWND dialog = WaitForWindow(pid(), kDialogCaption, kConfigList);
    Settle();
    return dialog;
  }

  // Runs the name dialog that `button` opens and enters `name` (UTF-16).
  bool EnterName(HWND dialog, int button, const std::wstring& name) {
    Click(dialog, button);
    HWND nameDialog = WaitForWindow(pid(), kNameCaption, kNameEdit);
    if (nameDialog == nullptr) return false;
    if (!name.empty()) ::SendMessageW(::GetDlgItem(nameDialog, kNameEdit), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(name.c_str()));
    Click(nameDialog, IDOK);
    const bool closed = PumpUntil([&] { return !::IsWindow(nameDialog); }, 5000);
    Settle();
    return closed;
  }

  bool WaitClosed(HWND dialog) { return PumpUntil([&] { return !::IsWindow(dialog); }, 5000); }

 private:
  appe2e::VantryProcess vantry_;
  bool started_ = false;
};

std::string Utf16ToCp932(const std::wstring& text) {
  const int n = ::WideCharToMultiByte(932, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
  std::string bytes(static_cast<std::size_t>(n > 0 ? n - 1 : 0), '\0');
  if (n > 1) ::WideCharToMultiByte(932, 0, text.c_str(), -1, &bytes[0], n, nullptr, nullptr);
  return bytes;
}

// ---- the tests ----

void EditAndClose_WritesExactlyTheList(const WorkFolder& folder) {
  Session session(folder);
  if (!E2E_CHECK(session.started())) return;
  HWND dialog = session.OpenDialog();
  if (!E2E_CHECK_THAT(dialog != nullptr, "the screen settings dialog opened on a tray click")) return;
  RemoteListView configs(session.process(), ::GetDlgItem(dialog, kConfigList));
  RemoteListView monitors(session.process(), ::GetDlgItem(dialog, kMonitorList));

  const std::vector<RECT> live = MonitorRects();
  E2E_CHECK_THAT(configs.Column(1) == std::vector<std::string>{kLiveName}, "rows %s", Joined(configs.Column(1)).c_str());
  E2E_CHECK_THAT(monitors.Count() == static_cast<int>(live.size()), "%d monitor rows", monitors.Count());
  for (int i = 0; i < monitors.Count() && i < static_cast<int>(live.size()); ++i) {
    const RECT& r = live[static_cast<std::size_t>(i)];
    char size[64], position[96];
    std::snprintf(size, sizeof size, "%ld x %ld", r.right - r.left, r.bottom - r.top);
    std::snprintf(position, sizeof position, "(%ld,%ld)-(%ld,%ld)", r.left, r.top, r.right, r.bottom);
    E2E_CHECK_THAT(monitors.Text(i, 1) == size, "monitor %d size %s, expected %s", i, monitors.Text(i, 1).c_str(), size);
    E2E_CHECK_THAT(monitors.Text(i, 2) == position, "monitor %d at %s", i, monitors.Text(i, 2).c_str());
    E2E_CHECK_THAT(monitors.Text(i, 0).rfind("\\\\.\\DISPLAY", 0) == 0, "device %s", monitors.Text(i, 0).c_str());
  }
  E2E_CHECK(!::IsWindowEnabled(::GetDlgItem(dialog, kDeleteConfig)));
  E2E_CHECK(!::IsWindowEnabled(::GetDlgItem(dialog, kRenameConfig)));

  // A second click while it is open opens no second dialog.
  session.TrayLeftClick();
  Settle();
  E2E_CHECK_THAT(WindowsOf(session.pid(), kDialogCaption, kConfigList).size() == 1, "one dialog");

  // Three configurations of the live layout: "会議室", "新しい設定", "b".
  E2E_CHECK(session.EnterName(dialog, kAddConfig, kMeetingRoomW));
  E2E_CHECK(session.EnterName(dialog, kAddConfig, L""));
  E2E_CHECK(session.EnterName(dialog, kAddConfig, L"b"));
  E2E_CHECK_THAT(configs.Column(1) == (std::vector<std::string>{kLiveName, kMeetingRoom, kNewName, "b"}),
                 "rows %s", Joined(configs.Column(1)).c_str());
  E2E_CHECK_THAT(configs.Selected() == 0, "the live row stays selected (%d)", configs.Selected());

  // Rename row 2 with 101 bytes: "a" and 50 × "あ" is cut to "a" and 44 × "あ" (89 bytes).
  configs.Select(2);
  Settle();
  E2E_CHECK(::IsWindowEnabled(::GetDlgItem(dialog, kRenameConfig)));
  std::wstring longName = L"a";
  for (int i = 0; i < 50; ++i) longName += L'\x3042';
  E2E_CHECK(session.EnterName(dialog, kRenameConfig, longName));
  const std::string cut = Utf16ToCp932(longName.substr(0, 45));
  E2E_CHECK_THAT(configs.Text(2, 1) == cut, "renamed to %zu bytes", configs.Text(2, 1).size());

  // Up: row 2 goes above "会議室"; then delete "b" (the last row).
  Click(dialog, kConfigUp);
  Settle();
  E2E_CHECK_THAT(configs.Selected() == 1, "selection follows the moved row (%d)", configs.Selected());
  configs.Select(3);
  Settle();
  Click(dialog, kDeleteConfig);
  Settle();
  E2E_CHECK_THAT(configs.Column(1) == (std::vector<std::string>{kLiveName, cut, kMeetingRoom}), "rows %s",
                 Joined(configs.Column(1)).c_str());
  E2E_CHECK_THAT(configs.Selected() == 2, "the new last row is selected (%d)", configs.Selected());

  Click(dialog, IDOK);
  E2E_CHECK(session.WaitClosed(dialog));
  std::string bytes;
  E2E_CHECK(ReadWholeFile(folder.File(), &bytes));
  bool whole = false;
  const auto saved = ParseFile(bytes, &whole);
  E2E_CHECK_THAT(whole, "MonitorInfo.dat is %zu bytes of whole configurations", bytes.size());
  E2E_CHECK_THAT(NamesOf(saved) == (std::vector<std::string>{cut, kMeetingRoom}), "saved %s",
                 Joined(NamesOf(saved)).c_str());
  E2E_CHECK_THAT(bytes.size() == 8 + 2 * (104 + 600 * live.size()), "%zu bytes", bytes.size());
  for (const SavedConfig& config : saved) {
    E2E_CHECK_THAT(config.rects.size() == live.size(), "%zu monitors saved", config.rects.size());
    for (std::size_t m = 0; m < config.rects.size() && m < live.size(); ++m) {
      E2E_CHECK(std::memcmp(&config.rects[m], &live[m], sizeof(RECT)) == 0);
    }
  }

  // Reopened: the same rows in the same order.
  dialog = session.OpenDialog();
  if (!E2E_CHECK(dialog != nullptr)) return;
  RemoteListView again(session.process(), ::GetDlgItem(dialog, kConfigList));
  E2E_CHECK_THAT(again.Column(1) == (std::vector<std::string>{kLiveName, cut, kMeetingRoom}), "reopened %s",
                 Joined(again.Column(1)).c_str());
  E2E_CHECK_THAT(again.Column(0) == (std::vector<std::string>{"0", "1", "2"}), "numbers %s",
                 Joined(again.Column(0)).c_str());

  // キャンセル after edits leaves the file byte for byte.
  again.Select(1);
  Settle();
  Click(dialog, kDeleteConfig);
  Settle();
  E2E_CHECK(session.EnterName(dialog, kAddConfig, L"gone"));
  Click(dialog, IDCANCEL);
  E2E_CHECK(session.WaitClosed(dialog));
  std::string after;
  E2E_CHECK(ReadWholeFile(folder.File(), &after));
  E2E_CHECK_THAT(after == bytes, "キャンセル left the file as it was");
}

void DamagedFile_OpensWithWhatWasReadAndKeepsABak(const WorkFolder& folder) {
  std::string bytes;
  if (!E2E_CHECK(ReadWholeFile(folder.File(), &bytes))) return;
  const std::string damaged = bytes.substr(0, bytes.size() - 100);
  E2E_CHECK(WriteWholeFile(folder.File(), damaged));

  Session session(folder);
  if (!E2E_CHECK(session.started())) return;
  session.TrayLeftClick();
  HWND box = WaitForMessageBox(session.pid());
  if (!E2E_CHECK_THAT(box != nullptr, "the damage is told when the dialog opens")) return;
  const std::wstring text = MessageText(box);
  E2E_CHECK_THAT(text.find(L"MonitorInfo.dat.bak") != std::wstring::npos, "the message names the copy");
  ::PostMessageA(box, WM_COMMAND, IDOK, 0);
  HWND dialog = WaitForWindow(session.pid(), kDialogCaption, kConfigList);
  if (!E2E_CHECK(dialog != nullptr)) return;
  Settle();
  RemoteListView configs(session.process(), ::GetDlgItem(dialog, kConfigList));
  E2E_CHECK_THAT(configs.Count() == 2, "the live row and the one configuration read whole (%d rows)", configs.Count());
  Click(dialog, IDOK);
  E2E_CHECK(session.WaitClosed(dialog));
  std::string kept;
  E2E_CHECK(ReadWholeFile(folder.File() + ".bak", &kept));
  E2E_CHECK_THAT(kept == damaged, "MonitorInfo.dat.bak holds the damaged file");
  std::string rewritten;
  E2E_CHECK(ReadWholeFile(folder.File(), &rewritten));
  bool whole = false;
  E2E_CHECK_THAT(ParseFile(rewritten, &whole).size() == 1 && whole, "rewritten with the configuration read");
}

void UnwritableFile_KeepsTheDialogOpenWithAMessage(const WorkFolder& folder) {
  E2E_CHECK(::SetFileAttributesA(folder.File().c_str(), FILE_ATTRIBUTE_READONLY) != 0);
  Session session(folder);
  if (!E2E_CHECK(session.started())) return;
  HWND dialog = session.OpenDialog();
  if (!E2E_CHECK(dialog != nullptr)) return;
  E2E_CHECK(session.EnterName(dialog, kAddConfig, L"new"));
  Click(dialog, IDOK);
  HWND box = WaitForMessageBox(session.pid());
  E2E_CHECK_THAT(box != nullptr, "a refused save is told");
  if (box != nullptr) {
    const std::wstring text = MessageText(box);
    E2E_CHECK_THAT(text.find(L"MonitorInfo.dat") != std::wstring::npos, "the message names the file");
    ::PostMessageA(box, WM_COMMAND, IDOK, 0);
    PumpUntil([&] { return !::IsWindow(box); }, 5000);
  }
  Settle();
  E2E_CHECK_THAT(::IsWindow(dialog), "the dialog stays open with the user's work");
  Click(dialog, IDCANCEL);
  E2E_CHECK(session.WaitClosed(dialog));
  ::SetFileAttributesA(folder.File().c_str(), FILE_ATTRIBUTE_NORMAL);
}

// Whether `upper` is above `lower` in the z-order.
bool IsAbove(HWND upper, HWND lower) {
  for (HWND below = ::GetWindow(upper, GW_HWNDNEXT); below != nullptr; below = ::GetWindow(below, GW_HWNDNEXT)) {
    if (below == lower) return true;
  }
  return false;
}

// Windows without an owner get a taskbar button; owned ones do not, unless
// they ask for one with WS_EX_APPWINDOW.
bool HasNoTaskbarButton(HWND hwnd) {
  return ::GetWindow(hwnd, GW_OWNER) != nullptr && (::GetWindowLongW(hwnd, GWL_EXSTYLE) & WS_EX_APPWINDOW) == 0;
}

void NameDialog_IsOwned_AndKeepsItsOwnerDisabledAndBehind(const WorkFolder& folder) {
  Session session(folder);
  if (!E2E_CHECK(session.started())) return;
  HWND dialog = session.OpenDialog();
  if (!E2E_CHECK(dialog != nullptr)) return;
  E2E_CHECK_THAT(::GetWindow(dialog, GW_OWNER) == session.mainWindow(), "画面設定 is owned by the main window");
  E2E_CHECK_THAT(HasNoTaskbarButton(dialog), "画面設定 has no taskbar button of its own");
  E2E_CHECK_THAT(!::IsWindowEnabled(session.mainWindow()), "the main window is disabled under 画面設定");

  Click(dialog, kAddConfig);
  HWND nameDialog = WaitForWindow(session.pid(), kNameCaption, kNameEdit);
  if (!E2E_CHECK_THAT(nameDialog != nullptr, "設定名 opened")) return;
  Settle();
  E2E_CHECK_THAT(::GetWindow(nameDialog, GW_OWNER) == dialog, "設定名 is owned by 画面設定");
  E2E_CHECK_THAT(HasNoTaskbarButton(nameDialog), "設定名 has no taskbar button of its own");
  E2E_CHECK_THAT(!::IsWindowEnabled(dialog), "画面設定 is disabled while 設定名 is open");

  // The user types the name straight away: the focus is in the name box and
  // the offered name is selected, so that typing replaces it.
  HWND edit = ::GetDlgItem(nameDialog, kNameEdit);
  GUITHREADINFO gui{};
  gui.cbSize = sizeof gui;
  ::GetGUIThreadInfo(::GetWindowThreadProcessId(nameDialog, nullptr), &gui);
  E2E_CHECK_THAT(gui.hwndFocus == edit, "the focus is on control %d of 設定名, not the name box",
                 gui.hwndFocus != nullptr ? ::GetDlgCtrlID(gui.hwndFocus) : 0);
  const DWORD selection = static_cast<DWORD>(::SendMessageW(edit, EM_GETSEL, 0, 0));
  const int length = static_cast<int>(::SendMessageW(edit, WM_GETTEXTLENGTH, 0, 0));
  E2E_CHECK_THAT(length > 0 && LOWORD(selection) == 0 && HIWORD(selection) == length,
                 "characters %u to %u of %d are selected", LOWORD(selection), HIWORD(selection), length);

  // A tray click meanwhile brings the dialogs forward, 設定名 still in front.
  session.TrayLeftClick();
  Settle();
  E2E_CHECK_THAT(WindowsOf(session.pid(), kDialogCaption, kConfigList).size() == 1, "still one 画面設定");
  E2E_CHECK_THAT(::IsWindowVisible(nameDialog) && IsAbove(nameDialog, dialog), "設定名 stays in front of 画面設定");
  E2E_CHECK_THAT(!::IsWindowEnabled(dialog), "画面設定 stays disabled");

  Click(nameDialog, IDCANCEL);
  E2E_CHECK(PumpUntil([&] { return !::IsWindow(nameDialog); }, 5000));
  Settle();
  E2E_CHECK_THAT(::IsWindowEnabled(dialog), "画面設定 is enabled again once 設定名 is closed");
  Click(dialog, IDCANCEL);
  E2E_CHECK(session.WaitClosed(dialog));
  E2E_CHECK_THAT(::IsWindowEnabled(session.mainWindow()), "the main window is enabled again");
}

int Show(int seconds) {
  WorkFolder folder;
  Session session(folder);
  if (!session.started()) return 1;
  HWND dialog = session.OpenDialog();
  if (dialog == nullptr) return 1;
  session.EnterName(dialog, kAddConfig, kMeetingRoomW);
  std::printf("screen settings dialog open\n");
  std::fflush(stdout);
  PumpFor(static_cast<DWORD>(seconds) * 500);
  Click(dialog, kAddConfig);  // the name dialog over it
  HWND nameDialog = WaitForWindow(session.pid(), kNameCaption, kNameEdit);
  RECT rect{};
  if (nameDialog != nullptr) ::GetWindowRect(nameDialog, &rect);
  std::printf("name dialog %s at (%ld,%ld)-(%ld,%ld)\n", nameDialog != nullptr ? "open" : "missing", rect.left,
              rect.top, rect.right, rect.bottom);
  std::fflush(stdout);
  PumpFor(static_cast<DWORD>(seconds) * 500);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "show") == 0) return Show(std::atoi(argv[2]));
  WorkFolder folder;
  NameDialog_IsOwned_AndKeepsItsOwnerDisabledAndBehind(folder);
  EditAndClose_WritesExactlyTheList(folder);
  DamagedFile_OpensWithWhatWasReadAndKeepsABak(folder);
  UnwritableFile_KeepsTheDialogOpenWithAMessage(folder);
  return ExitCode("screen_settings_e2e");
}
