/*
 * Tests the reading and writing of the RestoreWindowPositions switch in the [Vantry] section of
 * Vantry.ini. ParseSwitchWord decides which words count as on or off. VantryIni reads the switch
 * through an ISettingsFile, which is either a DiskSettingsFile in a temporary folder or a test
 * double, and writes it by handing the whole new contents to Replace. A value that is absent or
 * unreadable reads as on, and only a present but unknown word is flagged. A write changes just the
 * switch's line; a refused Replace is reported through FileWriteError and, when the file is in
 * use, tried again with pauses.
 */
#include "app/vantry_ini.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "tests/support/test_files.h"

namespace {

using vantry::DiskSettingsFile;
using vantry::FileWriteError;
using vantry::FileWriteFailure;
using vantry::VantryIni;
using vantry::test::ReadBytes;
using vantry::test::TempDir;
using vantry::test::WriteBytes;

TEST(ParseSwitchWordTest, TakesTheUsualSpellingsInAnyCase_AndNothingElse) {
  struct Case {
    const char* word;
    bool known;
    bool on;
  };
  const Case cases[] = {
      {"1", true, true},      {"0", true, false},     {"yes", true, true},  {"No", true, false},
      {"ON", true, true},     {"oFf", true, false},   {"True", true, true}, {"FALSE", true, false},
      {"2", false, false},    {"", false, false},     {"y", false, false},  {"enabled", false, false},
      {"yes!", false, false}, {"01", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word);
    // Seeded with the opposite of the expected value, so the check below passes only if
    // ParseSwitchWord actually wrote to it. For unknown words the output is not checked at all.
    bool on = !c.on;
    EXPECT_EQ(vantry::ParseSwitchWord(c.word, &on), c.known);
    if (c.known) {
      EXPECT_EQ(on, c.on);
    }
  }
}

// What the file holds, and what the switch reads as.
struct Holding {
  // Label shown by SCOPED_TRACE, the exact file bytes, and the expected on and unknownValue
  // results.
  const char* what;
  std::string bytes;
  bool on;
  bool unknown;
};

// A missing key, a key outside [Vantry], a commented-out key, or an empty or damaged file all read
// as on without the unknown flag. Only a key whose value is not a switch word sets unknownValue,
// and it still reads as on.
TEST(VantryIniTest, ReadsTheSwitch_FromWhatTheFileHolds) {
  const Holding cases[] = {
      {"off", "[Vantry]\r\nRestoreWindowPositions=0\r\n", false, false},
      {"on", "[Vantry]\r\nRestoreWindowPositions=1\r\n", true, false},
      {"off as a word, names in other case, blanks", "  [vantry] \n restorewindowpositions =  Off \n", false, false},
      {"yes", "[Vantry]\nRestoreWindowPositions=yes", true, false},
      {"quoted", "[Vantry]\nRestoreWindowPositions=\"no\"\n", false, false},
      {"after Notepad's byte order mark", "\xEF\xBB\xBF[Vantry]\r\nRestoreWindowPositions=false\r\n", false, false},
      {"in another section only", "[Other]\nRestoreWindowPositions=0\n[Vantry]\nSomething=0\n", true, false},
      {"commented out", "[Vantry]\n;RestoreWindowPositions=0\n", true, false},
      {"empty", "", true, false},
      {"damaged", std::string("\x00\x01\xFF[Vant\x00ry\n=\n\n\x81", 16), true, false},
      {"unknown word", "[Vantry]\nRestoreWindowPositions=maybe\n", true, true},
      {"empty value", "[Vantry]\nRestoreWindowPositions=\n", true, true},
  };
  for (const Holding& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case gets a fresh directory, so no file carries over from one case to the next.
    TempDir dir;
    const std::string path = dir.File("Vantry.ini");
    WriteBytes(path, c.bytes);
    DiskSettingsFile file(vantry::PathFromCp932(path));
    const vantry::RestoreWindowsSetting setting = VantryIni(file).ReadRestoreWindows();
    EXPECT_EQ(setting.on, c.on);
    EXPECT_EQ(setting.unknownValue, c.unknown);
  }
}

// A folder standing where the file should be reads like a missing file. The write fails with some
// kind other than kNone, the folder survives, and the listing shows that nothing else was created
// beside it.
TEST(VantryIniTest, MissingOrAFolder_ReadsOn_AndAFolderIsNeverReplaced) {
  TempDir dir;
  DiskSettingsFile missing(vantry::PathFromCp932(dir.File("Vantry.ini")));
  EXPECT_TRUE(VantryIni(missing).ReadRestoreWindows().on);

  ASSERT_EQ(::mkdir(dir.File("Folder.ini").c_str(), 0755), 0);
  DiskSettingsFile folder(vantry::PathFromCp932(dir.File("Folder.ini")));
  VantryIni ini(folder);
  EXPECT_TRUE(ini.ReadRestoreWindows().on);
  EXPECT_FALSE(ini.ReadRestoreWindows().unknownValue);
  FileWriteError error;
  EXPECT_FALSE(ini.WriteRestoreWindows(false, &error));
  EXPECT_NE(error.kind, FileWriteFailure::kNone);
  struct stat info {};
  ASSERT_EQ(::stat(dir.File("Folder.ini").c_str(), &info), 0);
  EXPECT_TRUE(S_ISDIR(info.st_mode));
  EXPECT_EQ(dir.Listing(), "Folder.ini;");  // no temporary file left behind
}

// Written: the one value changes, every other byte stays.
TEST(VantryIniTest, Writing_ChangesOnlyTheSwitch_AndKeepsTheRest) {
  struct Case {
    const char* what;
    std::string before;
    bool on;
    std::string after;
  };
  // A file that does not exist yet is created with CRLF endings. An existing LF file keeps LF, and
  // spaces around the equals sign are dropped when the line is rewritten. A new key goes after the
  // section's last entry, before the blank line. A last line without an ending gets one before the
  // added section.
  const Case cases[] = {
      {"no file yet", "", false, "[Vantry]\r\nRestoreWindowPositions=0\r\n"},
      {"the value replaced in place", "; mine\r\n[Vantry]\r\nRestoreWindowPositions = yes\r\nOther=3\r\n", false,
       "; mine\r\n[Vantry]\r\nRestoreWindowPositions=0\r\nOther=3\r\n"},
      {"added at the end of its section", "[Vantry]\nOther=3\n\n[Next]\nA=1\n", true,
       "[Vantry]\nOther=3\nRestoreWindowPositions=1\n\n[Next]\nA=1\n"},
      {"section added, last line without its ending", "[Other]\nA=1", false,
       "[Other]\nA=1\n[Vantry]\nRestoreWindowPositions=0\n"},
      {"a damaged file keeps its bytes", std::string("\x00\xFF\x81junk", 7), true,
       std::string("\x00\xFF\x81junk", 7) + "\r\n[Vantry]\r\nRestoreWindowPositions=1\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    const std::string path = dir.File("Vantry.ini");
    // An empty `before` means no file is written at all, which is what the "no file yet" case
    // needs.
    if (!c.before.empty()) WriteBytes(path, c.before);
    DiskSettingsFile file(vantry::PathFromCp932(path));
    VantryIni ini(file);
    ASSERT_TRUE(ini.WriteRestoreWindows(c.on));
    EXPECT_EQ(ReadBytes(path), c.after);
    // Reading back after the write proves the written bytes parse to the value that was set.
    EXPECT_EQ(ini.ReadRestoreWindows().on, c.on);
  }
}

// A file that refuses to be written (read-only; root, who runs the tests,
// may write over the permission bits, so the refusal comes from a double):
// the write says why, and the file keeps what it held.
TEST(VantryIniTest, AReadOnlyFile_RefusesTheWrite_AndKeepsWhatItHeld) {
  class ReadOnlyFile final : public vantry::ISettingsFile {
   public:
    bool Read(std::string& bytes) override {
      bytes = held;
      return true;
    }
    bool Replace(const std::string&, FileWriteError* error) override {
      if (error) *error = FileWriteError{FileWriteFailure::kReadOnly, 5};
      return false;
    }
    std::string Path() const override { return "C:\\Vantry\\Vantry.ini"; }
    std::string held = "[Vantry]\r\nRestoreWindowPositions=1\r\n";
  } file;
  VantryIni ini(file);
  FileWriteError error;
  EXPECT_FALSE(ini.WriteRestoreWindows(false, &error));
  EXPECT_EQ(error.kind, FileWriteFailure::kReadOnly);
  // Replace never touches `held`, so the old on value still reads back after the refusal.
  EXPECT_TRUE(ini.ReadRestoreWindows().on);
}

// A file another program holds open for a moment refuses the replacement:
// tried again, with a pause between the tries, a bounded number of times.
TEST(VantryIniTest, AFileInUse_IsTriedAgain_ABoundedNumberOfTimes) {
  class BusyFile final : public vantry::ISettingsFile {
   public:
    bool Read(std::string& bytes) override {
      bytes = held;
      return true;
    }
    bool Replace(const std::string& bytes, FileWriteError* error) override {
      ++tries;
      // Post-decrement: with busyFor 3, tries one to three fail and the fourth succeeds, giving
      // tries 4.
      if (busyFor-- > 0) {
        if (error) *error = FileWriteError{FileWriteFailure::kInUse, 32};
        return false;
      }
      held = bytes;
      return true;
    }
    std::string Path() const override { return "Vantry.ini"; }
    std::string held;
    int busyFor = 0;
    int tries = 0;
  };
  int pauses = 0;
  // Counts pauses instead of sleeping. With three failures there are three pauses, one between
  // each pair of tries and none after the success.
  auto pause = [&pauses](unsigned) { ++pauses; };

  BusyFile briefly;
  briefly.busyFor = 3;
  EXPECT_TRUE(VantryIni(briefly, pause).WriteRestoreWindows(false));
  EXPECT_EQ(briefly.tries, 4);
  EXPECT_EQ(pauses, 3);
  EXPECT_FALSE(VantryIni(briefly).ReadRestoreWindows().on);

  BusyFile forever;
  // Far above kWriteTries, so every try fails and the count of tries shows where the retries stop.
  forever.busyFor = 1000;
  FileWriteError error;
  EXPECT_FALSE(VantryIni(forever, pause).WriteRestoreWindows(true, &error));
  EXPECT_EQ(forever.tries, VantryIni::kWriteTries);
  EXPECT_EQ(error.kind, FileWriteFailure::kInUse);
}

}  // namespace
