/*
 * These tests drive a StartWithWindows object against a FakeRegistry. Toggle writes the quoted
 * program path followed by " /startup" to the Run value, or removes it when that value already
 * starts this copy. It returns an empty string on success and a Shift_JIS message on failure,
 * which the tests convert with Cp932ToUtf8. IsOn takes the program out of the value with
 * ProgramOfRunValue and compares it with the copy's own path. Only ASCII letters fold case and '/'
 * matches '\'; other characters must match exactly.
 */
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

// A copy in a folder with a Japanese name: C:\ツール\表示\Vantry.exe
const std::u16string kProgram = u"C:\\\u30C4\u30FC\u30EB\\\u8868\u793A\\Vantry.exe";

class StartWithWindowsTest : public ::testing::Test {
 protected:
  FakeRegistry registry_;
  // Declared after registry_, so the registry is built before start_ takes it.
  StartWithWindows start_{registry_, kProgram};
};

TEST_F(StartWithWindowsTest, Toggle_WritesTheQuotedPathAndStartup_ThenRemovesIt) {
  EXPECT_FALSE(start_.IsOn());
  // An empty message means the write succeeded.
  EXPECT_EQ(start_.Toggle(), "");
  EXPECT_EQ(registry_.Value(kRunKey, kRunValueName), u"\"" + kProgram + u"\" /startup");
  EXPECT_TRUE(start_.IsOn());
  // The second Toggle sees its own value and deletes it rather than writing again.
  EXPECT_EQ(start_.Toggle(), "");
  EXPECT_FALSE(registry_.Has(kRunKey, kRunValueName));
  EXPECT_FALSE(start_.IsOn());
}

struct ExistingValueCase {
  const char* what;
  std::u16string value;
  bool isOn;
};

// Only a value that starts this very copy checks the item.
const ExistingValueCase kExistingValues[] = {
    {"ours", u"\"" + kProgram + u"\" /startup", true},
    {"ours without /startup", u"\"" + kProgram + u"\"", true},
    {"ours, letters in another case and slashes", u"\"c:/\u30C4\u30FC\u30EB/\u8868\u793A/VANTRY.EXE\" /startup", true},
    {"ours unquoted (its path has no blanks)", kProgram + u" /startup", true},
    {"another copy", u"\"D:\\Vantry\\Vantry.exe\" /startup", false},
    {"a folder differing in one kana (\u30A4 for \u30C4)", u"\"C:\\\u30A4\u30FC\u30EB\\\u8868\u793A\\Vantry.exe\"", false},
    // Only letters fold: '[' and '{' (or '@' and '`') differ by the same bit as 'A' and 'a'.
    {"a folder differing in [ and {", u"\"C:\\[A]\\Vantry.exe\"", false},
    // '|' is '\\' with the bit that makes a letter lower case: only letters fold.
    {"a bar where a backslash is", u"\"C:|\u30C4\u30FC\u30EB\\\u8868\u793A\\Vantry.exe\"", false},
    {"empty", u"", false},
};

TEST_F(StartWithWindowsTest, IsOn_OnlyWhenTheValueStartsThisCopy) {
  // Every row overwrites the same value, so each IsOn sees only that row's text.
  for (const ExistingValueCase& c : kExistingValues) {
    registry_.WriteUserString(kRunKey, kRunValueName, c.value);
    EXPECT_EQ(start_.IsOn(), c.isOn) << c.what;
  }
  // A second copy whose own path holds braces: the letter a folds to A, but a brace still never
  // matches a bracket.
  FakeRegistry registry;
  StartWithWindows bracketed(registry, u"C:\\{a}\\Vantry.exe");
  registry.WriteUserString(kRunKey, kRunValueName, u"\"C:\\{A}\\vantry.exe\"");
  EXPECT_TRUE(bracketed.IsOn());
  registry.WriteUserString(kRunKey, kRunValueName, u"\"C:\\[a]\\Vantry.exe\"");
  EXPECT_FALSE(bracketed.IsOn());
}

