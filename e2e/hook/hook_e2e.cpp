// Keyhold.dll's hook under Wine: real keys from SendInput reach the library's
// low-level hook, which posts the command of an assigned chord to this
// program's window and swallows the key, with the key map read from the files
// beside the library.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "e2e/hook/hook_test_window.h"
#include "e2e/support/beside_files.h"
#include "e2e/support/checks.h"
#include "e2e/support/message_pump.h"
#include "hooklib/chord_msg.h"
#include "hooklib/keyhold.h"

using vantry::CHORD_MSG_RUNPROGRAM;
using vantry::CMD_ICONIC;
using vantry::CMD_MAXIMIZE;
using vantry::CMD_MINIMIZE_NORMAL;
using vantry::CMD_MOVENEXTSCREEN;
using vantry::CMD_MOVEPREVSCREEN;
using vantry::CMD_NORMAL;

namespace hooke2e {
namespace {

using e2e::Down;
using e2e::PumpFor;
using e2e::Up;

// "次の画面" ("next screen") in code page 932: an alias from command.tbl.
constexpr char kNextScreenAlias[] = "\x8E\x9F\x82\xCC\x89\xE6\x96\xCA";

constexpr WORD kKeyX = 'X';
constexpr WORD kKeyZ = 'Z';

// Ctrl+F5 by its alias, bare F6, Alt+x, Win+z and bare z, and the key named Esc
// (code 25), which is not the Escape key (27).
std::string KeyMapFile() {
  return std::string("# hook test\r\n") + "F5,0,1,0,0," + kNextScreenAlias + "\r\n" +
         "F6,0,0,0,0,CMD_ICONIC\r\n"
         "x,0,0,1,0,CMD_MAXIMIZE\r\n"
         "z,0,0,0,1,CMD_NORMAL\r\n"
         "z,0,0,0,0,CMD_MINIMIZE_NORMAL\r\n"
         "Esc,0,0,0,0,CMD_MOVEPREVSCREEN\r\n";
}

std::string CommandTable() {
  return std::string("# readable names\r\n") + kNextScreenAlias + ",CMD_MOVENEXTSCREEN\r\n";
}

// While the dialog runs its modal loop: the counter one higher than before
// (a further disable reports 2), then Cancel.
int g_countWhileOpen = 0;
int g_ticks = 0;
void CALLBACK CancelKeyDialog(HWND, UINT, UINT_PTR, DWORD) {
  HWND dialog = ::FindWindowW(L"#32770", L"\x00D7" L"2 Vantry");
  if (!dialog && ++g_ticks > 25) {
    // Not the caption it should have: still end whatever dialog this thread runs.
    ::PostMessageA(::GetActiveWindow(), WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    return;
  }
  if (!dialog || g_countWhileOpen != 0) return;
  g_countWhileOpen = sa_disableHook();
  sa_enableHook();
  ::PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
}

void CheckAliasSpelling() {
  wchar_t fromCp932[16] = {};
  wchar_t fromUtf8[16] = {};
  ::MultiByteToWideChar(932, MB_ERR_INVALID_CHARS, kNextScreenAlias, -1, fromCp932, 16);
  ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, u8"次の画面", -1, fromUtf8, 16);
  E2E_CHECK(fromCp932[0] != 0 && std::wcscmp(fromCp932, fromUtf8) == 0);
}

void CheckExportsByName() {
  HMODULE library = ::GetModuleHandleA("Keyhold.dll");
  E2E_CHECK(library != nullptr);
  const char* names[] = {"sa_initCmdTextMap", "sa_termCmdTextMap", "KH_initHook",
                         "KH_termHook",       "SA_findCommand",    "SA_textToMsg",
                         "sa_disableHook",    "sa_enableHook",     "SA_showCommandList",
                         "SA_takeLoadNotice", "SA_isCommandText"};
  for (const char* name : names) {
    const bool found = library && ::GetProcAddress(library, name) != nullptr;
    if (!found) std::fprintf(stderr, "export not found: %s\n", name);
    E2E_CHECK(found);
  }
}

void Scenario(const char* name) {
  std::printf("-- %s\n", name);
  std::fflush(stdout);
}

// One command message with this text and lParam 0; the focused window got
// the key's key-up but not its key-down.
void CheckSwallowedCommand(HookNotifyWindow& window, WORD key, const char* command) {
  PumpFor(50);
  const auto commands = window.Commands();
  E2E_CHECK(commands.size() == 1);
  if (!commands.empty()) {
    if (!E2E_CHECK(commands[0].text == command)) {
      std::fprintf(stderr, "  got \"%s\", expected \"%s\"\n", commands[0].text.c_str(), command);
    }
    E2E_CHECK(commands[0].lParam == 0);
  }
  E2E_CHECK(window.CountKeyMessages(key, {WM_KEYDOWN, WM_SYSKEYDOWN}) == 0);
  E2E_CHECK(window.CountKeyMessages(key, {WM_KEYUP, WM_SYSKEYUP}) == 1);
}

// Nothing posted; the key-down and the key-up both reached the focused window.
void CheckPassed(HookNotifyWindow& window, WORD key) {
  PumpFor(50);
  E2E_CHECK(window.Commands().empty());
  E2E_CHECK(window.CountKeyMessages(key, {WM_KEYDOWN, WM_SYSKEYDOWN}) == 1);
  E2E_CHECK(window.CountKeyMessages(key, {WM_KEYUP, WM_SYSKEYUP}) == 1);
}

void RunHookScenarios(HookNotifyWindow& window, FocusWindow& focus) {
  Scenario("an assigned chord posts its command (an alias arrives as its command)");
  window.ClearEvents();
  E2E_CHECK(Type(window, {Down(VK_CONTROL), Down(VK_F5), Up(VK_F5), Up(VK_CONTROL)}));
  CheckSwallowedCommand(window, VK_F5, "CMD_MOVENEXTSCREEN");
  if (!window.Commands().empty()) {
    // The posted text is the key map's own.
    LPCSTR mapText = nullptr;
    E2E_CHECK(SA_findCommand(VK_F5, false, true, false, false, &mapText));
    E2E_CHECK(window.Commands()[0].wParam == reinterpret_cast<WPARAM>(mapText));
    E2E_CHECK(SA_textToMsg(mapText) == CMD_MOVENEXTSCREEN);
  }

  Scenario("a chord typed in one go: the modifiers are read from the keyboard, not the thread");
  window.ClearEvents();
  E2E_CHECK(TypeAtOnce(window, {Down(VK_CONTROL), Down(VK_F5), Up(VK_F5), Up(VK_CONTROL)}));
  CheckSwallowedCommand(window, VK_F5, "CMD_MOVENEXTSCREEN");

  Scenario("a chord typed in one go into a window of the hook's own thread");
  if (E2E_CHECK(window.Activate())) {
    window.ClearEvents();
    E2E_CHECK(TypeAtOnce(window, {Down(VK_CONTROL), Down(VK_F5), Up(VK_F5), Up(VK_CONTROL)}));
    CheckSwallowedCommand(window, VK_F5, "CMD_MOVENEXTSCREEN");
  }
  window.Hide();
  E2E_CHECK(focus.Reactivate());

  Scenario("an unassigned chord passes");
  window.ClearEvents();
  E2E_CHECK(Type(window, {Down(VK_SHIFT), Down(VK_F5), Up(VK_F5), Up(VK_SHIFT)}));
  CheckPassed(window, VK_F5);

  Scenario("the Escape key has no key name and passes");
  window.ClearEvents();
  E2E_CHECK(Type(window, {Down(VK_ESCAPE), Up(VK_ESCAPE)}));
  CheckPassed(window, VK_ESCAPE);

  Scenario("an Alt chord arrives as WM_SYSKEYDOWN and works");
  window.ClearEvents();
  E2E_CHECK(Type(window, {Down(VK_MENU), Down(kKeyX), Up(kKeyX), Up(VK_MENU)}));
  CheckSwallowedCommand(window, kKeyX, "CMD_MAXIMIZE");

  Scenario("the left Windows key makes a Win chord");
  window.ClearEvents();
  E2E_CHECK(Type(window, {Down(VK_LWIN), Down(kKeyZ), Up(kKeyZ), Up(VK_LWIN)}));
  CheckSwallowedCommand(window, kKeyZ, "CMD_NORMAL");

  Scenario("the right Windows key does not: the chord without Win matches");
  window.ClearEvents();
  E2E_CHECK(Type(window, {Down(VK_RWIN), Down(kKeyZ), Up(kKeyZ), Up(VK_RWIN)}));
  CheckSwallowedCommand(window, kKeyZ, "CMD_MINIMIZE_NORMAL");

  Scenario("a held chord posts once per repeated key-down");
  window.ClearEvents();
  E2E_CHECK(Type(window, {Down(VK_F6), Down(VK_F6), Down(VK_F6), Up(VK_F6)}));
  PumpFor(50);
  E2E_CHECK(window.Commands().size() == 3);
  E2E_CHECK(window.CountKeyMessages(VK_F6, {WM_KEYDOWN}) == 0);

  Scenario("suspended, every key passes; back at 0, hotkeys work again");
  E2E_CHECK(sa_disableHook() == 1);
  E2E_CHECK(sa_disableHook() == 2);
  window.ClearEvents();
  E2E_CHECK(Type(window, {Down(VK_CONTROL), Down(VK_F5), Up(VK_F5), Up(VK_CONTROL)}));
  CheckPassed(window, VK_F5);
  E2E_CHECK(sa_enableHook() == 1);
  window.ClearEvents();
  E2E_CHECK(Type(window, {Down(VK_F6), Up(VK_F6)}));
  CheckPassed(window, VK_F6);
  E2E_CHECK(sa_enableHook() == 0);
  window.ClearEvents();
  E2E_CHECK(Type(window, {Down(VK_F6), Up(VK_F6)}));
  CheckSwallowedCommand(window, VK_F6, "CMD_ICONIC");

  Scenario("the key assignment dialog runs with the hook suspended; Cancel leaves it working");
  g_countWhileOpen = 0;
  const UINT_PTR timer = ::SetTimer(nullptr, 0, 200, CancelKeyDialog);
  E2E_CHECK(!SA_showCommandList(2));
  ::KillTimer(nullptr, timer);
  E2E_CHECK_THAT(g_countWhileOpen == 2, "a disable while the dialog was open reported %d", g_countWhileOpen);
  window.ClearEvents();
  E2E_CHECK(Type(window, {Down(VK_F6), Up(VK_F6)}));
  CheckSwallowedCommand(window, VK_F6, "CMD_ICONIC");
}

void RunUnhookedScenarios(HookNotifyWindow& window) {
  Scenario("KH_termHook removes the hook: keys pass afterwards");
  E2E_CHECK(KH_termHook() != 0);
  window.ClearEvents();
  E2E_CHECK(Type(window, {Down(VK_CONTROL), Down(VK_F5), Up(VK_F5), Up(VK_CONTROL)}));
  CheckPassed(window, VK_F5);
  E2E_CHECK(KH_termHook() == 1);

  Scenario("lookups after sa_termCmdTextMap are safe");
  sa_termCmdTextMap();
  LPCSTR text = "untouched";
  E2E_CHECK(!SA_findCommand(VK_F5, false, true, false, false, &text));
  E2E_CHECK(std::strcmp(text, "untouched") == 0);
  E2E_CHECK(SA_textToMsg("CMD_ICONIC") == CHORD_MSG_RUNPROGRAM);
}

}  // namespace
}  // namespace hooke2e

