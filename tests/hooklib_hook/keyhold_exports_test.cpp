// The exports over the process's one state: the files beside the module,
// the lifecycle the program goes through, and that each export works on the
// same state as the hook procedure.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "hooklib/chord_msg.h"
#include "hooklib/hook_handler.h"
#include "hooklib/keyhold.h"
#include "hooklib/keyhold_process.h"
#include "tests/hooklib_hook/library_fixture.h"

using vantry::CHORD_MSG_RUNPROGRAM;
using vantry::CMD_ICONIC;
using vantry::CMD_NORMAL;

namespace hooktest {
namespace {

constexpr UINT kF1 = 112;
const HWND kNotify = WindowHandle(0x1234);
const LPCSTR kUntouched = "untouched";

const vantry::KeyholdState& ProcessState() { return vantry::TheKeyholdProcess().state; }

TEST_F(ExportsTest, InitCmdTextMap_LoadsKeyMapBesideModule_ResolvingAliases) {
  WriteBesideModule("command.tbl", {"Minimize,CMD_ICONIC", "Editor,\"notepad.exe,C:\\memo.txt\""});
  WriteBesideModule("keymap.dat", {"F1,0,1,0,0,Minimize", "e,1,0,0,0,Editor", "F2,0,0,0,0,CMD_NORMAL"});
  sa_initCmdTextMap();

  struct Case {
    UINT virtKey;
    bool shift, ctrl;
    const char* command;
  };
  for (const Case& c : {Case{kF1, false, true, "CMD_ICONIC"}, Case{'E', true, false, "notepad.exe,C:\\memo.txt"},
                        Case{113, false, false, "CMD_NORMAL"}}) {
    SCOPED_TRACE(c.command);
    LPCSTR text = nullptr;
    ASSERT_TRUE(SA_findCommand(c.virtKey, c.shift, c.ctrl, false, false, &text));
    EXPECT_STREQ(text, c.command);
  }
  EXPECT_EQ(SA_textToMsg("CMD_ICONIC"), CMD_ICONIC);
  EXPECT_EQ(SA_textToMsg("notepad.exe,C:\\memo.txt"), CHORD_MSG_RUNPROGRAM);
}

// What the load found wrong reaches the program through SA_takeLoadNotice,
// each notice once.
std::vector<std::string> TakeAllNoticeTitles() {
  std::vector<std::string> titles;
  char title[64];
  char text[256];
  while (SA_takeLoadNotice(title, sizeof title, text, sizeof text)) titles.push_back(title);
  return titles;
}

TEST_F(ExportsTest, InitCmdTextMap_LeavesExactlyOneNotice_ForALineThatStopsTheKeyMap) {
  WriteBesideModule("command.tbl", {"Minimize,CMD_ICONIC"});
  WriteBesideModule("keymap.dat", {"F1,0,1,0,0,Minimize", "Fl,0,0,0,0,CMD_NORMAL", "F3,0,0,0,0,CMD_NORMAL"});
  sa_initCmdTextMap();
  const std::vector<std::string> titles = TakeAllNoticeTitles();
  ASSERT_EQ(titles.size(), 1u);
  EXPECT_NE(titles[0].find(" 2 "), std::string::npos);  // the second line
  EXPECT_TRUE(TakeAllNoticeTitles().empty());  // told once
}

TEST_F(ExportsTest, InitCmdTextMap_LeavesANotice_WhenCommandTableIsMissing) {
  WriteBesideModule("keymap.dat", {"F1,0,1,0,0,CMD_ICONIC"});
  sa_initCmdTextMap();
  const std::vector<std::string> titles = TakeAllNoticeTitles();
  ASSERT_EQ(titles.size(), 1u);
  EXPECT_EQ(titles[0].rfind("command.tbl ", 0), 0u);
}

TEST_F(ExportsTest, InitCmdTextMap_LeavesNoNotice_ForGoodFiles) {
  WriteBesideModule("command.tbl", {"Minimize,CMD_ICONIC"});
  WriteBesideModule("keymap.dat", {"F1,0,1,0,0,Minimize"});
  sa_initCmdTextMap();
  EXPECT_TRUE(TakeAllNoticeTitles().empty());
}

TEST_F(ExportsTest, TakeLoadNotice_CopiesNothing_WithoutBuffers_AndCutsToTheirSize) {
  WriteBesideModule("keymap.dat", {""});  // no command.tbl either: two notices
  sa_initCmdTextMap();
  char title[8];
  char text[8];
  EXPECT_FALSE(SA_takeLoadNotice(nullptr, 8, text, sizeof text));
  EXPECT_FALSE(SA_takeLoadNotice(title, 0, text, sizeof text));
  ASSERT_TRUE(SA_takeLoadNotice(title, sizeof title, text, sizeof text));
  EXPECT_STREQ(title, "command");
  EXPECT_EQ(std::strlen(text), 7u);
  ASSERT_TRUE(SA_takeLoadNotice(title, sizeof title, text, sizeof text));  // the blank line
  EXPECT_FALSE(SA_takeLoadNotice(title, sizeof title, text, sizeof text));
}

TEST_F(ExportsTest, ProgramsLifecycle_GoesThroughTheProcesssOneState) {
  WriteBesideModule("keymap.dat", {"F1,0,1,0,0,CMD_ICONIC"});
  sa_initCmdTextMap();
  ASSERT_NE(ProcessState().maps.Load(), nullptr);
  EXPECT_EQ(KH_initHook(kNotify), 1);
  EXPECT_EQ(ProcessState().hHook, host.hookToInstall);
  EXPECT_EQ(ProcessState().hWndNotify, kNotify);

  // The hook procedure hands the handler the same state the exports changed.
  host.Hold(VK_CONTROL);
  const vantry::KeyEvent keyDown{HC_ACTION, WM_KEYDOWN, kF1, 0};
  EXPECT_EQ(vantry::HandleKeyEvent(host, ProcessState(), keyDown), 1);
  EXPECT_EQ(sa_disableHook(), 1);
  EXPECT_NE(vantry::HandleKeyEvent(host, ProcessState(), keyDown), 1);
  EXPECT_FALSE(SA_showCommandList(2));
  EXPECT_EQ(sa_enableHook(), 0);
  EXPECT_EQ(vantry::HandleKeyEvent(host, ProcessState(), keyDown), 1);
  EXPECT_EQ(host.posted.size(), 2u);

  EXPECT_NE(KH_termHook(), 0);
  // KH_termHook returns once the hook's thread has removed both its hooks.
  EXPECT_EQ(host.removeCalls, (std::vector<HHOOK>{host.mouseHookToInstall, host.hookToInstall}));
  EXPECT_EQ(ProcessState().hHook, nullptr);
  sa_termCmdTextMap();
  EXPECT_EQ(ProcessState().maps.Load(), nullptr);

  LPCSTR text = kUntouched;
  EXPECT_FALSE(SA_findCommand(kF1, false, true, false, false, &text));
  EXPECT_EQ(text, kUntouched);
  EXPECT_EQ(SA_textToMsg("CMD_ICONIC"), CHORD_MSG_RUNPROGRAM);
}

// Another program may post message 32769 with any wParam: the program asks
// the library before it reads the text.
TEST_F(ExportsTest, IsCommandText_AnswersOnlyForTextsTheKeyMapHandedOut) {
  WriteBesideModule("keymap.dat", {"F1,0,1,0,0,CMD_ICONIC"});
  EXPECT_FALSE(SA_isCommandText(nullptr));  // before any map
  sa_initCmdTextMap();
  LPCSTR handedOut = nullptr;
  ASSERT_TRUE(SA_findCommand(kF1, false, true, false, false, &handedOut));
  EXPECT_TRUE(SA_isCommandText(handedOut));

  const std::string sameCharacters = "CMD_ICONIC";
  for (LPCSTR bogus : {LPCSTR{nullptr}, reinterpret_cast<LPCSTR>(0xDEADBEEF), sameCharacters.c_str(),
                       handedOut + 1, kUntouched}) {
    EXPECT_FALSE(SA_isCommandText(bogus)) << static_cast<const void*>(bogus);
  }

  sa_termCmdTextMap();
  EXPECT_FALSE(SA_isCommandText(handedOut));  // freed with the maps: no longer readable
}

TEST_F(ExportsTest, InitHook_ReturnsZero_WithoutHookHost) {
  vantry::TheKeyholdProcess().hookHost = nullptr;
  EXPECT_EQ(KH_initHook(kNotify), 0);
  EXPECT_EQ(ProcessState().hWndNotify, nullptr);
  EXPECT_EQ(KH_termHook(), 1);
}

}  // namespace
}  // namespace hooktest
