/*
 * Checks the fixed table from command texts to message numbers, and that any other text gives the
 * run-program number.
 */
#include "hooklib/cmd_text_map.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "hooklib/chord_msg.h"

using vantry::CCmdTextMap;
using vantry::CHORD_MSG_RUNPROGRAM;
using vantry::CMD_ALLMOVESCREEN;
using vantry::CMD_ALLMOVESCREENNUM0;
using vantry::CMD_ALLMOVESCREENNUM7;
using vantry::CMD_ALLMOVESCREENNUM8;
using vantry::CMD_ICONIC;
using vantry::CMD_MAXIMIZE;
using vantry::CMD_MAXIMIZE_NORMAL;
using vantry::CMD_MINIMIZE_NORMAL;
using vantry::CMD_MOVENEXTSCREEN;
using vantry::CMD_MOVEPREVSCREEN;
using vantry::CMD_MOVESCREENNUM0;
using vantry::CMD_MOVESCREENNUM7;
using vantry::CMD_MOVESCREENNUM8;
using vantry::CMD_NORMAL;
using vantry::CommandTextEntry;
using vantry::kCommandTexts;

namespace {

TEST(CmdTextMap, MapsEachOfTheTwentySixTextsToItsNumber) {
  const CCmdTextMap map;
  // The numbers run consecutively: the first eight commands are 32771 to 32778, MOVESCREENNUM0 to
  // 8 are 32779 to 32787, and ALLMOVESCREENNUM0 to 8 are 32788 to 32796. That gives 8 + 9 + 9 = 26
  // entries.
  const std::pair<const char*, int> cases[] = {
      {"CMD_MOVENEXTSCREEN", 32771},    {"CMD_MOVEPREVSCREEN", 32772},
      {"CMD_ALLMOVESCREEN", 32773},     {"CMD_ICONIC", 32774},
      {"CMD_MAXIMIZE", 32775},          {"CMD_NORMAL", 32776},
      {"CMD_MAXIMIZE_NORMAL", 32777},   {"CMD_MINIMIZE_NORMAL", 32778},
      {"CMD_MOVESCREENNUM0", 32779},    {"CMD_MOVESCREENNUM7", 32786},
      {"CMD_MOVESCREENNUM8", 32787},    {"CMD_ALLMOVESCREENNUM0", 32788},
      {"CMD_ALLMOVESCREENNUM7", 32795}, {"CMD_ALLMOVESCREENNUM8", 32796},
  };
  for (const auto& [text, number] : cases) EXPECT_EQ(map.TextToMsg(text), number) << text;

  // Checking every table entry, along with the count of distinct texts, shows that no text appears
  // twice and that none is shadowed by another entry.
  std::set<std::string> distinct;
  for (const CommandTextEntry& entry : kCommandTexts) {
    distinct.insert(entry.text);
    EXPECT_EQ(map.TextToMsg(entry.text), entry.msg) << entry.text;
  }
  EXPECT_EQ(distinct.size(), 26u);
}

TEST(CmdTextMap, GivesRunProgram_ForAnyTextNotInItByteForByte) {
  const CCmdTextMap map;
  // Matching is exact and case-sensitive: a changed case, a space, quotes, a CR or a number
  // outside 0 to 8 all count as programs to run.
  for (const char* text : {"", "cmd_iconic", "CMD_ICONIC ", " CMD_ICONIC", "\"CMD_ICONIC\"",
                           "CMD_MOVESCREENNUM9", "notepad.exe,C:\\memo.txt", "CMD_ICONIC\r"}) {
    EXPECT_EQ(map.TextToMsg(text), CHORD_MSG_RUNPROGRAM) << text;
  }
  // A null text gives the same run-program number, written here as its literal value.
  EXPECT_EQ(map.TextToMsg(nullptr), 32798);
}

}  // namespace
