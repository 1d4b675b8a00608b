/*
 * Checks loading and saving of the keymap file through CKeyCodeMap: line endings, comments, long
 * lines, bad bytes, aliases and encoding on load; replacing the file in place, permissions and
 * failures on save.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "hooklib/key_code_map.h"
#include "tests/support/test_files.h"

using vantry::CChordKey;
using vantry::CCmdNameMap;
using vantry::CKeyCodeMap;
using vantry::KeymapLoadReport;

namespace {

using Lines = std::vector<std::string>;
using vantry::test::ReadBytes;
using vantry::test::WriteBytes;

// Returns the map's assignments as keymap lines, without line endings.
Lines Exported(const CKeyCodeMap& map) {
  Lines lines;
  map.ExportLines(lines);
  return lines;
}

// Used where a test compares assignments that were added in different ways, so line order is left
// out of the comparison.
Lines Sorted(Lines lines) {
  std::sort(lines.begin(), lines.end());
  return lines;
}

class KeymapFileTest : public ::testing::Test {
 protected:
  std::string Keymap() const { return dir_.File("keymap.dat"); }
  bool LoadBytes(const std::string& bytes) {
    WriteBytes(Keymap(), bytes);
    return map_.LoadFile(Keymap());
  }
  vantry::test::TempDir dir_;
  CCmdNameMap aliases_;
  // The map resolves command texts through `aliases_`, which a test can fill before loading.
  CKeyCodeMap map_{&aliases_};
};

TEST_F(KeymapFileTest, LoadSkipsCommentsAndSaveWritesCrLfLinesWithoutThem) {
  // The comment line contains commas, but it is still skipped; only the first five commas split
  // the line, so the rest stays in the command.
  ASSERT_TRUE(LoadBytes("# my keys, with commas\r\nz,1,1,0,0,notepad.exe,C:\\memo.txt\r\n"));
  EXPECT_EQ(map_.GetCount(), 1);
  ASSERT_TRUE(map_.SaveFile(Keymap()));
  // Saving writes CRLF after every line, including the last, and does not write the comment back.
  EXPECT_EQ(ReadBytes(Keymap()), "z,1,1,0,0,notepad.exe,C:\\memo.txt\r\n");
  EXPECT_EQ(dir_.Listing(), "keymap.dat;") << "no temporary file stays behind";
}

TEST_F(KeymapFileTest, LoadGivesSameAssignments_ForLfCrLfAndTextModeFiles) {
  const std::string crlf = "F1,0,1,0,0,CMD_ICONIC\r\na,1,0,0,0,CMD_MAXIMIZE\r\n";
  // Uses LF only and has no final line ending, yet it loads to the same exported lines, in the
  // same order, as the CRLF version.
  const std::string lf = "F1,0,1,0,0,CMD_ICONIC\na,1,0,0,0,CMD_MAXIMIZE";
  ASSERT_TRUE(LoadBytes(crlf));
  const Lines fromCrLf = Exported(map_);
  ASSERT_TRUE(LoadBytes(lf));
  EXPECT_EQ(Exported(map_), fromCrLf);
  EXPECT_EQ(fromCrLf.size(), 2u);
}

TEST_F(KeymapFileTest, LoadKeepsALongCommandWholeAndEveryLaterAssignment) {
  const std::string program = "C:\\Tools\\run.exe," + std::string(5000, 'p');
  // The 5000-byte command is kept whole, and the two lines after it are still read as separate
  // assignments.
  ASSERT_TRUE(LoadBytes("F1,0,1,0,0," + program + "\r\nF2,0,1,0,0,CMD_ICONIC\r\nF3,0,1,0,0,CMD_NORMAL\r\n"));
  const char* text = nullptr;
  ASSERT_TRUE(map_.Lookup(CChordKey(112, false, true, false, false), text));
  EXPECT_EQ(std::string(text), program);
  EXPECT_EQ(map_.GetCount(), 3);
}

TEST_F(KeymapFileTest, LoadStopsAtAnEmptyThirdLine_KeepingTheFirstTwo) {
  // The empty line ends the load with false, and the assignments read before it stay in the map.
  EXPECT_FALSE(LoadBytes("a,0,0,0,0,x\r\nb,0,0,0,0,y\r\n\r\nr,0,0,0,0,z\r\n"));
  EXPECT_EQ(Sorted(Exported(map_)), (Lines{"a,0,0,0,0,x", "b,0,0,0,0,y"}));
}

TEST_F(KeymapFileTest, LoadFailsAndKeepsTheMap_WhenFileIsMissing) {
  // The map already holds one assignment, and a failed open leaves it untouched.
  map_.SetCommand(CChordKey(65, false, false, false, false), "kept");
  EXPECT_FALSE(map_.LoadFile(dir_.File("missing.dat")));
  EXPECT_EQ(Exported(map_), Lines{"a,0,0,0,0,kept"});
}

TEST_F(KeymapFileTest, LoadHasADefinedResultForHostileBytes) {
  // An empty file is a successful load with no assignments.
  EXPECT_TRUE(LoadBytes(""));
  EXPECT_EQ(map_.GetCount(), 0);
  EXPECT_TRUE(LoadBytes("a,0,0,0,0,\x95"));  // a lone lead byte at the very end
  EXPECT_EQ(Exported(map_), Lines{"a,0,0,0,0,\x95"});
  // Nine bytes including a NUL make the load fail, and the map is left empty, so the assignment
  // from the previous load is gone too.
  EXPECT_FALSE(LoadBytes(std::string("\0\xff\xfe,1,1\n\x81", 9)));
  EXPECT_EQ(map_.GetCount(), 0);
  // With CR only, the file is a single line that ends at its first CR, so the second assignment is
  // never read.
  EXPECT_TRUE(LoadBytes("a,0,0,0,0,x\rb,0,0,0,0,y\r"));  // CR only: one line, cut at its CR
  EXPECT_EQ(Exported(map_), Lines{"a,0,0,0,0,x"});
}

TEST_F(KeymapFileTest, SavedFileLoadsToTheSameAssignments_AndWritesAliases) {
  aliases_.AddLine("Next,CMD_MOVENEXTSCREEN");
  // "Next" is an alias, so Lookup later gives CMD_MOVENEXTSCREEN while saving writes "Next" back.
  ASSERT_TRUE(LoadBytes("Right,1,0,0,1,Next\r\n\"<\",0,1,1,0,calc.exe\r\n~,0,0,0,0,CMD_ICONIC\r\n"
                        "1,0,1,1,0,CMD_MOVESCREENNUM1\r\n"));
  const Lines before = Sorted(Exported(map_));
  ASSERT_TRUE(map_.SaveFile(Keymap()));
  const std::string saved = ReadBytes(Keymap());
  EXPECT_NE(saved.find("Right,1,0,0,1,Next\r\n"), std::string::npos) << saved;
  // "~" is saved as "^", the first table name for its key code, which is the same rule ToText
  // follows.
  EXPECT_NE(saved.find("^,0,0,0,0,CMD_ICONIC\r\n"), std::string::npos) << saved;
  CKeyCodeMap reloaded(&aliases_);
  ASSERT_TRUE(reloaded.LoadFile(Keymap()));
  // However the names were written on load, reloading the saved file gives the same assignments.
  EXPECT_EQ(Sorted(Exported(reloaded)), before);
  const char* text = nullptr;
  ASSERT_TRUE(reloaded.Lookup(CChordKey(39, true, false, false, true), text));
  EXPECT_STREQ(text, "CMD_MOVENEXTSCREEN");
}

// Shift_JIS that happens to pass for UTF-8 (繝ｼ is what UTF-8 "ー" looks like
// in Shift_JIS): a file the program writes is read back as it was written.
TEST_F(KeymapFileTest, SavedShiftJisThatPassesForUtf8_LoadsBackUnchanged) {
  const std::string passesForUtf8 = "\xE3\x83\xBC";  // 繝ｼ
  map_.SetCommand(CChordKey(112, false, true, false, false), passesForUtf8.c_str());
  ASSERT_TRUE(map_.SaveFile(Keymap()));
  // This map has no alias table; only the saved bytes are being tested.
  CKeyCodeMap reloaded;
  KeymapLoadReport report;
  ASSERT_TRUE(reloaded.LoadFile(Keymap(), &report));
  // The file was written by the program, so it is not taken for UTF-8 even though its bytes are
  // valid UTF-8, and the command comes back byte for byte.
  EXPECT_FALSE(report.utf8);
  const char* text = nullptr;
  ASSERT_TRUE(reloaded.Lookup(CChordKey(112, false, true, false, false), text));
  EXPECT_EQ(std::string(text), passesForUtf8);
  EXPECT_EQ(reloaded.GetCount(), 1);
}

TEST_F(KeymapFileTest, SaveReplacesTheOldFileAndKeepsItsPermissions) {
  // The old content is longer than the new, so any leftover tail after the new line would show in
  // the check below.
  WriteBytes(Keymap(), "old content that is longer than the new one\r\n");
  ASSERT_EQ(::chmod(Keymap().c_str(), 0640), 0);
  map_.SetCommand(CChordKey(65, false, false, false, false), "x");
  ASSERT_TRUE(map_.SaveFile(Keymap()));
  EXPECT_EQ(ReadBytes(Keymap()), "a,0,0,0,0,x\r\n");
  struct stat info {};
  ASSERT_EQ(::stat(Keymap().c_str(), &info), 0);
  // The replaced file keeps mode 0640 instead of taking the default mode for new files.
  EXPECT_EQ(info.st_mode & 0777, 0640u);
  EXPECT_EQ(dir_.Listing(), "keymap.dat;");
}

TEST_F(KeymapFileTest, SaveFailsAndLeavesTheDirectoryAlone_WhenTargetIsADirectory) {
  // A directory with a file inside sits where the keymap should be, and the save must neither
  // remove nor fill it.
  ASSERT_EQ(::mkdir(Keymap().c_str(), 0755), 0);
  WriteBytes(Keymap() + "/inside.txt", "precious");
  map_.SetCommand(CChordKey(65, false, false, false, false), "x");
  EXPECT_FALSE(map_.SaveFile(Keymap()));
  EXPECT_EQ(ReadBytes(Keymap() + "/inside.txt"), "precious");
  EXPECT_EQ(dir_.Listing(), "keymap.dat;") << "the temporary file is removed";
}

TEST_F(KeymapFileTest, SaveFails_WhenTheDirectoryDoesNotExist) {
  map_.SetCommand(CChordKey(65, false, false, false, false), "x");
  EXPECT_FALSE(map_.SaveFile(dir_.File("missing/keymap.dat")));
}

// Runs the save in a child process that, when the tests run as root, drops to
// an unprivileged user first: root writes into any directory.
bool SaveAsUnprivilegedUser(const CKeyCodeMap& map, const std::string& path) {
  // Only the child drops its privileges, so the test process itself keeps them.
  const pid_t child = ::fork();
  if (child == 0) {
    // The group goes first, because once the user id is no longer root, setgid would fail. Exit
    // code 2 means the drop failed.
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(2);
    ::_exit(map.SaveFile(path) ? 0 : 1);
  }
  // Exit code 0 is a successful save and 1 is a refused one.
  int status = 0;
  ::waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status));
  EXPECT_NE(WEXITSTATUS(status), 2) << "could not drop privileges";
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST_F(KeymapFileTest, SaveFailsAndKeepsTheOldFile_WhenTheDirectoryIsNotWritable) {
  WriteBytes(Keymap(), "a,0,0,0,0,old\r\n");
  // Makes the directory read-only, so no file can be created in it or renamed into it.
  ASSERT_EQ(::chmod(dir_.path().c_str(), 0555), 0);
  map_.SetCommand(CChordKey(66, false, false, false, false), "new");
  EXPECT_FALSE(SaveAsUnprivilegedUser(map_, Keymap()));
  // Write access comes back before any check can stop the test, so the directory is not left
  // read-only.
  ASSERT_EQ(::chmod(dir_.path().c_str(), 0755), 0);
  EXPECT_EQ(ReadBytes(Keymap()), "a,0,0,0,0,old\r\n");
  EXPECT_EQ(dir_.Listing(), "keymap.dat;");
  // A failed save does not touch the map in memory.
  EXPECT_EQ(map_.GetCount(), 1) << "the new assignment stays in memory";
}

TEST_F(KeymapFileTest, SaveFailsAndKeepsTheOldFile_WhenTheFileIsWriteProtected) {
  WriteBytes(Keymap(), "a,0,0,0,0,old\r\n");
  ASSERT_EQ(::chmod(Keymap().c_str(), 0444), 0);
  // The directory is writable while the file is not; the save must still fail, so replacing the
  // file through the directory is not allowed to get past the file's write protection.
  ASSERT_EQ(::chmod(dir_.path().c_str(), 0777), 0);
  map_.SetCommand(CChordKey(66, false, false, false, false), "new");
  EXPECT_FALSE(SaveAsUnprivilegedUser(map_, Keymap()));
  EXPECT_EQ(ReadBytes(Keymap()), "a,0,0,0,0,old\r\n");
  EXPECT_EQ(dir_.Listing(), "keymap.dat;");
}

}  // namespace
