// SA_showCommandList over the library's own maps and files: the hook is
// suspended while the dialog runs, OK replaces the key map and keymap.dat,
// Cancel leaves both as they were.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "hooklib/key_assignment.h"
#include "hooklib/keyhold.h"
#include "hooklib/keyhold_process.h"
#include "tests/hooklib_hook/library_fixture.h"

namespace hooktest {
namespace {

// Reads the process-wide suspend count, nHookSuspend, which the tests compare while the dialog is
// open and again after SA_showCommandList returns.
std::int32_t Counter() { return vantry::TheKeyholdProcess().state.nHookSuspend.load(); }
// Lets a test start from a nonzero count, so it can show that the call gives back exactly the
// starting value rather than resetting it to zero.
void SetCounter(std::int32_t value) { vantry::TheKeyholdProcess().state.nHookSuspend.store(value); }

// Takes the dialog's place. RunDialog records what it was given and returns the scripted answer.
// Only when that answer is IDOK does it overwrite the caller's assignments with assignmentsOnOk,
// which is how each test chooses what the user accepted; on any other answer the vector passed in
// is left as it came.
class ScriptedUi : public vantry::IKeyAssignmentUi {
 public:
  int RunDialog(int monitors, std::vector<vantry::KeyAssignment>& assignments,
                vantry::CommandTables tables) override {
    shownMonitors = monitors;
    shownAssignments = assignments;
    // Captured inside RunDialog, so it shows the suspend count at the moment the dialog is up; the
    // tests expect one more than the count before the call.
    counterWhileOpen = Counter();
    // Both command tables must reach the dialog; a null in either leaves this false.
    hadAliases = tables.aliases != nullptr && tables.texts != nullptr;
    if (answer == IDOK) assignments = assignmentsOnOk;
    return answer;
  }
  void ShowError(const std::string& text) override { errors.push_back(text); }

