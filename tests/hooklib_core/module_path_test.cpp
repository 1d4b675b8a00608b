/*
 * Checks how a library's path becomes the path of a file beside it. JoinPath joins a folder and a
 * name, GetModulePath derives a sibling file or the folder itself from a library path, and
 * DriveAndDirectory splits off the folder part. Test paths are written as Shift_JIS bytes and
 * converted to the UTF-16 FilePath through P, so double-byte characters whose second byte is 0x5C
 * can be checked not to count as separators. ModulePathTest stores one library path that each
 * GetModulePath call reads, so LibraryAt must come first.
 */
#include <gtest/gtest.h>

#include <string>

#include "cp932_samples.h"
#include "hooklib/module_path.h"
#include "tests/support/test_files.h"

namespace {

using vantry::DriveAndDirectory;
using vantry::FilePath;
using vantry::JoinPath;

// A test's path, written in Shift_JIS like the samples, as the system's UTF-16.
FilePath P(const std::string& cp932) { return vantry::PathFromCp932(cp932); }
// Gives a path as the user would see it, through PathForUser, then converts it to UTF-8 for
// comparison; a character Shift_JIS cannot hold comes out as '?' here, though the path itself
// keeps it.
std::string Shown(const FilePath& path) { return vantry::test::Cp932ToUtf8(vantry::PathForUser(path)); }

using vantry::test::kHyou;
using vantry::test::kJuu;
using vantry::test::kNou;
using vantry::test::kSoftware;
using vantry::test::kYo;

// Guards the samples themselves: if a constant's bytes drifted, the double-byte tests below would
// no longer test the 0x5C trail byte they rely on.
TEST(Cp932Samples, MatchTheirUtf8Spelling) {
  EXPECT_EQ(vantry::test::Cp932ToUtf8(kHyou), "表");
  EXPECT_EQ(vantry::test::Cp932ToUtf8(kSoftware), "ソフト");
  EXPECT_EQ(vantry::test::Cp932ToUtf8(kNou), "能");
  EXPECT_EQ(vantry::test::Cp932ToUtf8(kJuu), "十");
  EXPECT_EQ(vantry::test::Cp932ToUtf8(kYo), "予");
}

TEST(JoinPath, AppendsNameAndMakesDoubledBackslashesSingle) {
  const std::string hyou = kHyou;
  struct Case {
    std::string dir;
    std::string name;
    std::string joined;
  };
  // Each case is folder, name and expected result, all passed through P. A name starting with two
  // backslashes replaces the folder, an empty folder gives the name unchanged, an empty name gives
  // the folder unchanged, and a bare "C:" gets no separator, so "C:b.txt" stays drive-relative.
  const Case cases[] = {
      {"C:\\a\\", "b.txt", "C:\\a\\b.txt"},
      {"C:\\a\\\\", "b.txt", "C:\\a\\b.txt"},
      {"C:\\a\\\\\\", "b.txt", "C:\\a\\\\b.txt"},  // pairs from the left: three become two
      {"C:\\a\\", "\\\\server\\share\\f", "\\\\server\\share\\f"},
      {"C:\\a", "b.txt", "C:\\a\\b.txt"},  // a missing separator is supplied
      {"C:", "b.txt", "C:b.txt"},
      {"", "keymap.dat", "keymap.dat"},
      {"C:\\a\\", "", "C:\\a\\"},
      {"\\\\server\\share\\", "keymap.dat", "\\\\server\\share\\keymap.dat"},
      {"\\\\server\\share", "keymap.dat", "\\\\server\\share\\keymap.dat"},
      {"\\\\server\\\\share\\", "k", "\\\\server\\share\\k"},
      // The second byte of 表 is 0x5C: neither a separator nor half of a pair.
      {"C:\\" + hyou + "\\", "keymap.dat", "C:\\" + hyou + "\\keymap.dat"},
      {"C:\\" + hyou, "keymap.dat", "C:\\" + hyou + "\\keymap.dat"},
      {"C:\\" + hyou + "\\\\", "k", "C:\\" + hyou + "\\k"},
      // Parent references are left to the system, which resolves them itself.
      {"C:\\a\\b\\", "..\\c.txt", "C:\\a\\b\\..\\c.txt"},
      {"C:\\a\\", "..x", "C:\\a\\..x"},
  };
  // The streamed folder and name are the raw Shift_JIS bytes, so a failing case is named in the
  // output.
  for (const Case& c : cases) EXPECT_EQ(JoinPath(P(c.dir), P(c.name)), P(c.joined)) << c.dir << " + " << c.name;
}

// Fixture holding one library path; its GetModulePath passes that stored path to the free
// function.
class ModulePathTest : public ::testing::Test {
 protected:
  void LibraryAt(const std::string& fileName) { library_ = P(fileName); }
  FilePath GetModulePath(const char* name) const { return vantry::GetModulePath(library_, name); }

