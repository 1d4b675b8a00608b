// Editing the key map through the dialog: export in, import and save after
// OK, nothing on Cancel, and a failed save told to the user.
#include "hooklib/key_assignment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "hooklib/key_code_map.h"
#include "hooklib/key_dialog_texts.h"
#include "platform/atomic_file.h"
#include "platform/placeholders.h"
#include "tests/support/test_files.h"

using vantry::CChordKey;
using vantry::CKeyCodeMap;

namespace {

using vantry::test::Utf8ToCp932;

// Scripted dialog: it records the monitor count and assignments it was shown and returns the
// preset answer. Only on IDOK does it hand back assignmentsOnOk as the edited list; ShowError
// texts pile up in errors.
class FakeKeyAssignmentUi : public vantry::IKeyAssignmentUi {
 public:
  int RunDialog(int monitors, std::vector<vantry::KeyAssignment>& assignments, vantry::CommandTables) override {
    shownMonitors = monitors;
    shownAssignments = assignments;
    if (answer == IDOK) assignments = assignmentsOnOk;
    return answer;
  }
  void ShowError(const std::string& text) override { errors.push_back(text); }

  int answer = IDOK;
  std::vector<vantry::KeyAssignment> assignmentsOnOk;
  int shownMonitors = -1;
  std::vector<vantry::KeyAssignment> shownAssignments;
  std::vector<std::string> errors;
};

// Reads the whole file as raw bytes, with no line-end translation.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class KeyAssignmentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Each test gets its own folder, named from the random seed and the test name, and cleared
    // first so files from an earlier run cannot leak in. The map starts with one assignment, F1
    // with the second flag set running CMD_ICONIC.
    dir = std::filesystem::temp_directory_path() /
          ("key_assignment_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    keyMapPath = (dir / "keymap.dat").string();
    keyMap.ImportLines({"F1,0,1,0,0,CMD_ICONIC"});
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  // Runs the edit with empty command tables and three monitors. keyMapPath is read on every call,
  // so a test may change it first.
  bool Edit() {
    return vantry::EditKeyAssignments(&keyMap, {}, vantry::PathFromCp932(keyMapPath), 3, ui);
  }
  std::vector<std::string> MapLines() {
    std::vector<std::string> lines;
    keyMap.ExportLines(lines);
    return lines;
  }

  std::filesystem::path dir;
  std::string keyMapPath;
  CKeyCodeMap keyMap;
  FakeKeyAssignmentUi ui;
};

TEST_F(KeyAssignmentTest, Ok_ReplacesTheMapAndRewritesTheFile_CommandsWhole) {
  const std::string program = "\"C:\\" + Utf8ToCp932("表計算") + "\\x.exe\",\"a, b\",c";
  // The program text holds a double-byte folder name, quotes and commas, to check that the command
  // is kept as one unsplit field.
  ui.assignmentsOnOk = {{"F2", true, true, false, false, program}, {"a", false, false, true, false, "CMD_NORMAL"}};
  EXPECT_TRUE(Edit());
  EXPECT_EQ(ui.shownMonitors, 3);
  const std::vector<vantry::KeyAssignment> shown = {{"F1", false, true, false, false, "CMD_ICONIC"}};
  EXPECT_EQ(ui.shownAssignments, shown);
  const char* text = nullptr;
  // After OK, the map is replaced as a whole: F1 (code 112) is gone and F2 (code 113) holds the
  // program.
  EXPECT_FALSE(keyMap.Lookup(CChordKey(112, false, true, false, false), text));
  ASSERT_TRUE(keyMap.Lookup(CChordKey(113, true, true, false, false), text));
  EXPECT_EQ(std::string(text), program);
  // The file holds the same assignments, and reads back into the same map.
  CKeyCodeMap reloaded;
  EXPECT_TRUE(reloaded.LoadFile(keyMapPath));
  std::vector<std::string> lines;
  reloaded.ExportLines(lines);
  EXPECT_EQ(lines, MapLines());
  // A saved line is the key name, four 0/1 flags and the command verbatim, ended by CR LF.
  EXPECT_NE(ReadFile(keyMapPath).find("F2,1,1,0,0," + program + "\r\n"), std::string::npos);
  EXPECT_TRUE(ui.errors.empty());
}

TEST_F(KeyAssignmentTest, Cancel_LeavesTheMapAndTheFileByteForByte) {
  const std::string original = "# mine\r\nF1,0,1,0,0,CMD_ICONIC\r\n";
  { std::ofstream(keyMapPath, std::ios::binary) << original; }
  ui.answer = IDCANCEL;
  ui.assignmentsOnOk = {{"a", false, true, false, false, "CMD_NORMAL"}};
  EXPECT_FALSE(Edit());
  EXPECT_EQ(ReadFile(keyMapPath), original);
  EXPECT_EQ(MapLines(), std::vector<std::string>{"F1,0,1,0,0,CMD_ICONIC"});
  ui.answer = -1;  // the dialog could not be shown
  EXPECT_FALSE(Edit());
  EXPECT_EQ(ReadFile(keyMapPath), original);
}

TEST_F(KeyAssignmentTest, FailedSave_TellsTheUserThePathAndWhy_TheNewKeysStillWork) {
  struct Case {
    const char* name;
    std::string path;
    std::string reason;
  };
  // The second case has no fixed reason text, so only the path and the error-number wording are
  // checked.
  const Case cases[] = {
      {"folder missing", (dir / "gone" / "keymap.dat").string(), Utf8ToCp932("フォルダが見つかりません。")},
      {"a folder in its place", (dir / "taken").string(), ""},
  };
  // A folder standing at the target path makes the write fail for a reason other than a missing
  // folder.
  std::filesystem::create_directories(dir / "taken");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ui.errors.clear();
    keyMapPath = c.path;
    ui.assignmentsOnOk = {{"a", false, true, false, false, "CMD_NORMAL"}};
    EXPECT_FALSE(Edit());
    ASSERT_EQ(ui.errors.size(), 1u);
    const std::string& message = ui.errors[0];
    EXPECT_NE(message.find(c.path), std::string::npos);
    if (!c.reason.empty()) {
      EXPECT_EQ(message, vantry::FillPlaceholders(vantry::keytext::kSaveFailedMessage, {c.path, c.reason}));
    } else {
      // Any other reason is told by its error number.
      EXPECT_NE(message.find(Utf8ToCp932("エラー番号 ")), std::string::npos);
    }
    const char* text = nullptr;
    // Even when the save fails, the edited assignment for key 65 stays in the map.
    EXPECT_TRUE(keyMap.Lookup(CChordKey(65, false, true, false, false), text));
  }
}

