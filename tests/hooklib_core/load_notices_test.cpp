// What loading keymap.dat reports, and the notices the library makes of it.
#include "hooklib/load_notices.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "hooklib/key_code_map.h"
#include "hooklib/key_names.h"
#include "tests/support/test_files.h"

using vantry::CChordKey;
using vantry::CCmdNameMap;
using vantry::CKeyCodeMap;
using vantry::KeyNameToCode;
using vantry::KeymapLoadReport;

namespace vantry {
namespace {

using test::Cp932ToUtf8;
using test::TempDir;
using test::WriteBytes;

// Key codes are given by name, so the tests read like keymap.dat lines.
int CodeOf(const char* name) { return KeyNameToCode(name); }

class KeymapReportTest : public ::testing::Test {
 protected:
  // Writes the bytes to keymap.dat in a temporary folder, loads it with LoadFile, and keeps the
  // result in loaded; this map has no alias table.
  KeymapLoadReport Load(const std::string& bytes) {
    WriteBytes(dir.File("keymap.dat"), bytes);
    KeymapLoadReport report;
    loaded = map.LoadFile(dir.File("keymap.dat"), &report);
    return report;
  }
  // True only for the chord with at most Shift set whose stored text equals command.
  bool Has(const char* key, bool shift, const char* command) const {
    const char* text = nullptr;
    return map.Lookup(CChordKey(CodeOf(key), shift, false, false, false), text) && std::strcmp(text, command) == 0;
  }

