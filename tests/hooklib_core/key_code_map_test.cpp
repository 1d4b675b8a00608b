/*
 * Tests a map from key chords to command texts. SetCommand and ImportLines fill it, Lookup and
 * ExportLines read it back, and HoldsText and RetiredTextCount show how texts replaced by later
 * changes are kept for a bounded number of changes. Each test builds a fresh map over its own
 * alias table, so an alias added with AddLine changes both what export writes and what import
 * stores. Chords spread over 17 buckets. Export walks the buckets in ascending order with the
 * newest chord first within a bucket, which is why several expected line lists differ from the
 * order of insertion.
 */
#include "hooklib/key_code_map.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using vantry::CChordKey;
using vantry::CCmdNameMap;
using vantry::CKeyCodeMap;


namespace {

using Lines = std::vector<std::string>;

// Bucket numbers are the key code times eight, modulo 17. kA and kR share bucket 10, so the
// ordering test can see two keys in one bucket.
constexpr int kA = 65;   // bucket 520 % 17 = 10
constexpr int kB = 66;   // bucket 528 % 17 = 1
constexpr int kR = 82;   // bucket 656 % 17 = 10, shared with a
constexpr int kF1 = 112; // bucket 896 % 17 = 12

// The four flags follow the key code in the order that exported lines give them: Ctrl sets only
// the second flag, which is written as a,0,1,0,0.
CChordKey Plain(int key) { return CChordKey(key, false, false, false, false); }
CChordKey Ctrl(int key) { return CChordKey(key, false, true, false, false); }

Lines Exported(const CKeyCodeMap& map) {
  Lines lines;
  map.ExportLines(lines);
  return lines;
}

// Lookup gets a sentinel text, so a miss shows whether the out argument was left as it was; a miss
// that leaves it alone reads "<miss:<untouched>>".
std::string LookedUp(const CKeyCodeMap& map, const CChordKey& chord) {
  const char* text = "<untouched>";
  const bool hit = map.Lookup(chord, text);
  return hit ? std::string(text) : "<miss:" + std::string(text) + ">";
}

class KeyCodeMapTest : public ::testing::Test {
 protected:
  CCmdNameMap aliases_;
  CKeyCodeMap map_{&aliases_};
};

TEST_F(KeyCodeMapTest, LooksUpStoredChords_AndMissesWithoutTouchingTheOutArgument) {
  map_.SetCommand(Ctrl(kF1), "CMD_ICONIC");
  map_.SetCommand(Plain(kF1), "CMD_MAXIMIZE");
  EXPECT_EQ(LookedUp(map_, Ctrl(kF1)), "CMD_ICONIC");
  EXPECT_EQ(LookedUp(map_, Plain(kF1)), "CMD_MAXIMIZE");
  // The same key with only the first flag set is a different chord, so it misses even though F1 is
  // stored twice.
  EXPECT_EQ(LookedUp(map_, CChordKey(kF1, true, false, false, false)), "<miss:<untouched>>");
  EXPECT_EQ(LookedUp(map_, Ctrl(27)), "<miss:<untouched>>");
  EXPECT_EQ(map_.GetCount(), 2);
}

TEST_F(KeyCodeMapTest, MissesEverything_WhenEmptyOrEmptied) {
  EXPECT_EQ(LookedUp(map_, Plain(kA)), "<miss:<untouched>>");
  map_.SetCommand(Plain(kA), "x");
  map_.RemoveAllCommands();
  EXPECT_EQ(LookedUp(map_, Plain(kA)), "<miss:<untouched>>");
  EXPECT_EQ(map_.GetCount(), 0);
  EXPECT_TRUE(Exported(map_).empty());
}

TEST_F(KeyCodeMapTest, KeepsItsOwnCopyOfTheText) {
  std::string text = "CMD_ICONIC";
  map_.SetCommand(Plain(kA), text.c_str());
  // Changing the caller's buffer after SetCommand must not change the stored text, and a null text
  // is stored as the empty string.
  text[0] = 'X';
  EXPECT_EQ(LookedUp(map_, Plain(kA)), "CMD_ICONIC");
  map_.SetCommand(Plain(kB), nullptr);
  EXPECT_EQ(LookedUp(map_, Plain(kB)), "");
}

TEST_F(KeyCodeMapTest, HandsOutStableTextPointers_WhileOtherChordsAreAdded) {
  map_.SetCommand(Plain(kA), "first");
  const char* text = nullptr;
  ASSERT_TRUE(map_.Lookup(Plain(kA), text));
  // Adding 43 more chords fills buckets, including the one kA lives in; the pointer taken before
  // them must still read "first".
  for (int key = 48; key <= 90; ++key) map_.SetCommand(Ctrl(key), "other");
  EXPECT_STREQ(text, "first");
}

TEST_F(KeyCodeMapTest, HoldsText_KnowsEveryTextItHandedOut_ByItsAddressOnly) {
  map_.ImportLines({"F1,0,1,0,0,CMD_ICONIC", "a,0,0,0,0,CMD_MAXIMIZE"});
  const char* first = nullptr;
  ASSERT_TRUE(map_.Lookup(Ctrl(kF1), first));
  map_.SetCommand(Ctrl(kF1), "CMD_NORMAL");  // replaced: the old text is kept aside
  const char* second = nullptr;
  ASSERT_TRUE(map_.Lookup(Ctrl(kF1), second));
  const char* dropped = nullptr;
  ASSERT_TRUE(map_.Lookup(Plain(kA), dropped));
  // Importing replaces the whole content, so all three texts looked up above are retired at once
  // yet still held.
  map_.ImportLines({"b,0,0,0,0,CMD_ICONIC"});  // a new content: every old text kept aside
  EXPECT_TRUE(map_.HoldsText(first));
  EXPECT_TRUE(map_.HoldsText(second));
  EXPECT_TRUE(map_.HoldsText(dropped));

  // The same characters elsewhere, the inside of a held text, and addresses
  // that point nowhere are no texts of the map.
  const std::string sameCharacters = "CMD_ICONIC";
  EXPECT_FALSE(map_.HoldsText(sameCharacters.c_str()));
  EXPECT_FALSE(map_.HoldsText(first + 1));
  EXPECT_FALSE(map_.HoldsText(nullptr));
  EXPECT_FALSE(map_.HoldsText(reinterpret_cast<const char*>(0xDEADBEEF)));
}

// Replaced texts are kept for the posts that may still carry them, but only
// those of the latest changes: a map changed again and again does not grow.
TEST_F(KeyCodeMapTest, KeepsTheTextsOfTheLatestChangesOnly_HoweverOftenItIsChanged) {
  // Each ImportLines below retires the three texts of the content before it, and only the texts of
  // the last kKeptRetirements changes stay held, which gives kept times three.
  constexpr std::size_t kept = CKeyCodeMap::kKeptRetirements;
  std::vector<const char*> handedOut;
  for (int change = 0; change < 200; ++change) {
    map_.ImportLines({"F1,0,1,0,0,one " + std::to_string(change), "a,0,0,0,0,two", "b,0,0,0,0,three"});
    const char* text = nullptr;
    ASSERT_TRUE(map_.Lookup(Ctrl(kF1), text));
    handedOut.push_back(text);
  }
  EXPECT_EQ(map_.RetiredTextCount(), kept * 3);
  // The texts handed out before the latest changes are still whole.
  for (std::size_t back = 1; back <= kept; ++back) {
    // Index size minus 1 is the live text of the latest change; stepping back 1 to kept reaches
    // texts that are retired but still held and unchanged.
    const char* text = handedOut[handedOut.size() - 1 - back];
    EXPECT_TRUE(map_.HoldsText(text)) << back;
    EXPECT_EQ(std::string(text), "one " + std::to_string(handedOut.size() - 1 - back));
  }

  // Each SetCommand on one chord retires exactly one text, so after 1000 changes the count settles
  // at kept and not at 1000.
  for (int change = 0; change < 1000; ++change) map_.SetCommand(Plain(kA), "again");
  EXPECT_EQ(map_.RetiredTextCount(), kept) << "one text per change, the oldest changes dropped";
}

TEST_F(KeyCodeMapTest, FindsChordsOfKeyCodesBeyondTheByteRange) {
  // Code 300 lands in bucket 2400 % 17 = 3, and 317 in 2536 % 17 = 3 as well, so the two share a
  // bucket and must be told apart by their full codes.
  map_.SetCommand(Plain(300), "big");
  map_.SetCommand(Plain(300 + 17), "same bucket");
  EXPECT_EQ(LookedUp(map_, Plain(300)), "big");
  EXPECT_EQ(LookedUp(map_, Plain(317)), "same bucket");
  EXPECT_EQ(LookedUp(map_, Ctrl(300)), "<miss:<untouched>>");
}

TEST_F(KeyCodeMapTest, IteratesBucketsAscending_NewestFirstInABucket_ReplacementsStayPut) {
  map_.SetCommand(Plain(kA), "1");
  map_.SetCommand(Plain(kB), "2");
  map_.SetCommand(Plain(kR), "3");
  map_.SetCommand(Plain(kF1), "4");
  map_.SetCommand(Ctrl(kA), "5");
  map_.SetCommand(Plain(kA), "replaced");
  // Buckets ascend: b is in bucket 1, then bucket 10 lists newest first (Ctrl a, then r), and
  // plain a keeps its original place when replaced, then F1 is in bucket 12.
  EXPECT_EQ(Exported(map_), (Lines{"b,0,0,0,0,2", "a,0,1,0,0,5", "r,0,0,0,0,3",
                                   "a,0,0,0,0,replaced", "F1,0,0,0,0,4"}));
  EXPECT_EQ(map_.GetCount(), 5);
}

TEST_F(KeyCodeMapTest, ExportAppendsWithoutEmptyingAndWritesAliases) {
  aliases_.AddLine("Minimize,CMD_ICONIC");
  map_.SetCommand(Ctrl(kF1), "CMD_ICONIC");
  Lines lines{"existing"};
  map_.ExportLines(lines);
  // Export appends after the existing lines and writes the alias Minimize in place of CMD_ICONIC.
  EXPECT_EQ(lines, (Lines{"existing", "F1,0,1,0,0,Minimize"}));
}

TEST_F(KeyCodeMapTest, ImportReadsAllSixFieldsOfEachLine) {
  aliases_.AddLine("Minimize,CMD_ICONIC");
  ASSERT_TRUE(map_.ImportLines({
      "F1,0,1,0,0,Minimize",
      "\"a\",1,0,0,0,CMD_MAXIMIZE",
      "\"<\",0,0,1,0,x",
      "z,1,1,0,0,notepad.exe,C:\\memo.txt",
      "Left,7,-1, 1,abc,  spaced \"text\" ",
      "b",
      "NumENT,1",
  }));
  // The alias given in the first line is stored as its command.
  EXPECT_EQ(LookedUp(map_, Ctrl(kF1)), "CMD_ICONIC");
  EXPECT_EQ(LookedUp(map_, CChordKey(kA, true, false, false, false)), "CMD_MAXIMIZE");
  // The quoted "<" names code 188.
  EXPECT_EQ(LookedUp(map_, CChordKey(188, false, false, true, false)), "x");
  EXPECT_EQ(LookedUp(map_, CChordKey(90, true, true, false, false)), "notepad.exe,C:\\memo.txt");
  // Any non-zero flag field, including 7, -1 and " 1", counts as set, while abc counts as unset;
  // the text keeps its leading spaces and its quotes.
  EXPECT_EQ(LookedUp(map_, CChordKey(37, true, true, true, false)), "  spaced \"text\" ");
  // A line holding only a key name, or a key name and one flag, gives an empty text with the
  // missing flags unset.
  EXPECT_EQ(LookedUp(map_, Plain(kB)), "");
  EXPECT_EQ(LookedUp(map_, CChordKey(108, true, false, false, false)), "");
  EXPECT_EQ(map_.GetCount(), 7);
}

TEST_F(KeyCodeMapTest, ImportStopsAtFirstLineWithoutAKeyName_KeepingEarlierLines) {
  map_.SetCommand(Plain(kF1), "old");
  // Each bad line lacks a usable key name: an empty line, an empty first field, a name not in the
  // table, an unclosed quote, a lone byte above ASCII, or a control character after the name.
  const Lines bad[] = {{""}, {",0,0,0,0,x"}, {"Escape,0,0,0,0,x"}, {"\"a,0,0,0,0,x"},
                       {"\x95"}, {"a\x01,0,0,0,0,x"}};
  for (const Lines& badLine : bad) {
    Lines lines{"a,0,0,0,0,first", "b,0,0,0,0,second"};
    lines.insert(lines.end(), badLine.begin(), badLine.end());
    lines.push_back("r,0,0,0,0,after");
    EXPECT_FALSE(map_.ImportLines(lines)) << badLine[0];
    // Import returns false but keeps the two lines before the bad one. The old F1 entry is gone
    // because import replaced the content, and the line after the bad one is not read.
    EXPECT_EQ(Exported(map_), (Lines{"b,0,0,0,0,second", "a,0,0,0,0,first"})) << badLine[0];
  }
}

TEST_F(KeyCodeMapTest, ImportReplacesContent_AndLaterLinesOfAChordWin) {
  map_.SetCommand(Plain(kF1), "old");
  // A and a name the same chord, so the later line wins. The dot is exported as > because the
  // first name for code 190 is >.
  ASSERT_TRUE(map_.ImportLines({"A,0,1,0,0,first", "a,0,1,0,0,second", ".,0,0,0,0,dot"}));
  EXPECT_EQ(Exported(map_), (Lines{">,0,0,0,0,dot", "a,0,1,0,0,second"}));  // buckets 7, 10
  // An empty import empties the map and still succeeds.
  ASSERT_TRUE(map_.ImportLines({}));
  EXPECT_EQ(map_.GetCount(), 0);
}

TEST_F(KeyCodeMapTest, ImportIsSafe_WithoutAnAliasTable) {
  // With no alias table, the text is stored and exported exactly as written.
  CKeyCodeMap bare;
  ASSERT_TRUE(bare.ImportLines({"F1,0,1,0,0,Minimize"}));
  EXPECT_EQ(LookedUp(bare, Ctrl(kF1)), "Minimize");
  EXPECT_EQ(Exported(bare), Lines{"F1,0,1,0,0,Minimize"});
}

TEST_F(KeyCodeMapTest, ImportCutsALineAtAnEmbeddedNul) {
  // The 15-byte string holds a NUL after ab, and the stored text ends there.
  ASSERT_TRUE(map_.ImportLines({std::string("a,0,0,0,0,ab\0cd", 15)}));
  EXPECT_EQ(LookedUp(map_, Plain(kA)), "ab");
}

}  // namespace