 private:
  FilePath library_;
};

// With a name, the result is the folder plus the name. With nullptr, it is the folder without a
// trailing separator, except a drive root, which keeps its backslash. Forward slashes in the
// library path are kept as given.
TEST_F(ModulePathTest, PutsFileBesideTheLibrary) {
  LibraryAt("C:\\Tools\\x.dll");
  EXPECT_EQ(GetModulePath("keymap.dat"), P("C:\\Tools\\keymap.dat"));
  EXPECT_EQ(GetModulePath(nullptr), P("C:\\Tools"));
  LibraryAt("C:\\x.dll");
  EXPECT_EQ(GetModulePath("keymap.dat"), P("C:\\keymap.dat"));
  EXPECT_EQ(GetModulePath(nullptr), P("C:\\")) << "a drive's root keeps its backslash";
  LibraryAt("C:/Tools/x.dll");
  EXPECT_EQ(GetModulePath("keymap.dat"), P("C:/Tools/keymap.dat"));
}

TEST_F(ModulePathTest, KeepsDoubleByteFolderNamesWhole) {
  const std::string hyou = kHyou;
  const std::string soft = kSoftware;
  const std::string nou = kNou;
  const std::string juu = kJuu;
  const std::string yo = kYo;
  struct Case {
    std::string library;
    std::string keymap;
    std::string folder;
  };
  // Each case gives the library path, the expected keymap.dat beside it, and the folder returned
  // for nullptr.
  const Case cases[] = {
      {"C:\\" + hyou + "\\Keyhold.dll", "C:\\" + hyou + "\\keymap.dat", "C:\\" + hyou},
      {"C:\\" + soft + "\\Keyhold.dll", "C:\\" + soft + "\\keymap.dat", "C:\\" + soft},
      {"D:\\" + nou + juu + "\\" + yo + "\\Keyhold.dll",
       "D:\\" + nou + juu + "\\" + yo + "\\keymap.dat", "D:\\" + nou + juu + "\\" + yo},
      // A library whose own name ends in 0x5C: the folder is C:\ alone.
      {"C:\\" + hyou, "C:\\keymap.dat", "C:\\"},
  };
  for (const Case& c : cases) {
    LibraryAt(c.library);
    EXPECT_EQ(GetModulePath("keymap.dat"), P(c.keymap));
    EXPECT_EQ(GetModulePath(nullptr), P(c.folder));
  }
}

TEST_F(ModulePathTest, KeepsUncPrefixOfTheLibrarysFolder) {
  LibraryAt("\\\\server\\share\\tools\\Keyhold.dll");
  EXPECT_EQ(GetModulePath("command.tbl"), P("\\\\server\\share\\tools\\command.tbl"));
  EXPECT_EQ(GetModulePath(nullptr), P("\\\\server\\share\\tools"));
}

// When the library path holds no folder, whether empty or a bare file name, nothing is prefixed
// and the bare name comes back.
TEST_F(ModulePathTest, GivesBareName_WhenModuleNameIsUnknown) {
  LibraryAt("");
  EXPECT_EQ(GetModulePath("keymap.dat"), P("keymap.dat"));
  LibraryAt("Keyhold.dll");
  EXPECT_EQ(GetModulePath("keymap.dat"), P("keymap.dat"));
}

// A folder whose name Shift_JIS cannot hold is kept exactly: no '?' comes
// into the path of keymap.dat.
TEST_F(ModulePathTest, KeepsFolderNamesThatShiftJisCannotHold) {
  // Built directly in UTF-16 rather than through P, because these characters have no Shift_JIS
  // form.
  const FilePath jose = u"C:\\Users\\Jos\u00E9\\Tools\\Keyhold.dll";
  const FilePath chinese = u"D:\\\u5DE5\u5177\\\u7B80\u4F53\\Keyhold.dll";  // D:\工具\简体
  EXPECT_EQ(vantry::GetModulePath(jose, "keymap.dat"), u"C:\\Users\\Jos\u00E9\\Tools\\keymap.dat");
  EXPECT_EQ(vantry::GetModulePath(chinese, "command.tbl"), u"D:\\\u5DE5\u5177\\\u7B80\u4F53\\command.tbl");
  EXPECT_EQ(Shown(vantry::GetModulePath(jose, nullptr)), "C:\\Users\\Jos?\\Tools") << "shown to the user only";
}

// Unlike GetModulePath with nullptr, DriveAndDirectory keeps the trailing separator. It yields
// only "C:" for a drive-relative path and an empty path for a bare name.
TEST(DriveAndDirectory, SplitsLikeThePathSplitter_WithDoubleByteCharactersWhole) {
  const std::string hyou = kHyou;
  EXPECT_EQ(DriveAndDirectory(P("C:\\a\\b.dll")), P("C:\\a\\"));
  EXPECT_EQ(DriveAndDirectory(P("C:b.dll")), P("C:"));
  EXPECT_EQ(DriveAndDirectory(P("b.dll")), P(""));
  EXPECT_EQ(DriveAndDirectory(P("C:\\" + hyou)), P("C:\\"));
  EXPECT_EQ(DriveAndDirectory(P("C:\\" + hyou + "\\x")), P("C:\\" + hyou + "\\"));
  EXPECT_EQ(DriveAndDirectory(u"\u8868:x"), u"") << "a kanji is no drive letter";
}

}  // namespace
