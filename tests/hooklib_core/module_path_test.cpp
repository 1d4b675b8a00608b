#include <gtest/gtest.h>

#include <string>

#include "cp932_samples.h"
#include "hooklib/module_path.h"
#include "platform/module_file.h"
#include "tests/support/test_files.h"

namespace {

using vantry::test::kHyou;
using vantry::test::kJuu;
using vantry::test::kNou;
using vantry::test::kSoftware;
using vantry::test::kYo;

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
  for (const Case& c : cases) EXPECT_EQ(JoinPath(c.dir, c.name), c.joined) << c.dir << " + " << c.name;
}

std::string g_fakeModuleFileName;

class ModulePathTest : public ::testing::Test {
 protected:
  void SetUp() override {
    vantry::SetModuleFileNameSource([] { return g_fakeModuleFileName; });
  }
  void TearDown() override { vantry::SetModuleFileNameSource(nullptr); }
  static void LibraryAt(const std::string& fileName) { g_fakeModuleFileName = fileName; }
};

TEST_F(ModulePathTest, PutsFileBesideTheLibrary) {
  LibraryAt("C:\\Tools\\x.dll");
  EXPECT_EQ(GetModulePath("keymap.dat"), "C:\\Tools\\keymap.dat");
  EXPECT_EQ(GetModulePath(nullptr), "C:\\Tools");
  LibraryAt("C:\\x.dll");
  EXPECT_EQ(GetModulePath("keymap.dat"), "C:\\keymap.dat");
  EXPECT_EQ(GetModulePath(nullptr), "C:\\") << "a drive's root keeps its backslash";
  LibraryAt("C:/Tools/x.dll");
  EXPECT_EQ(GetModulePath("keymap.dat"), "C:/Tools/keymap.dat");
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
    EXPECT_EQ(GetModulePath("keymap.dat"), c.keymap);
    EXPECT_EQ(GetModulePath(nullptr), c.folder);
  }
}

TEST_F(ModulePathTest, KeepsUncPrefixOfTheLibrarysFolder) {
  LibraryAt("\\\\server\\share\\tools\\Keyhold.dll");
  EXPECT_EQ(GetModulePath("command.tbl"), "\\\\server\\share\\tools\\command.tbl");
  EXPECT_EQ(GetModulePath(nullptr), "\\\\server\\share\\tools");
}

TEST_F(ModulePathTest, GivesBareName_WhenModuleNameIsUnknown) {
  vantry::SetModuleFileNameSource(nullptr);
  EXPECT_EQ(GetModulePath("keymap.dat"), "keymap.dat");
  LibraryAt("");
  vantry::SetModuleFileNameSource([] { return g_fakeModuleFileName; });
  EXPECT_EQ(GetModulePath("keymap.dat"), "keymap.dat");
  LibraryAt("Keyhold.dll");
  EXPECT_EQ(GetModulePath("keymap.dat"), "keymap.dat");
}

TEST(DriveAndDirectory, SplitsLikeThePathSplitterButStepsOverDoubleByteCharacters) {
  const std::string hyou = kHyou;
  EXPECT_EQ(DriveAndDirectory("C:\\a\\b.dll"), "C:\\a\\");
  EXPECT_EQ(DriveAndDirectory("C:b.dll"), "C:");
  EXPECT_EQ(DriveAndDirectory("b.dll"), "");
  EXPECT_EQ(DriveAndDirectory("C:\\" + hyou), "C:\\");
  EXPECT_EQ(DriveAndDirectory("C:\\" + hyou + "\\x"), "C:\\" + hyou + "\\");
  EXPECT_EQ(DriveAndDirectory("\x95:x"), "") << "a lead byte is no drive letter";
}

}  // namespace