int main() {
  using namespace hooke2e;
  using e2e::ProgramFolder;
  using e2e::ReplacedFile;
  std::setvbuf(stdout, nullptr, _IONBF, 0);
  CheckAliasSpelling();
  CheckExportsByName();
  {
    const std::string folder = ProgramFolder();
    ReplacedFile keyMap(folder + "keymap.dat", KeyMapFile());
    ReplacedFile commandTable(folder + "command.tbl", CommandTable());
    E2E_CHECK(keyMap.written() && commandTable.written());

    sa_initCmdTextMap();
    LPCSTR text = nullptr;
    E2E_CHECK(SA_findCommand(VK_F6, false, false, false, false, &text));

    HookNotifyWindow window;
    // The keys go to a window of another thread, as they go to another
    // program's window in use: the hook's thread never sees them itself.
    E2E_CHECK(window.hwnd() != nullptr);
    FocusWindow focus(window.hwnd());
    const bool ready = window.hwnd() && E2E_CHECK(focus.active());
    if (ready && E2E_CHECK(KH_initHook(window.hwnd()) == 1)) {
      RunHookScenarios(window, focus);
      RunUnhookedScenarios(window);
    }
    // Whatever failed above, leave no hook and no maps behind.
    KH_termHook();
    sa_termCmdTextMap();
  }
  return e2e::ExitCode("hook_e2e");
}
