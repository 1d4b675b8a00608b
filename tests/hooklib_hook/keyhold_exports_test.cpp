// The exports: the maps' lifetime and lookups, installing and removing the
// hook through the fake host, and the suspend counter.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "hooklib/chord_msg.h"
#include "hooklib/hook_state.h"
#include "hooklib/keyhold.h"
#include "hooklib/library_state.h"
#include "tests/hooklib_hook/library_fixture.h"

namespace hooktest {
namespace {

constexpr UINT kF1 = 112;
const HWND kNotify = WindowHandle(0x1234);
const HWND kOtherWindow = WindowHandle(0x5678);
const LPCSTR kUntouched = "untouched";

using MapsTest = LibraryTest;

TEST_F(MapsTest, InitCmdTextMap_LoadsKeyMapBesideModule_ResolvingAliases) {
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

TEST_F(MapsTest, InitCmdTextMap_KeepsAliasTextsAsTheyStand_WhenCommandTableIsMissing) {
  WriteBesideModule("keymap.dat", {"F1,0,1,0,0,Minimize"});
  sa_initCmdTextMap();
  LPCSTR text = nullptr;
  ASSERT_TRUE(SA_findCommand(kF1, false, true, false, false, &text));
  EXPECT_STREQ(text, "Minimize");
  EXPECT_EQ(SA_textToMsg(text), CHORD_MSG_RUNPROGRAM);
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

TEST_F(MapsTest, InitCmdTextMap_LeavesExactlyOneNotice_ForALineThatStopsTheKeyMap) {
  WriteBesideModule("command.tbl", {"Minimize,CMD_ICONIC"});
  WriteBesideModule("keymap.dat", {"F1,0,1,0,0,Minimize", "Fl,0,0,0,0,CMD_NORMAL", "F3,0,0,0,0,CMD_NORMAL"});
  sa_initCmdTextMap();
  const std::vector<std::string> titles = TakeAllNoticeTitles();
  ASSERT_EQ(titles.size(), 1u);
  EXPECT_NE(titles[0].find(" 2 "), std::string::npos);  // the second line
  EXPECT_TRUE(TakeAllNoticeTitles().empty());  // told once
}

TEST_F(MapsTest, InitCmdTextMap_LeavesANotice_WhenCommandTableIsMissing) {
  WriteBesideModule("keymap.dat", {"F1,0,1,0,0,CMD_ICONIC"});
  sa_initCmdTextMap();
  const std::vector<std::string> titles = TakeAllNoticeTitles();
  ASSERT_EQ(titles.size(), 1u);
  EXPECT_EQ(titles[0].rfind("command.tbl ", 0), 0u);
}

TEST_F(MapsTest, InitCmdTextMap_LeavesNoNotice_ForGoodFiles) {
  WriteBesideModule("command.tbl", {"Minimize,CMD_ICONIC"});
  WriteBesideModule("keymap.dat", {"F1,0,1,0,0,Minimize"});
  sa_initCmdTextMap();
  EXPECT_TRUE(TakeAllNoticeTitles().empty());
}

TEST_F(MapsTest, TakeLoadNotice_CopiesNothing_WithoutBuffers_AndCutsToTheirSize) {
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

TEST_F(MapsTest, InitCmdTextMap_CreatesEmptyMaps_WhenFilesAreMissing) {
  sa_initCmdTextMap();
  ASSERT_NE(g_pCmdTextMap, nullptr);
  ASSERT_NE(g_pCmdNameMap, nullptr);
  ASSERT_NE(g_pKeyCodeMap, nullptr);
  EXPECT_EQ(g_pKeyCodeMap->GetCount(), 0);
  EXPECT_EQ(SA_textToMsg("CMD_MOVENEXTSCREEN"), CMD_MOVENEXTSCREEN);
  LPCSTR text = kUntouched;
  EXPECT_FALSE(SA_findCommand(kF1, false, false, false, false, &text));
  EXPECT_EQ(text, kUntouched);
}

TEST_F(MapsTest, TermCmdTextMap_FreesAllMaps_AndLookupsStaySafe) {
  WriteBesideModule("keymap.dat", {"F1,0,0,0,0,CMD_ICONIC"});
  sa_initCmdTextMap();
  sa_termCmdTextMap();
  EXPECT_EQ(g_pKeyCodeMap, nullptr);
  EXPECT_EQ(g_pCmdNameMap, nullptr);
  EXPECT_EQ(g_pCmdTextMap, nullptr);

  LPCSTR text = kUntouched;
  EXPECT_FALSE(SA_findCommand(kF1, false, false, false, false, &text));
  EXPECT_EQ(text, kUntouched);
  EXPECT_EQ(SA_textToMsg("CMD_ICONIC"), CHORD_MSG_RUNPROGRAM);
  sa_termCmdTextMap();  // a second term is harmless
}

TEST_F(MapsTest, Lookups_Miss_BeforeInitCmdTextMap) {
  LPCSTR text = kUntouched;
  EXPECT_FALSE(SA_findCommand(kF1, false, false, false, false, &text));
  EXPECT_EQ(text, kUntouched);
  EXPECT_EQ(SA_textToMsg("CMD_ICONIC"), CHORD_MSG_RUNPROGRAM);
  EXPECT_EQ(SA_textToMsg(nullptr), CHORD_MSG_RUNPROGRAM);
}

TEST_F(MapsTest, FindCommand_LeavesOutArgument_OnMiss) {
  WriteBesideModule("keymap.dat", {"F1,0,1,0,0,CMD_ICONIC"});
  sa_initCmdTextMap();
  LPCSTR text = kUntouched;
  EXPECT_FALSE(SA_findCommand(kF1, true, true, false, false, &text));
  EXPECT_EQ(text, kUntouched);
  EXPECT_TRUE(SA_findCommand(kF1, false, true, false, false, nullptr));
}

TEST_F(MapsTest, FindCommand_Misses_WhenKeyCodeIsBeyondAByte) {
  WriteBesideModule("keymap.dat", {"a,0,0,0,0,CMD_ICONIC"});
  sa_initCmdTextMap();
  // Shifted into the chord value, these bits would fall off and leave 'A'.
  const UINT wrapsToA = 'A' + (1u << 25);
  LPCSTR text = kUntouched;
  EXPECT_FALSE(SA_findCommand(wrapsToA, false, false, false, false, &text));
  EXPECT_FALSE(SA_findCommand(0x100 + 'A', false, false, false, false, &text));
  EXPECT_EQ(text, kUntouched);
  EXPECT_TRUE(SA_findCommand('A', false, false, false, false, &text));
}

using HookInstallTest = LibraryTest;

TEST_F(HookInstallTest, InitHook_InstallsHookAndRemembersWindow) {
  EXPECT_EQ(KH_initHook(kNotify), 1);
  EXPECT_EQ(host.installCount, 1);
  EXPECT_EQ(g_hHook, host.hookToInstall);
  EXPECT_EQ(g_hWndNotify, kNotify);
}

TEST_F(HookInstallTest, InitHook_ReturnsZeroAndKeepsNoWindow_WhenInstallationFails) {
  host.hookToInstall = nullptr;
  EXPECT_EQ(KH_initHook(kNotify), 0);
  EXPECT_EQ(g_hHook, nullptr);
  EXPECT_EQ(g_hWndNotify, nullptr);
  EXPECT_EQ(KH_termHook(), 1);
  EXPECT_TRUE(host.removeCalls.empty());
}

TEST_F(HookInstallTest, InitHook_ReturnsZero_WithoutHookHost) {
  g_pHookHost = nullptr;
  EXPECT_EQ(KH_initHook(kNotify), 0);
  EXPECT_EQ(g_hWndNotify, nullptr);
}

TEST_F(HookInstallTest, InitHook_KeepsInstalledHook_WhenCalledAgain) {
  const HHOOK first = host.hookToInstall;
  ASSERT_EQ(KH_initHook(kNotify), 1);
  host.hookToInstall = vantry::FakeHookHost::HookHandle(0x2222);
  EXPECT_EQ(KH_initHook(kOtherWindow), 1);

  EXPECT_EQ(host.installCount, 1);
  EXPECT_EQ(g_hWndNotify, kOtherWindow);
  EXPECT_NE(KH_termHook(), 0);
  EXPECT_EQ(host.removeCalls, std::vector<HHOOK>{first});
  EXPECT_EQ(g_hHook, nullptr);
}

TEST_F(HookInstallTest, TermHook_RemovesHookOnce_ThenReturnsOne) {
  ASSERT_EQ(KH_initHook(kNotify), 1);
  const HHOOK hook = g_hHook;
  EXPECT_NE(KH_termHook(), 0);
  EXPECT_EQ(g_hHook, nullptr);
  EXPECT_EQ(KH_termHook(), 1);
  EXPECT_EQ(host.removeCalls, std::vector<HHOOK>{hook});
}

TEST_F(HookInstallTest, TermHook_ReturnsOne_WhenNoHookWasInstalled) {
  EXPECT_EQ(KH_termHook(), 1);
  EXPECT_TRUE(host.removeCalls.empty());
}

TEST_F(HookInstallTest, TermHook_KeepsHandle_WhenRemovalFails) {
  ASSERT_EQ(KH_initHook(kNotify), 1);
  const HHOOK hook = g_hHook;
  host.removeResult = FALSE;
  EXPECT_EQ(KH_termHook(), 0);
  EXPECT_EQ(g_hHook, hook);

  host.removeResult = TRUE;
  EXPECT_NE(KH_termHook(), 0);
  EXPECT_EQ(g_hHook, nullptr);
  EXPECT_EQ(host.removeCalls, (std::vector<HHOOK>{hook, hook}));
}

using SuspendCounterTest = LibraryTest;

TEST_F(SuspendCounterTest, DisableAndEnable_ReturnNewCounter_WithoutBounds) {
  EXPECT_EQ(sa_enableHook(), -1);
  EXPECT_EQ(sa_enableHook(), -2);
  EXPECT_EQ(sa_disableHook(), -1);
  EXPECT_EQ(sa_disableHook(), 0);
  EXPECT_EQ(sa_disableHook(), 1);
  EXPECT_EQ(sa_disableHook(), 2);
}

TEST_F(SuspendCounterTest, DisableAndEnable_StopAtRangeEnds_InsteadOfOverflowing) {
  g_nHookSuspend = INT32_MAX;
  EXPECT_EQ(sa_disableHook(), INT32_MAX);
  g_nHookSuspend = INT32_MIN;
  EXPECT_EQ(sa_enableHook(), INT32_MIN);
}

TEST_F(SuspendCounterTest, ShowCommandList_ReturnsFalseAndRestoresCounter) {
  for (int start : {0, 2, -1}) {
    SCOPED_TRACE(start);
    g_nHookSuspend = start;
    EXPECT_FALSE(SA_showCommandList(2));
    EXPECT_EQ(g_nHookSuspend, start);
  }
}

}  // namespace
}  // namespace hooktest
