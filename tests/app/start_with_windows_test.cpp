#include "app/start_with_windows.h"

#include <gtest/gtest.h>

#include <string>

#include "app/start_with_windows_texts.h"
#include "tests/fakes/fake_registry.h"
#include "tests/support/test_files.h"

namespace {

using vantry::FakeRegistry;
using vantry::kRunKey;
using vantry::kRunValueName;
using vantry::StartWithWindows;
using vantry::test::Cp932ToUtf8;

// A copy in a folder with a Japanese name whose second byte is a backslash:
// C:\ツール\表示\Vantry.exe
const std::string kProgram = "C:\\\x83" "c\x81[\x83\x8B\\\x95\\\x8E\xA6\\Vantry.exe";

class StartWithWindowsTest : public ::testing::Test {
 protected:
  FakeRegistry registry_;
  StartWithWindows start_{registry_, kProgram};
};

TEST_F(StartWithWindowsTest, Toggle_WritesTheQuotedPathAndStartup_ThenRemovesIt) {
  EXPECT_FALSE(start_.IsOn());
  EXPECT_EQ(start_.Toggle(), "");
  EXPECT_EQ(registry_.Value(kRunKey, kRunValueName), "\"" + kProgram + "\" /startup");
  EXPECT_TRUE(start_.IsOn());
  EXPECT_EQ(start_.Toggle(), "");
  EXPECT_FALSE(registry_.Has(kRunKey, kRunValueName));
  EXPECT_FALSE(start_.IsOn());
}

struct ExistingValueCase {
  const char* what;
  std::string value;
  bool isOn;
};

// Only a value that starts this very copy checks the item.
const ExistingValueCase kExistingValues[] = {
    {"ours", "\"" + kProgram + "\" /startup", true},
    {"ours without /startup", "\"" + kProgram + "\"", true},
    {"ours, letters in another case and slashes", "\"c:/\x83" "c\x81[\x83\x8B/\x95\\\x8E\xA6/VANTRY.EXE\" /startup", true},
    {"ours unquoted (its path has no blanks)", kProgram + " /startup", true},
    {"another copy", "\"D:\\Vantry\\Vantry.exe\" /startup", false},
    // '|' is '\\' with the bit that makes a letter lower case: only letters fold.
    {"a bar where a backslash is", "\"C:|\x83" "c\x81[\x83\x8B\\\x95\\\x8E\xA6\\Vantry.exe\"", false},
    // イ (0x83 0x43) in place of ツ (0x83 0x63): trail bytes that look like 'C'
    // and 'c', which folding ASCII letters must not touch.
    {"a folder differing in a trail byte", "\"C:\\\x83" "C\x81[\x83\x8B\\\x95\\\x8E\xA6\\Vantry.exe\"", false},
    {"empty", "", false},
};

TEST_F(StartWithWindowsTest, IsOn_OnlyWhenTheValueStartsThisCopy) {
  for (const ExistingValueCase& c : kExistingValues) {
    registry_.WriteUserString(kRunKey, kRunValueName, c.value);
    EXPECT_EQ(start_.IsOn(), c.isOn) << c.what;
  }
}

TEST_F(StartWithWindowsTest, Toggle_ReplacesAValueThatStartsAnotherCopy) {
  registry_.WriteUserString(kRunKey, kRunValueName, "\"D:\\Old\\Vantry.exe\" /startup");
  EXPECT_EQ(start_.Toggle(), "");
  EXPECT_EQ(registry_.Value(kRunKey, kRunValueName), "\"" + kProgram + "\" /startup");
}

TEST_F(StartWithWindowsTest, RefusedWrite_IsToldWithTheError_AndChangesNothing) {
  registry_.writeError = vantry::kRegistryAccessDenied;
  const std::string message = Cp932ToUtf8(start_.Toggle());
  EXPECT_EQ(message.rfind("Windows の起動時に開始するよう登録できませんでした（エラー 5）。\n", 0), 0u) << message;
  EXPECT_FALSE(registry_.Has(kRunKey, kRunValueName));
  EXPECT_FALSE(start_.IsOn());
}

TEST_F(StartWithWindowsTest, RefusedRemoval_IsTold_AndTheValueStays) {
  ASSERT_EQ(start_.Toggle(), "");
  registry_.deleteError = vantry::kRegistryAccessDenied;
  const std::string message = Cp932ToUtf8(start_.Toggle());
  EXPECT_EQ(message.rfind("Windows の起動時に開始しないよう登録を外せませんでした（エラー 5）。\n", 0), 0u) << message;
  EXPECT_TRUE(start_.IsOn());
}

// Removed meanwhile by another program (or a second click): off is off.
TEST_F(StartWithWindowsTest, TurningOff_WhenTheValueIsAlreadyGone_IsNoError) {
  ASSERT_EQ(start_.Toggle(), "");
  registry_.deleteError = vantry::kRegistryNotFound;
  EXPECT_EQ(start_.Toggle(), "");
}

TEST(StartWithWindowsPathTest, APathShiftJisCannotHold_IsRefusedBeforeTheRegistry) {
  // The module's wide path with an emoji in a folder name came back with '?'.
  FakeRegistry registry;
  StartWithWindows start(registry, "C:\\Apps?\\Vantry.exe");
  const std::string message = Cp932ToUtf8(start.Toggle());
  EXPECT_EQ(message,
            "Vantry.exe のあるフォルダーの名前に、Shift_JIS で表せない文字が含まれているため、Windows "
            "の起動時に開始するよう登録できません。\nVantry を、日本語と英数字だけの名前のフォルダーに移してから、"
            "もう一度選んでください。");
  EXPECT_EQ(registry.writes, 0);
}

TEST(StartWithWindowsPathTest, ProgramOfRunValue_TakesTheQuotedOrFirstWord) {
  EXPECT_EQ(vantry::ProgramOfRunValue("\"C:\\A B\\V.exe\" /startup"), "C:\\A B\\V.exe");
  EXPECT_EQ(vantry::ProgramOfRunValue("  C:\\AB\\V.exe /startup"), "C:\\AB\\V.exe");
  EXPECT_EQ(vantry::ProgramOfRunValue("\"C:\\unclosed"), "C:\\unclosed");
  EXPECT_EQ(vantry::ProgramOfRunValue("   "), "");
}

}  // namespace