  TempDir dir;
  CKeyCodeMap map;
  bool loaded = false;
};

TEST_F(KeymapReportTest, NamesTheFileLineThatStopped_CountingCommentLines) {
  const KeymapLoadReport report = Load("# comment\r\nF1,0,0,0,0,CMD_ICONIC\r\n#\r\nF13,0,0,0,0,CMD_NORMAL\r\nF2,0,0,0,0,x\r\n");
  EXPECT_FALSE(loaded);
  EXPECT_EQ(report.stoppedAtLine, 4u);
  EXPECT_EQ(report.stoppedLine, "F13,0,0,0,0,CMD_NORMAL");
  EXPECT_FALSE(report.utf8Bom);
  EXPECT_TRUE(Has("F1", false, "CMD_ICONIC"));
  EXPECT_EQ(map.GetCount(), 1);  // the line after the stop is not read
}

TEST_F(KeymapReportTest, NamesABlankLine_AsTheLineThatStopped) {
  const KeymapLoadReport report = Load("F1,0,0,0,0,CMD_ICONIC\r\n\r\nF2,0,0,0,0,CMD_NORMAL\r\n");
  // A blank line stops the load just as a bad key name does, and its text is reported as empty.
  EXPECT_EQ(report.stoppedAtLine, 2u);
  EXPECT_EQ(report.stoppedLine, "");
}

TEST_F(KeymapReportTest, ReportsNothing_ForAGoodFile) {
  // The last line has no line end and still loads.
  const KeymapLoadReport report = Load("F1,0,0,0,0,CMD_ICONIC\r\nF2,1,0,0,0,CMD_NORMAL");
  EXPECT_TRUE(loaded);
  EXPECT_EQ(report.stoppedAtLine, 0u);
  EXPECT_FALSE(report.utf8Bom);
}

TEST_F(KeymapReportTest, ReadsAFileWithAUtf8Bom_AsAnsi_AndLoadsEveryChord) {
  // Notepad's "UTF-8 with BOM": a Japanese path in UTF-8 must arrive in Shift_JIS.
  const KeymapLoadReport report = Load("\xEF\xBB\xBF# コメント\r\nF1,0,0,0,0,CMD_ICONIC\r\n"
                                       "F2,1,0,0,0,C:\\ツール\\t.exe,メモ\r\nz,0,0,0,0,CMD_NORMAL\r\n");
  // After the mark, the UTF-8 text is converted: the comment line is skipped and the three chords
  // load.
  EXPECT_TRUE(loaded);
  EXPECT_TRUE(report.utf8Bom);
  EXPECT_EQ(map.GetCount(), 3);
  EXPECT_TRUE(Has("F1", false, "CMD_ICONIC"));
  // The expected text is the Shift_JIS spelling of the UTF-8 path and argument written in the
  // file.
  EXPECT_TRUE(Has("F2", true, "C:\\\x83\x63\x81\x5B\x83\x8B\\t.exe,\x83\x81\x83\x82"));
  EXPECT_TRUE(Has("z", false, "CMD_NORMAL"));
}

TEST_F(KeymapReportTest, KeepsTheBytesAfterABom_WhenTheyAreNoUtf8) {
  // The bytes after the mark are not valid UTF-8, so they are kept as they stand while the mark is
  // still reported.
  const KeymapLoadReport report = Load("\xEF\xBB\xBF" "F1,0,0,0,0,x\x82\xA0\r\n");
  EXPECT_TRUE(report.utf8Bom);
  EXPECT_TRUE(Has("F1", false, "x\x82\xA0"));
}

TEST_F(KeymapReportTest, ReadsAUtf8FileWithoutAMark_AsUtf8_LoadingItsJapaneseAliases) {
  // Notepad's default "UTF-8": the alias of command.tbl must be found.
  CCmdNameMap aliases;
  aliases.AddLine("\x8E\x9F\x82\xCC\x83\x82\x83\x6A\x83\x5E\x82\xD6\x88\xDA\x93\xAE,CMD_MOVENEXTSCREEN");  // 次のモニタへ移動
  CKeyCodeMap withAliases(&aliases);
  // With no mark, the file is judged UTF-8 from its bytes and converted, and the alias then
  // matches its Shift_JIS entry in the table.
  WriteBytes(dir.File("keymap.dat"), "Right,1,0,0,1,次のモニタへ移動\r\nF2,0,1,0,0,C:\\ツール\\t.exe\r\n");
  KeymapLoadReport report;
  EXPECT_TRUE(withAliases.LoadFile(dir.File("keymap.dat"), &report));
  EXPECT_TRUE(report.utf8);
  EXPECT_FALSE(report.utf8Bom);
  EXPECT_EQ(report.unreadableLine, 0u);
  const char* text = nullptr;
  // The flags of Right,1,0,0,1 set Shift and the last flag.
  ASSERT_TRUE(withAliases.Lookup(CChordKey(CodeOf("Right"), true, false, false, true), text));
  EXPECT_STREQ(text, "CMD_MOVENEXTSCREEN");
  ASSERT_TRUE(withAliases.Lookup(CChordKey(CodeOf("F2"), false, true, false, false), text));
  EXPECT_STREQ(text, "C:\\\x83\x63\x81\x5B\x83\x8B\\t.exe");
}

TEST_F(KeymapReportTest, NamesALineThatIsNeitherShiftJisNorUtf8) {
  const KeymapLoadReport report = Load("F1,0,0,0,0,CMD_ICONIC\r\nF2,0,0,0,0,x\x82\r\n");
  EXPECT_FALSE(report.utf8);
  EXPECT_EQ(report.unreadableLine, 2u);
  EXPECT_EQ(map.GetCount(), 2);  // the line is still used as it stands
}

// "Jos?" would start another program than the one written: a line with a
// character Shift_JIS cannot hold is left out, the lines around it work.
TEST_F(KeymapReportTest, LeavesOutALineWithCharactersShiftJisCannotHold_AndNamesIt) {
  const KeymapLoadReport report = Load(
      "# \xE6\x9C\x80\xE5\xA4\xA7\xE5\x8C\x96\r\n"   // 最大化: no Shift_JIS, so the file is UTF-8
      "F1,0,0,0,0,CMD_ICONIC\r\n"
      "F2,0,0,0,0,C:\\Jos\xC3\xA9\\\xE7\xAE\x80\xE4\xBD\x93\\x.exe\r\n"  // C:\José\简体\x.exe
      "F3,0,0,0,0,CMD_NORMAL\r\n");
  EXPECT_TRUE(report.utf8);
  EXPECT_EQ(report.unholdableLines, std::vector<std::size_t>{3});
  EXPECT_EQ(report.stoppedAtLine, 0u);
  EXPECT_TRUE(loaded);
  EXPECT_TRUE(Has("F1", false, "CMD_ICONIC"));
  EXPECT_TRUE(Has("F3", false, "CMD_NORMAL"));
  const char* text = nullptr;
  EXPECT_FALSE(map.Lookup(CChordKey(CodeOf("F2"), false, false, false, false), text)) << text;
  EXPECT_EQ(map.GetCount(), 2);
}

// ---- The notices ----

TEST(LoadNotices, NoneForAGoodLoad) { EXPECT_TRUE(NoticesOfLoad(true, FileTextReport(), KeymapLoadReport()).empty()); }

// A failed command.tbl read, a mark and a stop give three notices: command.tbl comes first and the
// stop comes last.
TEST(LoadNotices, SpellTheirJapaneseInShiftJis_InTheOrderToRead) {
  KeymapLoadReport keymap;
  keymap.utf8Bom = true;
  keymap.stoppedAtLine = 12;
  keymap.stoppedLine = "F13,0,0,0,0,CMD_ICONIC";
  const std::vector<LoadNotice> notices = NoticesOfLoad(false, FileTextReport(), keymap);
  ASSERT_EQ(notices.size(), 3u);
  EXPECT_EQ(Cp932ToUtf8(notices[0].title), "command.tbl を読めません");
  EXPECT_EQ(Cp932ToUtf8(notices[0].text),
            "Keyhold.dll と同じフォルダに command.tbl が見つからないため、\nkeymap.dat の別名はプログラムとして"
            "実行されます。\ncommand.tbl を置いて Vantry を起動し直してください。");
  EXPECT_EQ(Cp932ToUtf8(notices[1].title), "keymap.dat は UTF-8 (BOM 付き) です");
  EXPECT_EQ(Cp932ToUtf8(notices[1].text),
            "UTF-8 として読み込みました。このままで使えます。");
  EXPECT_EQ(Cp932ToUtf8(notices[2].title), "keymap.dat の読み込みが 12 行目で止まりました");
  EXPECT_EQ(Cp932ToUtf8(notices[2].text),
            "「F13,0,0,0,0,CMD_ICONIC」のキー名が正しくないため、\nこの行から後の割り当ては使えません。\n"
            "キー名を直してから Vantry を起動し直してください。");
  // Each title and text must fit the fixed-size buffers named in the comments, including the
  // terminating NUL, hence less than rather than at most.
  for (const LoadNotice& notice : notices) {
    EXPECT_LT(notice.title.size(), 64u);  // szInfoTitle
    EXPECT_LT(notice.text.size(), 256u);  // szInfo
  }
}

TEST(LoadNotices, TellEachFilesTextOnce_UnlessCommandTableWasNotRead) {
  FileTextReport commandTable;
  commandTable.utf8 = true;
  commandTable.unreadableLine = 4;
  KeymapLoadReport keymap;
  keymap.utf8 = true;
  std::vector<LoadNotice> notices = NoticesOfLoad(true, commandTable, keymap);
  ASSERT_EQ(notices.size(), 3u);
  EXPECT_EQ(Cp932ToUtf8(notices[0].title), "command.tbl は UTF-8 です");
  EXPECT_EQ(Cp932ToUtf8(notices[0].text),
            "UTF-8 として読み込みました。このままで使えます。");
  EXPECT_EQ(Cp932ToUtf8(notices[1].title), "command.tbl の 4 行目を読めません");
  EXPECT_EQ(Cp932ToUtf8(notices[1].text),
            "Shift_JIS としても UTF-8 としても読めない文字があるため、\nこの行の別名やプログラム名は正しく使えません。\n"
            "メモ帳で直し、「UTF-8 (BOM 付き)」で保存してから Vantry を起動し直してください。");
  EXPECT_EQ(Cp932ToUtf8(notices[2].title), "keymap.dat は UTF-8 です");
  for (const LoadNotice& notice : notices) {
    EXPECT_LT(notice.title.size(), 64u);  // szInfoTitle
    EXPECT_LT(notice.text.size(), 256u);  // szInfo
  }

  // A command.tbl that could not be read says only that.
  notices = NoticesOfLoad(false, commandTable, KeymapLoadReport());
  // When command.tbl was not read, its text report gives no notice, and an empty keymap report
  // adds none either.
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(Cp932ToUtf8(notices[0].title), "command.tbl を読めません");
}

TEST(LoadNotices, TellAFileThatMayBeUtf8_AndALineShiftJisCannotHold) {
  FileTextReport commandTable;
  commandTable.maybeUtf8 = true;
  KeymapLoadReport keymap;
  keymap.utf8 = true;
  keymap.unholdableLines = {7, 9};
  const std::vector<LoadNotice> notices = NoticesOfLoad(true, commandTable, keymap);
  ASSERT_EQ(notices.size(), 3u);
  // maybeUtf8 gives a notice that the file was read as Shift_JIS, and its text points to saving
  // with the mark.
  EXPECT_EQ(Cp932ToUtf8(notices[0].title), "command.tbl を Shift_JIS として読みました");
  EXPECT_NE(Cp932ToUtf8(notices[0].text).find("UTF-8 (BOM 付き)"), std::string::npos);
  EXPECT_EQ(Cp932ToUtf8(notices[1].title), "keymap.dat は UTF-8 です");
  EXPECT_EQ(Cp932ToUtf8(notices[2].title), "keymap.dat の 7 行目に使えない文字があります");
  EXPECT_NE(Cp932ToUtf8(notices[2].text).find("その行のキーは働きません"), std::string::npos);
  for (const LoadNotice& notice : notices) {
    EXPECT_LT(notice.title.size(), 64u);  // szInfoTitle
    EXPECT_LT(notice.text.size(), 256u);  // szInfo
  }
}

TEST(LoadNotices, TellABlankLineAsSuch) {
  KeymapLoadReport keymap;
  // An empty stoppedLine gives the blank-line wording instead of quoting the line.
  keymap.stoppedAtLine = 3;
  const std::vector<LoadNotice> notices = NoticesOfLoad(true, FileTextReport(), keymap);
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(Cp932ToUtf8(notices[0].text),
            "空行があるため、\nこの行から後の割り当ては使えません。\n空行を消してから Vantry を起動し直してください。");
}

TEST(LoadNotices, QuoteALongLineShortened_WithoutSplittingACharacter) {
  KeymapLoadReport keymap;
  keymap.stoppedAtLine = 1;
  keymap.stoppedLine = "x";
  // One ASCII byte then 2000 two-byte characters makes 4001 bytes, far over the limit. The leading
  // x shifts every pair by one byte, so a cut by byte count alone could split a pair.
  for (int i = 0; i < 2000; ++i) keymap.stoppedLine += "\x83\x41";
  const std::vector<LoadNotice> notices = NoticesOfLoad(true, FileTextReport(), keymap);
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_LT(notices[0].text.size(), 256u);
  // A non-empty conversion is taken as the sign that no character was split by the cut.
  EXPECT_FALSE(Cp932ToUtf8(notices[0].text).empty());  // still whole characters
  EXPECT_NE(notices[0].text.find("x\x83\x41"), std::string::npos);
}

TEST(LoadNotices, CopyTextCut_FitsTheBufferAtACharacterBoundary) {
  char buffer[6];
  // Filling with # shows which bytes CopyTextCut writes.
  std::memset(buffer, '#', sizeof buffer);
  CopyTextCut("ab\x83\x41\x83\x41", buffer, 5);  // room for 4 bytes: "ab" and one whole character
  EXPECT_STREQ(buffer, "ab\x83\x41");
  CopyTextCut("abc\x83\x41", buffer, 5);  // the character would not fit whole
  EXPECT_STREQ(buffer, "abc");
  // A size of 1 leaves room only for the terminating NUL.
  CopyTextCut("abc", buffer, 1);
  EXPECT_STREQ(buffer, "");
  // The byte past the given size is never written.
  EXPECT_EQ(buffer[5], '#');
}

}  // namespace
}  // namespace vantry
