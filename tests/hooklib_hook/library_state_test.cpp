// The library's maps: their lifetime and the lookups, on a state of the test's own.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "hooklib/chord_msg.h"
#include "hooklib/library_state.h"
#include "tests/hooklib_hook/library_fixture.h"

using vantry::CHORD_MSG_RUNPROGRAM;
using vantry::CMD_ICONIC;
using vantry::CMD_MOVENEXTSCREEN;
using vantry::CMD_NORMAL;

namespace hooktest {
namespace {

// The key code these tests look the keymap.dat name F1 up by; F2 is looked up as 113.
constexpr UINT kF1 = 112;
// The out argument starts as this pointer, so a miss can be shown to leave it as it was.
const LPCSTR kUntouched = "untouched";

using MapsTest = LibraryTest;

TEST_F(MapsTest, LoadMaps_LoadsKeyMap_ResolvingAliases) {
  WriteBesideModule("command.tbl", {"Minimize,CMD_ICONIC", "Editor,\"notepad.exe,C:\\memo.txt\""});
  WriteBesideModule("keymap.dat", {"F1,0,1,0,0,Minimize", "e,1,0,0,0,Editor", "F2,0,0,0,0,CMD_NORMAL"});
  LoadMaps();

  // In each keymap.dat line the first flag is Shift and the second Ctrl: "F1,0,1,0,0" is found
  // with ctrl only and "e,1,0,0,0" with shift only, the lower-case e under 'E'.
  struct Case {
    UINT virtKey;
    bool shift, ctrl;
    const char* command;
  };
  for (const Case& c : {Case{kF1, false, true, "CMD_ICONIC"}, Case{'E', true, false, "notepad.exe,C:\\memo.txt"},
                        Case{113, false, false, "CMD_NORMAL"}}) {
    SCOPED_TRACE(c.command);
    LPCSTR text = nullptr;
    ASSERT_TRUE(vantry::FindCommand(state, c.virtKey, c.shift, c.ctrl, false, false, &text));
    EXPECT_STREQ(text, c.command);
  }
  // A known command name gives its own message; any other text, such as the quoted alias's program
  // line with its comma kept, gives CHORD_MSG_RUNPROGRAM.
  EXPECT_EQ(vantry::TextToMessage(state, "CMD_ICONIC"), CMD_ICONIC);
  EXPECT_EQ(vantry::TextToMessage(state, "notepad.exe,C:\\memo.txt"), CHORD_MSG_RUNPROGRAM);
}

// Without command.tbl the alias is not resolved, so the key map hands out "Minimize" itself, which
// counts as a program to run.
TEST_F(MapsTest, LoadMaps_KeepsAliasTextsAsTheyStand_WhenCommandTableIsMissing) {
  WriteBesideModule("keymap.dat", {"F1,0,1,0,0,Minimize"});
  LoadMaps();
  LPCSTR text = nullptr;
  ASSERT_TRUE(vantry::FindCommand(state, kF1, false, true, false, false, &text));
  EXPECT_STREQ(text, "Minimize");
  EXPECT_EQ(vantry::TextToMessage(state, text), CHORD_MSG_RUNPROGRAM);
}

TEST_F(MapsTest, LoadMaps_CreatesEmptyMaps_WhenFilesAreMissing) {
  LoadMaps();
  // Missing files still leave maps that are not null, only with no keys.
  const auto maps = state.maps.Load();
  ASSERT_NE(maps, nullptr);
  EXPECT_EQ(maps->keys.GetCount(), 0);
  // The command names are still known without command.tbl.
  EXPECT_EQ(vantry::TextToMessage(state, "CMD_MOVENEXTSCREEN"), CMD_MOVENEXTSCREEN);
  LPCSTR text = kUntouched;
  EXPECT_FALSE(vantry::FindCommand(state, kF1, false, false, false, false, &text));
  EXPECT_EQ(text, kUntouched);
}

TEST_F(MapsTest, FreeMaps_FreesAllMaps_AndLookupsStaySafe) {
  WriteBesideModule("keymap.dat", {"F1,0,0,0,0,CMD_ICONIC"});
  LoadMaps();
  vantry::FreeMaps(state);
  EXPECT_EQ(state.maps.Load(), nullptr);

  LPCSTR text = kUntouched;
  EXPECT_FALSE(vantry::FindCommand(state, kF1, false, false, false, false, &text));
  EXPECT_EQ(text, kUntouched);
  EXPECT_EQ(vantry::TextToMessage(state, "CMD_ICONIC"), CHORD_MSG_RUNPROGRAM);
  vantry::FreeMaps(state);  // a second free is harmless
}

TEST_F(MapsTest, Lookups_Miss_BeforeLoadMaps) {
  LPCSTR text = kUntouched;
  EXPECT_FALSE(vantry::FindCommand(state, kF1, false, false, false, false, &text));
  EXPECT_EQ(text, kUntouched);
  EXPECT_EQ(vantry::TextToMessage(state, "CMD_ICONIC"), CHORD_MSG_RUNPROGRAM);
  // A null text also gives CHORD_MSG_RUNPROGRAM.
  EXPECT_EQ(vantry::TextToMessage(state, nullptr), CHORD_MSG_RUNPROGRAM);
}

TEST_F(MapsTest, FindCommand_LeavesOutArgument_OnMiss) {
  WriteBesideModule("keymap.dat", {"F1,0,1,0,0,CMD_ICONIC"});
  LoadMaps();
  LPCSTR text = kUntouched;
  // Shift+Ctrl+F1 misses, as the map has Ctrl+F1 alone: the modifiers must match exactly.
  EXPECT_FALSE(vantry::FindCommand(state, kF1, true, true, false, false, &text));
  EXPECT_EQ(text, kUntouched);
  // A hit also works with a null out argument.
  EXPECT_TRUE(vantry::FindCommand(state, kF1, false, true, false, false, nullptr));
}

TEST_F(MapsTest, FindCommand_Misses_WhenKeyCodeIsBeyondAByte) {
  WriteBesideModule("keymap.dat", {"a,0,0,0,0,CMD_ICONIC"});
  LoadMaps();
  // Shifted into the chord value, these bits would fall off and leave 'A'.
  const UINT wrapsToA = 'A' + (1u << 25);
  LPCSTR text = kUntouched;
  EXPECT_FALSE(vantry::FindCommand(state, wrapsToA, false, false, false, false, &text));
  // The smallest value above a byte whose low byte is 'A'.
  EXPECT_FALSE(vantry::FindCommand(state, 0x100 + 'A', false, false, false, false, &text));
  EXPECT_EQ(text, kUntouched);
  // 'A' still hits the lower-case "a" line.
  EXPECT_TRUE(vantry::FindCommand(state, 'A', false, false, false, false, &text));
}

}  // namespace
}  // namespace hooktest
