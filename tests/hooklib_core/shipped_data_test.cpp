// The command.tbl and keymap.dat delivered beside Keyhold.dll.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "hooklib/chord_msg.h"
#include "hooklib/cmd_text_map.h"
#include "hooklib/command_aliases.h"
#include "hooklib/key_code_map.h"
#include "tests/support/test_files.h"

using vantry::AliasToCommand;
using vantry::CChordKey;
using vantry::CCmdNameMap;
using vantry::CCmdTextMap;
using vantry::CHORD_MSG_RUNPROGRAM;
using vantry::CKeyCodeMap;
using vantry::CMD_ALLMOVESCREENNUM0;
using vantry::CMD_ICONIC;
using vantry::CMD_MOVENEXTSCREEN;
using vantry::CMD_MOVEPREVSCREEN;
using vantry::CMD_MOVESCREENNUM2;
using vantry::CommandTextEntry;
using vantry::CommandToAlias;
using vantry::GetCommandAliasList;
using vantry::kCommandTexts;

namespace {

// Folder of the delivered data files, taken from the VANTRY_DATA_DIR macro.
const std::string kDataDir = VANTRY_DATA_DIR;

// A data file passes when it is not empty, converts as a whole from code page 932 (an empty
// conversion counts as failure), ends in CR LF, and has a CR before every LF. The non-empty assert
// must come first, because the ending check takes the last two bytes.
void ExpectCp932WithCrLfLines(const std::string& path) {
  const std::string bytes = vantry::test::ReadBytes(path);
  ASSERT_FALSE(bytes.empty()) << path;
  EXPECT_FALSE(vantry::test::Cp932ToUtf8(bytes).empty()) << path << " is not code page 932";
  ASSERT_EQ(bytes.substr(bytes.size() - 2), "\r\n") << path;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\n') {
      EXPECT_TRUE(i > 0 && bytes[i - 1] == '\r') << path << " offset " << i;
    }
  }
}

class ShippedDataTest : public ::testing::Test {
 protected:
  // Every test loads command.tbl first. The loaded alias map is also what CKeyCodeMap is given
  // when keymap.dat is read.
  void SetUp() override { ASSERT_TRUE(aliases_.LoadFile(kDataDir + "/command.tbl")); }
  // These wrappers pass the loaded map to the free functions. A command with no alias comes back
  // as its own text, which the next test treats as missing.
  std::string CommandToAlias(const char* command) const { return vantry::CommandToAlias(&aliases_, command); }
  std::string AliasToCommand(const char* alias) const { return vantry::AliasToCommand(&aliases_, alias); }
  CCmdNameMap aliases_;
};

TEST_F(ShippedDataTest, CommandTableIsShiftJisWithCrLfLineEnds) {
  ExpectCp932WithCrLfLines(kDataDir + "/command.tbl");
}

TEST_F(ShippedDataTest, CommandTableNamesEveryCommandOnceWithItsOwnAlias) {
  std::set<std::string> aliases;
  for (const CommandTextEntry& entry : kCommandTexts) {
    const std::string alias = CommandToAlias(entry.text);
    EXPECT_NE(alias, entry.text) << entry.text << " has no alias";
    EXPECT_EQ(AliasToCommand(alias.c_str()), entry.text);
    EXPECT_EQ(alias.find(','), std::string::npos);
    aliases.insert(alias);
  }
  // Twenty-six distinct aliases across kCommandTexts means no two commands share one. The list
  // size separately catches a command named on more than one line.
  EXPECT_EQ(aliases.size(), 26u);
  std::vector<std::string> list;
  GetCommandAliasList(&aliases_, list);
  EXPECT_EQ(list.size(), 26u) << "one line per command, no repeats";
}

TEST_F(ShippedDataTest, CommandTableAliasesReadAsIntended) {
  // The aliases are stored as Shift_JIS and are converted back to UTF-8 to compare them with
  // readable text.
  EXPECT_EQ(vantry::test::Cp932ToUtf8(CommandToAlias("CMD_MOVENEXTSCREEN")), "次のモニタへ移動");
  EXPECT_EQ(vantry::test::Cp932ToUtf8(CommandToAlias("CMD_ICONIC")), "最小化");
  EXPECT_EQ(vantry::test::Cp932ToUtf8(CommandToAlias("CMD_MOVESCREENNUM2")), "モニタ2へ移動");
  EXPECT_EQ(vantry::test::Cp932ToUtf8(CommandToAlias("CMD_ALLMOVESCREENNUM0")),
            "全ウィンドウをモニタ0へ");
}

TEST_F(ShippedDataTest, KeymapIsShiftJisWithCrLfLineEnds) {
  ExpectCp932WithCrLfLines(kDataDir + "/keymap.dat");
}

TEST_F(ShippedDataTest, KeymapLoadsWholeAndAssignsOnlyBuiltInCommandsToModifiedKeys) {
  CKeyCodeMap map(&aliases_);
  ASSERT_TRUE(map.LoadFile(kDataDir + "/keymap.dat"));
  EXPECT_GE(map.GetCount(), 8);
  const CCmdTextMap texts;
  // ForEach visits every assignment in the file. None may resolve to running a program, and each
  // must need Ctrl, Alt or Win.
  map.ForEach([&texts](const CChordKey& chord, const char* text) {
    EXPECT_NE(texts.TextToMsg(text), CHORD_MSG_RUNPROGRAM) << chord.ToText() << " " << text;
    EXPECT_TRUE(chord.m_bCtrl || chord.m_bAlt || chord.m_bWin)
        << chord.ToText() << " would take a key away from typing";
  });
  const char* text = nullptr;
  // Two fixed chords, key codes 39 and 37 with the same modifier flags, must keep their
  // screen-moving commands.
  ASSERT_TRUE(map.Lookup(CChordKey(39, true, false, false, true), text));
  EXPECT_STREQ(text, "CMD_MOVENEXTSCREEN");
  ASSERT_TRUE(map.Lookup(CChordKey(37, true, false, false, true), text));
  EXPECT_STREQ(text, "CMD_MOVEPREVSCREEN");
}

}  // namespace
