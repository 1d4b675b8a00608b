// The key assignment dialog under Wine, in a running Vantry.exe: opened with
// the tray menu's キーボード設定(&C) and driven through its control ids as the
// controls themselves would report a user's clicks.
//
//   keydialog_e2e.exe                  the tests
//   keydialog_e2e.exe show SECONDS     opens the dialog over the shipped files
//                                      for SECONDS, for a screenshot
#include <windows.h>
#include <commctrl.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "e2e/app/vantry_session.h"
#include "e2e/support/beside_files.h"
#include "e2e/support/checks.h"
#include "e2e/support/message_pump.h"
#include "e2e/support/monitor_rects.h"
#include "e2e/support/rects.h"
#include "e2e/support/test_window.h"
#include "hooklib/key_dialog_texts.h"
#include "platform/placeholders.h"

using namespace appe2e;
using namespace e2e;

namespace {

// Control ids of template 2002.
constexpr int kKeyList = 2004, kKeyCombo = 2005, kShift = 2006, kCtrl = 2007, kAlt = 2008;
constexpr int kCommandCombo = 2009, kAdd = 2010, kWin = 2012, kNote = 2026;

// Aliases in code page 932: 次のモニタへ, 前のモニタへ, 最小化, 最大化／元に戻す.
constexpr char kNextAlias[] = "\x8E\x9F\x82\xCC\x83\x82\x83j\x83^\x82\xD6";
constexpr char kPrevAlias[] = "\x91O\x82\xCC\x83\x82\x83j\x83^\x82\xD6";
constexpr char kIconicAlias[] = "\x8D\xC5\x8F\xAC\x89\xBB";
constexpr char kToggleAlias[] = "\x8D\xC5\x91\xE5\x89\xBB\x81^\x8C\xB3\x82\xC9\x96\xDF\x82\xB7";

std::string CommandTable() {
  return std::string("# e2e\r\n") + kNextAlias + ",CMD_MOVENEXTSCREEN\r\n" + kPrevAlias +
         ",CMD_MOVEPREVSCREEN\r\n" + kIconicAlias + ",CMD_ICONIC\r\n" + kToggleAlias +
         ",CMD_MAXIMIZE_NORMAL\r\n";
}

struct Desktop {
  std::vector<RECT> monitors = MonitorRects();
  RECT On(int i) const {
    const RECT& m = monitors[static_cast<std::size_t>(i) % monitors.size()];
    return RECT{m.left + 100, m.top + 50, m.left + 500, m.top + 350};
  }
};

bool WaitForMenu(bool shown, DWORD timeoutMs) {
  return PumpUntil([&] { return VisibleWindowsOfClass("#32768").empty() != shown; }, timeoutMs);
}

// The key assignment dialog of a count of monitors: "×N Vantry".
HWND FindKeyDialog(int monitors) {
  const std::wstring caption = L"\x00D7" + std::to_wstring(monitors) + L" Vantry";
  HWND dialog = ::FindWindowW(L"#32770", caption.c_str());
  return dialog && ::IsWindowVisible(dialog) ? dialog : nullptr;
}

// Right click on the tray icon, then the menu's access key C.
HWND OpenFromTrayMenu(VantryProcess& vantry, int monitors) {
  ::PostMessageA(vantry.dialog(), 32770, 1, WM_RBUTTONUP);
  if (!E2E_CHECK(WaitForMenu(true, 3000))) return nullptr;
  PressChord(KeyChord{'C', false});
  HWND dialog = nullptr;
  E2E_CHECK(PumpUntil([&] { return (dialog = FindKeyDialog(monitors)) != nullptr; }, 5000));
  return dialog;
}

// What the combo box reports when the user picks an entry.
bool ChooseEntry(HWND dialog, int comboId, const char* text) {
  HWND combo = ::GetDlgItem(dialog, comboId);
  const LRESULT index = ::SendMessageA(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                       reinterpret_cast<LPARAM>(text));
  if (index == CB_ERR) return false;
  ::SendMessageA(combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
  ::SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(comboId, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
  return true;
}

// What the command combo box reports when the user types into it.
void TypeCommand(HWND dialog, const std::string& text) {
  HWND combo = ::GetDlgItem(dialog, kCommandCombo);
  ::SendMessageA(combo, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
  ::SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(kCommandCombo, CBN_EDITUPDATE), reinterpret_cast<LPARAM>(combo));
  ::SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(kCommandCombo, CBN_EDITCHANGE), reinterpret_cast<LPARAM>(combo));
}

void SetModifiers(HWND dialog, bool shift, bool ctrl, bool alt, bool win) {
  const std::pair<int, bool> boxes[] = {{kShift, shift}, {kCtrl, ctrl}, {kAlt, alt}, {kWin, win}};
  for (const auto& [id, wanted] : boxes) {
    const bool checked = ::IsDlgButtonChecked(dialog, id) == BST_CHECKED;
    if (checked != wanted) ::SendMessageA(::GetDlgItem(dialog, id), BM_CLICK, 0, 0);
  }
}

bool ChooseChord(HWND dialog, const char* key, bool shift, bool ctrl, bool alt, bool win) {
  if (!ChooseEntry(dialog, kKeyCombo, key)) return false;
  SetModifiers(dialog, shift, ctrl, alt, win);
  return true;
}

bool AddEnabled(HWND dialog) { return ::IsWindowEnabled(::GetDlgItem(dialog, kAdd)) != FALSE; }

bool Click(HWND dialog, int id) {
  ::SendMessageA(::GetDlgItem(dialog, id), BM_CLICK, 0, 0);
  return true;
}

std::string NoteText(HWND dialog) { return ControlText(dialog, kNote); }

std::string KeymapPath() { return ProgramFolder() + "keymap.dat"; }

// Read with every sharing allowed, so that reading it never stands in the way
// of Vantry replacing it.
std::string ReadKeymap() {
  HANDLE file = ::CreateFileA(KeymapPath().c_str(), GENERIC_READ,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return std::string();
  std::string bytes;
  char buffer[4096];
  DWORD read = 0;
  while (::ReadFile(file, buffer, sizeof buffer, &read, nullptr) && read > 0) bytes.append(buffer, read);
  ::CloseHandle(file);
  return bytes;
}

HWND FindMessageBox(const VantryProcess& vantry);

// Vantry has come back from the key settings once the tray menu opens again
// (it ignores tray clicks while the dialog and the saving after it run).
// Reading keymap.dat before that could stand in the way of its replacement.
bool WaitUntilKeySettingsReturned(const VantryProcess& vantry) {
  const bool returned = PumpUntil(
      [&] {
        ::PostMessageA(vantry.dialog(), 32770, 1, WM_RBUTTONUP);
        return WaitForMenu(true, 300);
      },
      5000);
  PressChord(KeyChord{VK_ESCAPE, false});
  WaitForMenu(false, 3000);
  return returned;
}

// A message box Vantry showed where none was expected: told and closed.
void NoMessageBox(const VantryProcess& vantry) {
  if (HWND box = FindMessageBox(vantry)) {
    E2E_CHECK_THAT(false, "unexpected message: %s", ControlText(box, 0xFFFF).c_str());
    ::PostMessageA(box, WM_COMMAND, IDOK, 0);
    PumpFor(300);
  }
}

bool PressAndExpectRect(const KeyChord& chord, bool ctrl, MovableWindow& window, const RECT& expected) {
  // Shift comes with the chord; Ctrl is pressed around it here.
  INPUT inputs[6] = {};
  int n = 0;
  auto key = [&](WORD vk, bool up) {
    inputs[n].type = INPUT_KEYBOARD;
    inputs[n].ki.wVk = vk;
    inputs[n].ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    ++n;
  };
  if (ctrl) key(VK_CONTROL, false);
  if (chord.shift) key(VK_SHIFT, false);
  key(chord.virtKey, false);
  key(chord.virtKey, true);
  if (chord.shift) key(VK_SHIFT, true);
  if (ctrl) key(VK_CONTROL, true);
  ::SendInput(static_cast<UINT>(n), inputs, sizeof(INPUT));
  return PumpUntil([&] { return SameRect(window.NormalRect(), expected); }, 3000);
}

void AddAndOk(VantryProcess& vantry, const Desktop& desktop, MovableWindow& window) {
  HWND dialog = OpenFromTrayMenu(vantry, 3);
  if (!dialog) return;
  E2E_CHECK(::SendMessageA(::GetDlgItem(dialog, kKeyList), LVM_GETITEMCOUNT, 0, 0) == 1);

  // While the dialog is open the hook is suspended: the chord reaches the
  // window and moves nothing; and tray clicks open no menu.
  window.Place(desktop.On(0), SW_SHOWNORMAL);
  E2E_CHECK(window.BringToForeground());
  const int before = window.KeyDowns(VK_F1);
  PressAndExpectRect(KeyChord{VK_F1, false}, true, window, desktop.On(1));
  E2E_CHECK_THAT(window.KeyDowns(VK_F1) == before + 1, "Ctrl+F1 reached the window %d times",
                 window.KeyDowns(VK_F1) - before);
  E2E_CHECK(SameRect(window.NormalRect(), desktop.On(0)));
  ::PostMessageA(vantry.dialog(), 32770, 1, WM_RBUTTONUP);
  ::PostMessageA(vantry.dialog(), 32770, 1, WM_LBUTTONUP);
  PumpFor(500);
  E2E_CHECK(VisibleWindowsOfClass("#32768").empty());
  E2E_CHECK(FindKeyDialog(3) == dialog);
  // Owned by Vantry's main window, which it keeps disabled meanwhile; an
  // owned dialog gets no taskbar button of its own.
  E2E_CHECK(::GetWindow(dialog, GW_OWNER) == vantry.dialog());
  E2E_CHECK(!::IsWindowEnabled(vantry.dialog()));
  E2E_CHECK((::GetWindowLongW(dialog, GWL_EXSTYLE) & WS_EX_APPWINDOW) == 0);

  // Shift+Ctrl+F6 to the next monitor, chosen by its Japanese alias.
  E2E_CHECK(ChooseChord(dialog, "F6", true, true, false, false));
  E2E_CHECK(ChooseEntry(dialog, kCommandCombo, kNextAlias));
  E2E_CHECK(PumpUntil([&] { return AddEnabled(dialog); }, 3000));
  Click(dialog, kAdd);
  E2E_CHECK(::SendMessageA(::GetDlgItem(dialog, kKeyList), LVM_GETITEMCOUNT, 0, 0) == 2);
  Click(dialog, IDOK);
  E2E_CHECK(PumpUntil([&] { return FindKeyDialog(3) == nullptr; }, 3000));

  const std::string added = std::string("F6,1,1,0,0,") + kNextAlias + "\r\n";
  const std::string kept = std::string("F1,0,1,0,0,") + kNextAlias + "\r\n";
  PumpFor(300);
  NoMessageBox(vantry);
  E2E_CHECK(WaitUntilKeySettingsReturned(vantry));
  const std::string keymap = ReadKeymap();
  E2E_CHECK(keymap.find(added) != std::string::npos);
  E2E_CHECK_THAT(keymap.find(kept) != std::string::npos && keymap.find('#') == std::string::npos,
                 "keymap.dat: %s", keymap.c_str());

  // The new chord works at once.
  window.Place(desktop.On(0), SW_SHOWNORMAL);
  E2E_CHECK(window.BringToForeground());
  E2E_CHECK(PressAndExpectRect(KeyChord{VK_F6, true}, true, window, desktop.On(1)));
  E2E_CHECK(PressAndExpectRect(KeyChord{VK_F1, false}, true, window, desktop.On(2)));
}

// Like the other dialogs, in the middle of the primary monitor's work area,
// not at the screen's corner over the tray icon.
void OpensCentredOnThePrimaryWorkArea(VantryProcess& vantry) {
  HWND dialog = OpenFromTrayMenu(vantry, 3);
  if (!dialog) return;
  RECT box{};
  ::GetWindowRect(dialog, &box);
  const POINT off = OffPrimaryWorkAreaCentre(dialog);
  E2E_CHECK_THAT(off.x >= -2 && off.x <= 2 && off.y >= -2 && off.y <= 2,
                 "the key dialog at (%ld,%ld)-(%ld,%ld) is off the primary work area's centre by (%ld,%ld)", box.left,
                 box.top, box.right, box.bottom, off.x, off.y);
  Click(dialog, IDCANCEL);
  E2E_CHECK(PumpUntil([&] { return FindKeyDialog(3) == nullptr; }, 3000));
  E2E_CHECK(WaitUntilKeySettingsReturned(vantry));
}

bool Checked(HWND dialog, int id) { return ::IsDlgButtonChecked(dialog, id) == BST_CHECKED; }

// The list moves its selection only after telling of the key; the editors
// follow the row the arrow keys reach.
void ArrowKeysLoadRows(VantryProcess& vantry) {
  HWND dialog = OpenFromTrayMenu(vantry, 3);
  if (!dialog) return;
  E2E_CHECK(e2e::BringToForeground(dialog, 300));
  ::PostMessageA(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(::GetDlgItem(dialog, kKeyList)), TRUE);
  PumpFor(200);
  struct Step {
    const char* key;
    bool shift;
  };
  for (const Step& step : {Step{"F1", false}, Step{"F6", true}}) {
    PressChord(KeyChord{VK_DOWN, false});
    E2E_CHECK_THAT(PumpUntil([&] { return ControlText(dialog, kKeyCombo) == step.key; }, 3000),
                   "after Down the key list shows %s, expected %s", ControlText(dialog, kKeyCombo).c_str(),
                   step.key);
    E2E_CHECK(Checked(dialog, kCtrl) && Checked(dialog, kShift) == step.shift);
    E2E_CHECK(ControlText(dialog, kCommandCombo) == kNextAlias);
  }
  Click(dialog, IDCANCEL);
  E2E_CHECK(PumpUntil([&] { return FindKeyDialog(3) == nullptr; }, 3000));
  E2E_CHECK(WaitUntilKeySettingsReturned(vantry));
}

void CancelChangesNothing(VantryProcess& vantry, const Desktop& desktop, MovableWindow& window) {
  const std::string before = ReadKeymap();
  HWND dialog = OpenFromTrayMenu(vantry, 3);
  if (!dialog) return;
  E2E_CHECK(ChooseChord(dialog, "F7", false, true, false, false));
  TypeCommand(dialog, "CMD_MOVENEXTSCREEN");
  E2E_CHECK(PumpUntil([&] { return AddEnabled(dialog); }, 3000));
  Click(dialog, kAdd);
  Click(dialog, IDCANCEL);
  E2E_CHECK(PumpUntil([&] { return FindKeyDialog(3) == nullptr; }, 3000));
  E2E_CHECK(WaitUntilKeySettingsReturned(vantry));
  E2E_CHECK(ReadKeymap() == before);
  window.Place(desktop.On(0), SW_SHOWNORMAL);
  E2E_CHECK(window.BringToForeground());
  const int keyDowns = window.KeyDowns(VK_F7);
  PressAndExpectRect(KeyChord{VK_F7, false}, true, window, desktop.On(0));
  E2E_CHECK(PumpUntil([&] { return window.KeyDowns(VK_F7) == keyDowns + 1; }, 3000));
  E2E_CHECK(SameRect(window.NormalRect(), desktop.On(0)));
}

void ConflictsAreShown(VantryProcess& vantry, MovableWindow& window) {
  // This program holds Ctrl+Alt+F8 as a hotkey, as another program would.
  E2E_CHECK(::RegisterHotKey(window.hwnd(), 7, MOD_CONTROL | MOD_ALT, VK_F8));
  HWND dialog = OpenFromTrayMenu(vantry, 3);
  if (dialog) {
    using vantry::FillPlaceholders;
    E2E_CHECK(ChooseChord(dialog, "F8", false, true, true, false));
    TypeCommand(dialog, kIconicAlias);
    const std::string taken = FillPlaceholders(vantry::keytext::kTakenChordWarning, {"Ctrl+Alt+F8"});
    E2E_CHECK_THAT(PumpUntil([&] { return NoteText(dialog) == taken; }, 3000), "note: %s",
                   NoteText(dialog).c_str());
    E2E_CHECK(AddEnabled(dialog));  // a warning, not a refusal

    E2E_CHECK(ChooseChord(dialog, "F8", false, true, false, false));
    E2E_CHECK(PumpUntil([&] { return NoteText(dialog).empty(); }, 3000));

    E2E_CHECK(ChooseChord(dialog, "l", false, false, false, true));
    const std::string reserved = FillPlaceholders(vantry::keytext::kReservedChordWarning, {"Win+L"});
    E2E_CHECK(PumpUntil([&] { return NoteText(dialog) == reserved; }, 3000));
    Click(dialog, IDCANCEL);
    E2E_CHECK(PumpUntil([&] { return FindKeyDialog(3) == nullptr; }, 3000));
    E2E_CHECK(WaitUntilKeySettingsReturned(vantry));
  }
  ::UnregisterHotKey(window.hwnd(), 7);
}

// A message box of Vantry's other than its hidden main dialog.
HWND FindMessageBox(const VantryProcess& vantry) {
  for (HWND hwnd = nullptr; (hwnd = ::FindWindowExA(nullptr, hwnd, "#32770", "Vantry")) != nullptr;) {
    DWORD owner = 0;
    ::GetWindowThreadProcessId(hwnd, &owner);
    if (hwnd != vantry.dialog() && owner == ::GetProcessId(vantry.process()) && ::IsWindowVisible(hwnd)) {
      return hwnd;
    }
  }
  return nullptr;
}

void FailedSaveIsTold(VantryProcess& vantry, const Desktop& desktop, MovableWindow& window) {
  const std::string before = ReadKeymap();
  // Held open without sharing deletion, keymap.dat cannot be replaced.
  HANDLE held = ::CreateFileA(KeymapPath().c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  E2E_CHECK(held != INVALID_HANDLE_VALUE);
  HWND dialog = OpenFromTrayMenu(vantry, 3);
  if (dialog) {
    E2E_CHECK(ChooseChord(dialog, "F9", true, true, false, false));
    E2E_CHECK(ChooseEntry(dialog, kCommandCombo, kPrevAlias));
    E2E_CHECK(PumpUntil([&] { return AddEnabled(dialog); }, 3000));
    Click(dialog, kAdd);
    ::PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    HWND box = nullptr;
    E2E_CHECK(PumpUntil([&] { return (box = FindMessageBox(vantry)) != nullptr; }, 5000));
    if (box) {
      const std::string text = ControlText(box, 0xFFFF);
      std::printf("failed save told: %s\n", text.c_str());
      E2E_CHECK(text.find(KeymapPath()) != std::string::npos ||
                text.find("keymap.dat") != std::string::npos);
      E2E_CHECK(text.find(std::string(vantry::keytext::kSaveFailedMessage, 20)) == 0);
      ::PostMessageA(box, WM_COMMAND, IDOK, 0);
      E2E_CHECK(PumpUntil([&] { return FindMessageBox(vantry) == nullptr; }, 3000));
    }
  }
  E2E_CHECK(WaitUntilKeySettingsReturned(vantry));
  if (held != INVALID_HANDLE_VALUE) ::CloseHandle(held);
  E2E_CHECK(ReadKeymap() == before);
  // The new chord works until the program ends.
  window.Place(desktop.On(1), SW_SHOWNORMAL);
  E2E_CHECK(window.BringToForeground());
  E2E_CHECK(PressAndExpectRect(KeyChord{VK_F9, true}, true, window, desktop.On(0)));
}

// The shipped command.tbl and keymap.dat as they are, in whatever language
// Wine gives: the dialog as a user first sees it.
int Show(int seconds) {
  VantryProcess vantry;
  if (!vantry.Start() || !vantry.WaitUntilReady(10000)) return 1;
  PumpFor(500);
  constexpr UINT kMenuKeySettings = 32773;  // the tray menu's item, whatever its text
  ::PostMessageW(vantry.dialog(), WM_COMMAND, kMenuKeySettings, 0);
  const int monitors = static_cast<int>(MonitorRects().size());
  HWND dialog = nullptr;
  if (!PumpUntil([&] { return (dialog = FindKeyDialog(monitors)) != nullptr; }, 5000)) return 1;
  // Win+L: the note beside the editors warns of it. 最小化 comes first of the
  // entries it begins, with its description in English.
  ChooseChord(dialog, "l", false, false, false, true);
  HWND combo = ::GetDlgItem(dialog, kCommandCombo);
  const LRESULT entry = ::SendMessageW(combo, CB_FINDSTRING, static_cast<WPARAM>(-1),
                                       reinterpret_cast<LPARAM>(L"\x6700\x5C0F\x5316"));
  ::SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(entry), 0);
  ::SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(kCommandCombo, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
  PumpFor(300);
  std::printf("shown\n");
  std::fflush(stdout);
  PumpFor(static_cast<DWORD>(seconds) * 1000);
  Click(dialog, IDCANCEL);
  PumpFor(300);
  return vantry.Exit(5000) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "show") == 0) return Show(std::atoi(argv[2]));

  if (HWND stale = FindVantryDialog()) {
    std::fprintf(stderr, "a Vantry from an earlier run is still there; ending it\n");
    ::PostMessageA(stale, WM_COMMAND, 32774, 0);
    PumpUntil([] { return FindVantryDialog() == nullptr; }, 5000);
  }
  const Desktop desktop;
  if (!E2E_CHECK(desktop.monitors.size() == 3)) return ExitCode("keydialog_e2e");

  const ReplacedFile table(ProgramFolder() + "command.tbl", CommandTable());
  const ReplacedFile keymap(KeymapPath(), "# before\r\nF1,0,1,0,0,CMD_MOVENEXTSCREEN\r\n");
  E2E_CHECK(table.written() && keymap.written());
  MovableWindow window("keydialog e2e", desktop.On(0));
  {
    VantryProcess vantry;
    E2E_CHECK(vantry.Start());
    if (!E2E_CHECK(vantry.WaitUntilReady(15000))) return ExitCode("keydialog_e2e");
    PumpFor(1000);
    OpensCentredOnThePrimaryWorkArea(vantry);
    AddAndOk(vantry, desktop, window);
    ArrowKeysLoadRows(vantry);
    CancelChangesNothing(vantry, desktop, window);
    ConflictsAreShown(vantry, window);
    FailedSaveIsTold(vantry, desktop, window);
    E2E_CHECK(vantry.Exit(5000));
  }
  return ExitCode("keydialog_e2e");
}