  int answer = IDOK;
  std::vector<vantry::KeyAssignment> assignmentsOnOk;
  // Stays -1 until RunDialog runs; the Shift_JIS test relies on it to prove the dialog was never
  // opened.
  int shownMonitors = -1;
  std::vector<vantry::KeyAssignment> shownAssignments;
  int counterWhileOpen = -100;
  bool hadAliases = false;
  std::vector<std::string> errors;
};

class ShowCommandListTest : public ExportsTest {
 protected:
  // The files are written before sa_initCmdTextMap, which builds the maps from them: the alias Min
  // for CMD_ICONIC, and a keymap with a comment line and F1 with its second flag set. The UI is
  // installed last, before any call to SA_showCommandList.
  void SetUp() override {
    ExportsTest::SetUp();
    WriteBesideModule("command.tbl", {"Min,CMD_ICONIC"});
    WriteBesideModule("keymap.dat", {"# mine", "F1,0,1,0,0,Min"});
    sa_initCmdTextMap();
    vantry::TheKeyholdProcess().keyAssignmentUi = &ui;
  }
  void TearDown() override {
    // Cleared so that nothing later in the process reaches the fixture's ui after it is destroyed.
    vantry::TheKeyholdProcess().keyAssignmentUi = nullptr;
    ExportsTest::TearDown();
  }
  std::string Keymap() {
    // Binary mode keeps the CRLF line endings intact, so the tests can check the file exactly as
    // it was written.
    std::ifstream in(moduleDir / "keymap.dat", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  ScriptedUi ui;
};

TEST_F(ShowCommandListTest, Ok_RunsSuspended_ThenReplacesTheKeyMapAndItsFile) {
  ui.assignmentsOnOk = {{"F2", true, false, false, false, "CMD_ICONIC"},
                        {"a", false, true, true, false, "notepad.exe,\"x, y\""}};
  EXPECT_TRUE(SA_showCommandList(3));
  EXPECT_EQ(ui.shownMonitors, 3);
  // The file's line F1,0,1,0,0,Min reaches the dialog with the alias resolved: the second flag is
  // true and the command is CMD_ICONIC.
  const std::vector<vantry::KeyAssignment> shown = {{"F1", false, true, false, false, "CMD_ICONIC"}};
  EXPECT_EQ(ui.shownAssignments, shown);
  EXPECT_EQ(ui.counterWhileOpen, 1);
  EXPECT_TRUE(ui.hadAliases);
  EXPECT_EQ(Counter(), 0);
  const char* text = nullptr;
  // 112, 113 and 65 are the virtual-key codes of F1, F2 and A. After OK the F1 chord from the file
  // is gone, and both new chords resolve to their commands.
  EXPECT_FALSE(SA_findCommand(112, false, true, false, false, &text));
  ASSERT_TRUE(SA_findCommand(113, true, false, false, false, &text));
  EXPECT_STREQ(text, "CMD_ICONIC");
  ASSERT_TRUE(SA_findCommand(65, false, true, true, false, &text));
  EXPECT_STREQ(text, "notepad.exe,\"x, y\"");
  const std::string keymap = Keymap();
  // On the way back to the file, CMD_ICONIC is written as its alias Min. The quoted command that
  // contains commas follows the four flags unchanged, and every line ends in CRLF.
  EXPECT_NE(keymap.find("F2,1,0,0,0,Min\r\n"), std::string::npos) << keymap;
  EXPECT_NE(keymap.find("a,0,1,1,0,notepad.exe,\"x, y\"\r\n"), std::string::npos) << keymap;
  EXPECT_TRUE(ui.errors.empty());
}

TEST_F(ShowCommandListTest, Cancel_LeavesTheKeyMapAndTheFileAsTheyWere) {
  const std::string before = Keymap();
  // Starting once at 0 and once at 2 shows that the dialog raises the count by exactly one and
  // that Cancel restores the starting value.
  for (int start : {0, 2}) {
    SetCounter(start);
    ui.answer = IDCANCEL;
    ui.assignmentsOnOk = {{"F2", true, false, false, false, "CMD_ICONIC"}};
    EXPECT_FALSE(SA_showCommandList(2));
    EXPECT_EQ(ui.counterWhileOpen, start + 1);
    EXPECT_EQ(Counter(), start);
    EXPECT_EQ(Keymap(), before);
    const char* text = nullptr;
    // The F1 chord loaded from the file still resolves, so Cancel did not replace the map.
    EXPECT_TRUE(SA_findCommand(112, false, true, false, false, &text));
  }
}

TEST_F(ShowCommandListTest, FailedSave_IsToldOnce_AndTheNewChordsWorkMeanwhile) {
  std::filesystem::remove(moduleDir / "keymap.dat");
  // A directory at the file's path makes the save fail.
  std::filesystem::create_directory(moduleDir / "keymap.dat");  // nothing can take its place
  ui.assignmentsOnOk = {{"F2", true, false, false, false, "CMD_ICONIC"}};
  // The call reports failure and shows one error that names the full path. The F2 chord still
  // resolves afterwards, so the map is replaced even though the save failed.
  EXPECT_FALSE(SA_showCommandList(1));
  ASSERT_EQ(ui.errors.size(), 1u);
  EXPECT_NE(ui.errors[0].find((moduleDir / "keymap.dat").string()), std::string::npos);
  const char* text = nullptr;
  EXPECT_TRUE(SA_findCommand(113, true, false, false, false, &text));
  // The suspension is lifted on the failure path too.
  EXPECT_EQ(Counter(), 0);
}

// The key map lacks a line whose characters Shift_JIS cannot hold: OK would
// write keymap.dat without it. The dialog is not opened, the user is told,
// and the file stays as it was.
TEST_F(ShowCommandListTest, KeymapWithALineShiftJisCannotHold_IsNeverRewritten_AndTheUserIsTold) {
  // The keymap is rewritten with three lines; the third is the one the test's heading describes,
  // and the error must name it by its line number, 3.
  WriteBesideModule("keymap.dat", {"# \xE6\x9C\x80\xE5\xA4\xA7", "F1,0,1,0,0,Min",
                                   "F2,0,1,0,0,C:\\Jos\xC3\xA9\\x.exe"});
  // Terminating and then initialising again reloads the maps from the rewritten file, so the key
  // map now lacks that line.
  sa_termCmdTextMap();
  sa_initCmdTextMap();
  const std::string before = Keymap();
  ui.assignmentsOnOk = {{"F3", true, false, false, false, "CMD_ICONIC"}};
  EXPECT_FALSE(SA_showCommandList(2));
  EXPECT_EQ(ui.shownMonitors, -1) << "the dialog was opened";
  ASSERT_EQ(ui.errors.size(), 1u);
  EXPECT_NE(ui.errors[0].find("keymap.dat"), std::string::npos);
  EXPECT_NE(ui.errors[0].find(" 3 "), std::string::npos) << ui.errors[0];
  EXPECT_EQ(Keymap(), before);
  EXPECT_EQ(Counter(), 0);
}

}  // namespace
}  // namespace hooktest
