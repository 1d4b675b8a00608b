#include "hooklib/key_code_map.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>


namespace {

using Lines = std::vector<std::string>;

constexpr int kA = 65;   // bucket 520 % 17 = 10
constexpr int kB = 66;   // bucket 528 % 17 = 1
constexpr int kR = 82;   // bucket 656 % 17 = 10, shared with a
constexpr int kF1 = 112; // bucket 896 % 17 = 12

CChordKey Plain(int key) { return CChordKey(key, false, false, false, false); }
CChordKey Ctrl(int key) { return CChordKey(key, false, true, false, false); }

Lines Exported(const CKeyCodeMap& map) {
  Lines lines;
  map.ExportLines(lines);
  return lines;
}

std::string LookedUp(const CKeyCodeMap& map, const CChordKey& chord) {
  const char* text = "<untouched>";
  const bool hit = map.Lookup(chord, text);
  return hit ? std::string(text) : "<miss:" + std::string(text) + ">";
}

class KeyCodeMapTest : public ::testing::Test {
 protected:
  CCmdNameMap m_aliases;
  CKeyCodeMap m_map{&m_aliases};
};

TEST_F(KeyCodeMapTest, LooksUpStoredChords_AndMissesWithoutTouchingTheOutArgument) {
  m_map.SetCommand(Ctrl(kF1), "CMD_ICONIC");
  m_map.SetCommand(Plain(kF1), "CMD_MAXIMIZE");
  EXPECT_EQ(LookedUp(m_map, Ctrl(kF1)), "CMD_ICONIC");
  EXPECT_EQ(LookedUp(m_map, Plain(kF1)), "CMD_MAXIMIZE");
  EXPECT_EQ(LookedUp(m_map, CChordKey(kF1, true, false, false, false)), "<miss:<untouched>>");
  EXPECT_EQ(LookedUp(m_map, Ctrl(27)), "<miss:<untouched>>");
  EXPECT_EQ(m_map.GetCount(), 2);
}

TEST_F(KeyCodeMapTest, MissesEverything_WhenEmptyOrEmptied) {
  EXPECT_EQ(LookedUp(m_map, Plain(kA)), "<miss:<untouched>>");
  m_map.SetCommand(Plain(kA), "x");
  m_map.RemoveAllCommands();
  EXPECT_EQ(LookedUp(m_map, Plain(kA)), "<miss:<untouched>>");
  EXPECT_EQ(m_map.GetCount(), 0);
  EXPECT_TRUE(Exported(m_map).empty());
}

TEST_F(KeyCodeMapTest, KeepsItsOwnCopyOfTheText) {
  std::string text = "CMD_ICONIC";
  m_map.SetCommand(Plain(kA), text.c_str());
  text[0] = 'X';
  EXPECT_EQ(LookedUp(m_map, Plain(kA)), "CMD_ICONIC");
  m_map.SetCommand(Plain(kB), nullptr);
  EXPECT_EQ(LookedUp(m_map, Plain(kB)), "");
}

TEST_F(KeyCodeMapTest, HandsOutStableTextPointers_WhileOtherChordsAreAdded) {
  m_map.SetCommand(Plain(kA), "first");
  const char* text = nullptr;
  ASSERT_TRUE(m_map.Lookup(Plain(kA), text));
  for (int key = 48; key <= 90; ++key) m_map.SetCommand(Ctrl(key), "other");
  EXPECT_STREQ(text, "first");
}

TEST_F(KeyCodeMapTest, HoldsText_KnowsEveryTextItHandedOut_ByItsAddressOnly) {
  m_map.ImportLines({"F1,0,1,0,0,CMD_ICONIC", "a,0,0,0,0,CMD_MAXIMIZE"});
  const char* first = nullptr;
  ASSERT_TRUE(m_map.Lookup(Ctrl(kF1), first));
  m_map.SetCommand(Ctrl(kF1), "CMD_NORMAL");  // replaced: the old text is kept aside
  const char* second = nullptr;
  ASSERT_TRUE(m_map.Lookup(Ctrl(kF1), second));
  const char* dropped = nullptr;
  ASSERT_TRUE(m_map.Lookup(Plain(kA), dropped));
  m_map.ImportLines({"b,0,0,0,0,CMD_ICONIC"});  // a new content: every old text kept aside
  EXPECT_TRUE(m_map.HoldsText(first));
  EXPECT_TRUE(m_map.HoldsText(second));
  EXPECT_TRUE(m_map.HoldsText(dropped));

  // The same characters elsewhere, the inside of a held text, and addresses
  // that point nowhere are no texts of the map.
  const std::string sameCharacters = "CMD_ICONIC";
  EXPECT_FALSE(m_map.HoldsText(sameCharacters.c_str()));
  EXPECT_FALSE(m_map.HoldsText(first + 1));
  EXPECT_FALSE(m_map.HoldsText(nullptr));
  EXPECT_FALSE(m_map.HoldsText(reinterpret_cast<const char*>(0xDEADBEEF)));
}

// Replaced texts are kept for the posts that may still carry them, but only
// those of the latest changes: a map changed again and again does not grow.
TEST_F(KeyCodeMapTest, KeepsTheTextsOfTheLatestChangesOnly_HoweverOftenItIsChanged) {
  constexpr std::size_t kept = CKeyCodeMap::kKeptRetirements;
  std::vector<const char*> handedOut;
  for (int change = 0; change < 200; ++change) {
    m_map.ImportLines({"F1,0,1,0,0,one " + std::to_string(change), "a,0,0,0,0,two", "b,0,0,0,0,three"});
    const char* text = nullptr;
    ASSERT_TRUE(m_map.Lookup(Ctrl(kF1), text));
    handedOut.push_back(text);
  }
  EXPECT_EQ(m_map.RetiredTextCount(), kept * 3);
  // The texts handed out before the latest changes are still whole.
  for (std::size_t back = 1; back <= kept; ++back) {
    const char* text = handedOut[handedOut.size() - 1 - back];
    EXPECT_TRUE(m_map.HoldsText(text)) << back;
    EXPECT_EQ(std::string(text), "one " + std::to_string(handedOut.size() - 1 - back));
  }

  for (int change = 0; change < 1000; ++change) m_map.SetCommand(Plain(kA), "again");
  EXPECT_EQ(m_map.RetiredTextCount(), kept) << "one text per change, the oldest changes dropped";
}

TEST_F(KeyCodeMapTest, FindsChordsOfKeyCodesBeyondTheByteRange) {
  m_map.SetCommand(Plain(300), "big");
  m_map.SetCommand(Plain(300 + 17), "same bucket");
  EXPECT_EQ(LookedUp(m_map, Plain(300)), "big");
  EXPECT_EQ(LookedUp(m_map, Plain(317)), "same bucket");
  EXPECT_EQ(LookedUp(m_map, Ctrl(300)), "<miss:<untouched>>");
}

TEST_F(KeyCodeMapTest, IteratesBucketsAscending_NewestFirstInABucket_ReplacementsStayPut) {
  m_map.SetCommand(Plain(kA), "1");
  m_map.SetCommand(Plain(kB), "2");
  m_map.SetCommand(Plain(kR), "3");
  m_map.SetCommand(Plain(kF1), "4");
  m_map.SetCommand(Ctrl(kA), "5");
  m_map.SetCommand(Plain(kA), "replaced");
  EXPECT_EQ(Exported(m_map), (Lines{"b,0,0,0,0,2", "a,0,1,0,0,5", "r,0,0,0,0,3",
                                    "a,0,0,0,0,replaced", "F1,0,0,0,0,4"}));
  EXPECT_EQ(m_map.GetCount(), 5);
}

TEST_F(KeyCodeMapTest, ExportAppendsWithoutEmptyingAndWritesAliases) {
  m_aliases.AddLine("Minimize,CMD_ICONIC");
  m_map.SetCommand(Ctrl(kF1), "CMD_ICONIC");
  Lines lines{"existing"};
  m_map.ExportLines(lines);
  EXPECT_EQ(lines, (Lines{"existing", "F1,0,1,0,0,Minimize"}));
}

TEST_F(KeyCodeMapTest, ImportReadsAllSixFieldsOfEachLine) {
  m_aliases.AddLine("Minimize,CMD_ICONIC");
  ASSERT_TRUE(m_map.ImportLines({
      "F1,0,1,0,0,Minimize",
      "\"a\",1,0,0,0,CMD_MAXIMIZE",
      "\"<\",0,0,1,0,x",
      "z,1,1,0,0,notepad.exe,C:\\memo.txt",
      "Left,7,-1, 1,abc,  spaced \"text\" ",
      "b",
      "NumENT,1",
  }));
  EXPECT_EQ(LookedUp(m_map, Ctrl(kF1)), "CMD_ICONIC");
  EXPECT_EQ(LookedUp(m_map, CChordKey(kA, true, false, false, false)), "CMD_MAXIMIZE");
  EXPECT_EQ(LookedUp(m_map, CChordKey(188, false, false, true, false)), "x");
  EXPECT_EQ(LookedUp(m_map, CChordKey(90, true, true, false, false)), "notepad.exe,C:\\memo.txt");
  EXPECT_EQ(LookedUp(m_map, CChordKey(37, true, true, true, false)), "  spaced \"text\" ");
  EXPECT_EQ(LookedUp(m_map, Plain(kB)), "");
  EXPECT_EQ(LookedUp(m_map, CChordKey(108, true, false, false, false)), "");
  EXPECT_EQ(m_map.GetCount(), 7);
}

TEST_F(KeyCodeMapTest, ImportStopsAtFirstLineWithoutAKeyName_KeepingEarlierLines) {
  m_map.SetCommand(Plain(kF1), "old");
  const Lines bad[] = {{""}, {",0,0,0,0,x"}, {"Escape,0,0,0,0,x"}, {"\"a,0,0,0,0,x"},
                       {"\x95"}, {"a\x01,0,0,0,0,x"}};
  for (const Lines& badLine : bad) {
    Lines lines{"a,0,0,0,0,first", "b,0,0,0,0,second"};
    lines.insert(lines.end(), badLine.begin(), badLine.end());
    lines.push_back("r,0,0,0,0,after");
    EXPECT_FALSE(m_map.ImportLines(lines)) << badLine[0];
    EXPECT_EQ(Exported(m_map), (Lines{"b,0,0,0,0,second", "a,0,0,0,0,first"})) << badLine[0];
  }
}

TEST_F(KeyCodeMapTest, ImportReplacesContent_AndLaterLinesOfAChordWin) {
  m_map.SetCommand(Plain(kF1), "old");
  ASSERT_TRUE(m_map.ImportLines({"A,0,1,0,0,first", "a,0,1,0,0,second", ".,0,0,0,0,dot"}));
  EXPECT_EQ(Exported(m_map), (Lines{">,0,0,0,0,dot", "a,0,1,0,0,second"}));  // buckets 7, 10
  ASSERT_TRUE(m_map.ImportLines({}));
  EXPECT_EQ(m_map.GetCount(), 0);
}

TEST_F(KeyCodeMapTest, ImportIsSafe_WithoutAnAliasTable) {
  CKeyCodeMap bare;
  ASSERT_TRUE(bare.ImportLines({"F1,0,1,0,0,Minimize"}));
  EXPECT_EQ(LookedUp(bare, Ctrl(kF1)), "Minimize");
  EXPECT_EQ(Exported(bare), Lines{"F1,0,1,0,0,Minimize"});
}

TEST_F(KeyCodeMapTest, ImportCutsALineAtAnEmbeddedNul) {
  ASSERT_TRUE(m_map.ImportLines({std::string("a,0,0,0,0,ab\0cd", 15)}));
  EXPECT_EQ(LookedUp(m_map, Plain(kA)), "ab");
}

}  // namespace