TEST_F(KeyAssignmentTest, WithoutAKeyMap_NothingIsShown) {
  // A null map returns false before the dialog runs, so shownMonitors keeps its -1.
  EXPECT_FALSE(vantry::EditKeyAssignments(nullptr, {}, vantry::PathFromCp932(keyMapPath), 2, ui));
  EXPECT_EQ(ui.shownMonitors, -1);
}

TEST(SaveFailureMessage, NamesEachReason) {
  using vantry::FileWriteFailure;
  struct Case {
    FileWriteFailure kind;
    unsigned long code;
    std::string reason;
  };
  // kAccessDenied and kReadOnly share code 5, so the reason is chosen by kind, not by number. Only
  // kOther puts the number itself into the text.
  const Case cases[] = {
      {FileWriteFailure::kAccessDenied, 5, Utf8ToCp932("書き込む権限がありません。")},
      {FileWriteFailure::kReadOnly, 5, Utf8ToCp932("ファイルが読み取り専用です。")},
      {FileWriteFailure::kFolderMissing, 3, Utf8ToCp932("フォルダが見つかりません。")},
      {FileWriteFailure::kDiskFull, 112, Utf8ToCp932("ディスクの空きが足りません。")},
      {FileWriteFailure::kInUse, 32, Utf8ToCp932("ほかのプログラムがファイルを使っています。")},
      {FileWriteFailure::kOther, 1117, Utf8ToCp932("エラー番号 1117")},
  };
  for (const Case& c : cases) {
    const std::string message =
        vantry::SaveFailureMessage("C:\\Tools\\keymap.dat", vantry::FileWriteError{c.kind, c.code});
    EXPECT_EQ(message, vantry::FillPlaceholders(vantry::keytext::kSaveFailedMessage,
                                               {"C:\\Tools\\keymap.dat", c.reason}));
  }
}

}  // namespace