TEST_F(StartWithWindowsTest, Toggle_ReplacesAValueThatStartsAnotherCopy) {
  registry_.WriteUserString(kRunKey, kRunValueName, u"\"D:\\Old\\Vantry.exe\" /startup");
  EXPECT_EQ(start_.Toggle(), "");
  // A value that starts another copy counts as off, so Toggle writes over it rather than deleting
  // it.
  EXPECT_EQ(registry_.Value(kRunKey, kRunValueName), u"\"" + kProgram + u"\" /startup");
}

TEST_F(StartWithWindowsTest, RefusedWrite_IsToldWithTheError_AndChangesNothing) {
  registry_.writeError = vantry::kRegistryAccessDenied;
  const std::string message = Cp932ToUtf8(start_.Toggle());
  // rfind(..., 0) == 0 tests that the message starts with this line, which carries the refusal's
  // error number. Further text may follow the newline.
  EXPECT_EQ(message.rfind("Windows の起動時に開始するよう登録できませんでした（エラー 5）。\n", 0), 0u) << message;
  EXPECT_FALSE(registry_.Has(kRunKey, kRunValueName));
  EXPECT_FALSE(start_.IsOn());
}

TEST_F(StartWithWindowsTest, RefusedRemoval_IsTold_AndTheValueStays) {
  ASSERT_EQ(start_.Toggle(), "");
  registry_.deleteError = vantry::kRegistryAccessDenied;
  const std::string message = Cp932ToUtf8(start_.Toggle());
  EXPECT_EQ(message.rfind("Windows の起動時に開始しないよう登録を外せませんでした（エラー 5）。\n", 0), 0u) << message;
  // The failed delete leaves the value in place, so this copy still counts as started.
  EXPECT_TRUE(start_.IsOn());
}

// Removed meanwhile by another program (or a second click): off is off.
TEST_F(StartWithWindowsTest, TurningOff_WhenTheValueIsAlreadyGone_IsNoError) {
  ASSERT_EQ(start_.Toggle(), "");
  // A delete that finds nothing is treated as success, so the message is empty.
  registry_.deleteError = vantry::kRegistryNotFound;
  EXPECT_EQ(start_.Toggle(), "");
}

// A folder whose name Shift_JIS cannot hold ("José", "简体") is written as it
// is: the value starts this very copy.
TEST(StartWithWindowsPathTest, APathShiftJisCannotHold_IsWrittenExactly) {
  FakeRegistry registry;
  // The path holds characters outside Shift_JIS and must come back from the registry unchanged as
  // UTF-16.
  const std::u16string program = u"C:\\Users\\Jos\u00E9\\\u7B80\u4F53\\Vantry.exe";
  StartWithWindows start(registry, program);
  EXPECT_EQ(start.Toggle(), "");
  EXPECT_EQ(registry.Value(kRunKey, kRunValueName), u"\"" + program + u"\" /startup");
  EXPECT_TRUE(start.IsOn());
}

// A quoted value gives what lies between the quotes, and an unclosed quote gives the rest of the
// value. An unquoted value gives its first word after any leading blanks, and blanks alone give an
// empty string.
TEST(StartWithWindowsPathTest, ProgramOfRunValue_TakesTheQuotedOrFirstWord) {
  EXPECT_EQ(vantry::ProgramOfRunValue(u"\"C:\\A B\\V.exe\" /startup"), u"C:\\A B\\V.exe");
  EXPECT_EQ(vantry::ProgramOfRunValue(u"  C:\\AB\\V.exe /startup"), u"C:\\AB\\V.exe");
  EXPECT_EQ(vantry::ProgramOfRunValue(u"\"C:\\unclosed"), u"C:\\unclosed");
  EXPECT_EQ(vantry::ProgramOfRunValue(u"   "), u"");
}

}  // namespace
