/*
 * Checks the alias table that CCmdNameMap reads from a comma-separated file, and the free alias
 * functions built on it, in both directions.
 */
#include "hooklib/cmd_name_map.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hooklib/command_aliases.h"
#include "tests/support/test_files.h"

using vantry::AliasToCommand;
using vantry::CCmdNameMap;
using vantry::CommandToAlias;
using vantry::GetCommandAliasList;

namespace {

using Names = std::vector<std::string>;

class CmdNameMapTest : public ::testing::Test {
 protected:
  CCmdNameMap Load(const std::string& content) {
    vantry::test::WriteBytes(dir_.File("command.tbl"), content);
    CCmdNameMap map;
    EXPECT_TRUE(map.LoadFile(dir_.File("command.tbl")));
    return map;
  }
  static std::string CommandOf(const CCmdNameMap& map, const char* alias) {
    std::string command = "<none>";
    map.LookupAlias(alias, command);
    return command;
  }
  // The seeded "stale" entry shows that GetAliasList replaces the vector's contents instead of
  // appending to them.
  static Names AliasList(const CCmdNameMap& map) {
    Names names{"stale"};
    map.GetAliasList(names);
    return names;
  }
  vantry::test::TempDir dir_;
};

TEST_F(CmdNameMapTest, TranslatesBothWays) {
  // Only the first comma splits the line, so later commas stay in the command; the "#" line is a
  // comment and is not listed.
  const CCmdNameMap map = Load("# alias,command\r\nNext,CMD_MOVENEXTSCREEN\r\nMemo,notepad.exe,C:\\memo.txt\r\n");
  EXPECT_EQ(CommandOf(map, "Next"), "CMD_MOVENEXTSCREEN");
  EXPECT_EQ(CommandOf(map, "Memo"), "notepad.exe,C:\\memo.txt");
  EXPECT_EQ(map.GetAlias("CMD_MOVENEXTSCREEN"), "Next");
  EXPECT_EQ(map.GetAlias("CMD_ICONIC"), "CMD_ICONIC");
  EXPECT_EQ(CommandOf(map, "next"), "<none>") << "letter case matters";
  EXPECT_EQ(AliasList(map), (Names{"Next", "Memo"}));
}

TEST_F(CmdNameMapTest, LaterAliasOfACommandWins_EarlierOneStaysListedButNoLongerResolves) {
  // Each command keeps only its latest alias. "A" stays in the list but no longer resolves,
  // because its command now points to "B".
  const CCmdNameMap map = Load("A,CMD_ICONIC\nB,CMD_ICONIC\n");
  EXPECT_EQ(map.GetAlias("CMD_ICONIC"), "B");
  EXPECT_EQ(CommandOf(map, "B"), "CMD_ICONIC");
  EXPECT_EQ(CommandOf(map, "A"), "<none>");
  EXPECT_EQ(AliasList(map), (Names{"A", "B"}));
}

TEST_F(CmdNameMapTest, AliasOnTwoLinesMovesToTheLaterCommand) {
  // When the same alias appears twice, the later line wins and the earlier command falls back to
  // its own text; the list keeps both entries.
  const CCmdNameMap map = Load("X,CMD_ICONIC\nX,CMD_MAXIMIZE\n");
  EXPECT_EQ(CommandOf(map, "X"), "CMD_MAXIMIZE");
  EXPECT_EQ(map.GetAlias("CMD_ICONIC"), "CMD_ICONIC");
  EXPECT_EQ(map.GetAlias("CMD_MAXIMIZE"), "X");
  EXPECT_EQ(AliasList(map), (Names{"X", "X"}));
}

TEST_F(CmdNameMapTest, TrimsBothFieldsAndStripsCommandQuotesOnly) {
  const CCmdNameMap map = Load(
      " \t Two words \t, \"C:\\Program Files\\x.exe\" \r\n"
      "\"Quoted\",CMD_ICONIC\n"
      "Twice,\"\"CMD_NORMAL\"\"\n"
      "\x8E\x9F,\vCMD_MAXIMIZE\f\n");
  // Spaces and tabs around both fields are trimmed. One pair of quotes around the command is
  // removed, while quotes on the alias stay.
  EXPECT_EQ(CommandOf(map, "Two words"), "C:\\Program Files\\x.exe");
  EXPECT_EQ(CommandOf(map, "\"Quoted\""), "CMD_ICONIC");
  EXPECT_EQ(CommandOf(map, "Twice"), "CMD_NORMAL");
  EXPECT_EQ(CommandOf(map, "\x8E\x9F"), "CMD_MAXIMIZE");
}

TEST_F(CmdNameMapTest, NeverRejectsALine) {
  const CCmdNameMap map = Load("\nNoComma\n#x,CMD_ICONIC\n");
  // The empty line and the line without a comma both become entries with an empty command; the "#"
  // line does not.
  EXPECT_EQ(AliasList(map), (Names{"", "NoComma"}));
  // Both lines name the empty command: the later alias holds it.
  EXPECT_EQ(map.GetAlias(""), "NoComma");
  EXPECT_EQ(CommandOf(map, "NoComma"), "");
  // Like "A" above, the empty alias lost its command to the later "NoComma", so it no longer
  // resolves.
  EXPECT_EQ(CommandOf(map, ""), "<none>");
}

TEST_F(CmdNameMapTest, ReadsALongLineWhole) {
  // A 3000-byte command checks that reading has no fixed line buffer that would cut the line or
  // spill it into the next one.
  const std::string program(3000, 'p');
  const CCmdNameMap map = Load("Long," + program + "\r\nShort,CMD_ICONIC\r\n");
  EXPECT_EQ(CommandOf(map, "Long"), program);
  EXPECT_EQ(AliasList(map), (Names{"Long", "Short"}));
}

TEST_F(CmdNameMapTest, SplitsAtACommaButNotAtASecondByte) {
  // 0x81 0x2C is one unit to the classifier; the first real comma follows it.
  const CCmdNameMap map = Load("\x81,x,CMD_ICONIC\n");
  // The byte after 0x81 is read as part of that character, so the alias is "\x81,x" and the split
  // happens at the next comma.
  EXPECT_EQ(CommandOf(map, "\x81,x"), "CMD_ICONIC");
}

TEST_F(CmdNameMapTest, StaysEmpty_WhenFileIsMissing) {
  // The constructor given a missing path leaves the map empty, and a later LoadFile of it returns
  // false.
  CCmdNameMap map(dir_.File("missing.tbl"));
  EXPECT_FALSE(map.LoadFile(dir_.File("missing.tbl")));
  EXPECT_EQ(AliasList(map), Names{});
  // With no entries, GetAlias returns the command text itself.
  EXPECT_EQ(map.GetAlias("CMD_ICONIC"), "CMD_ICONIC");
}

TEST(AliasFunctions, GoThroughTheGivenAliasTable) {
  CCmdNameMap table;
  table.AddLine("Next,CMD_MOVENEXTSCREEN");
  EXPECT_EQ(AliasToCommand(&table, "Next"), "CMD_MOVENEXTSCREEN");
  EXPECT_EQ(AliasToCommand(&table, "notepad.exe"), "notepad.exe");
  EXPECT_EQ(CommandToAlias(&table, "CMD_MOVENEXTSCREEN"), "Next");
  EXPECT_EQ(CommandToAlias(&table, "CMD_ICONIC"), "CMD_ICONIC");
  Names aliases;
  GetCommandAliasList(&table, aliases);
  EXPECT_EQ(aliases, Names{"Next"});
}

TEST(AliasFunctions, PassTextsThrough_WithoutAnAliasTable) {
  // Without a table both directions return the text unchanged, a null text gives "", and the alias
  // list is cleared.
  EXPECT_EQ(AliasToCommand(nullptr, "Next"), "Next");
  EXPECT_EQ(CommandToAlias(nullptr, "CMD_ICONIC"), "CMD_ICONIC");
  EXPECT_EQ(AliasToCommand(nullptr, nullptr), "");
  EXPECT_EQ(CommandToAlias(nullptr, nullptr), "");
  Names aliases{"stale"};
  GetCommandAliasList(nullptr, aliases);
  EXPECT_TRUE(aliases.empty());
}

}  // namespace
