/*
 * These tests check how programs are launched and how the tray icon is added and removed, all
 * against a FakeShell. The fake records each launch, tray call, closed handle and COM
 * initialization. Every test makes its own FakeShell, so each record starts empty and the counts
 * compared are this test's alone. RunProgram returns a plain success flag, while LaunchProgram
 * returns an outcome that says why a launch was refused. ShellComApartment sets up COM on the
 * launching thread for as long as it lives.
 */
#include "app/shell_commands.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "tests/fakes/fake_shell.h"

namespace vantry {
namespace {

// closedHandles must hold exactly the one process handle the fake reported: closed once, and
// nothing else.
TEST(RunProgram, AsksTheShellToOpenTheFileWithoutUi_AndClosesTheProcessHandle) {
  FakeShell shell;
  EXPECT_TRUE(RunProgram(shell, "notepad.exe", "D:\\memo.txt"));

  ASSERT_EQ(shell.launches.size(), 1u);
  const FakeShell::Launch& launch = shell.launches[0];
  EXPECT_EQ(launch.info.cbSize, sizeof(SHELLEXECUTEINFOA));
  EXPECT_EQ(launch.info.fMask, 0x440u);
  EXPECT_EQ(launch.info.hwnd, nullptr);
  EXPECT_EQ(launch.verb, "open");
  EXPECT_EQ(launch.file, "notepad.exe");
  EXPECT_EQ(launch.parameters, "D:\\memo.txt");
  // No working directory is handed to the shell.
  EXPECT_FALSE(launch.hasDirectory);
  EXPECT_EQ(launch.info.nShow, SW_SHOWNORMAL);
  EXPECT_EQ(shell.closedHandles, std::vector<HANDLE>{FakeShell::ProcessHandle()});
}

TEST(RunProgram, ReportsFailure_AndClosesNothing_WhenTheShellRefuses) {
  FakeShell shell;
  shell.launchSucceeds = false;
  EXPECT_FALSE(RunProgram(shell, "missing.exe", ""));
  EXPECT_TRUE(shell.closedHandles.empty());
}

// The launch still counts as success, and closing is skipped only because no process handle came
// back.
TEST(RunProgram, ClosesNothing_WhenTheShellStartedNoProcess) {
  FakeShell shell;
  shell.launchReportsProcess = false;  // e.g. a document handed to a running program
  EXPECT_TRUE(RunProgram(shell, "memo.txt", ""));
  EXPECT_TRUE(shell.closedHandles.empty());
}

// The file part must be shorter than MAX_PATH and the command line ("file",
// a space, the parameters and the terminator) at most 32767: beyond, the
// shell is never called.
TEST(LaunchProgram, RefusesBeyondWhatWindowsAccepts_AndTakesWhatFitsExactly) {
  // MAX_PATH - 1 (259 bytes) is the longest file part accepted. Adding the two quotes, the space
  // and the terminator (4), the parameters fill exactly 32767: 259 + 4 + 32504 = 32767.
  const std::string longestFile(MAX_PATH - 1, 'f');
  const std::string fittingParameters(32767 - (MAX_PATH - 1) - 4, 'p');
  const struct {
    const char* name;
    std::string file;
    std::string parameters;
    LaunchOutcome::Result result;
  } cases[] = {
      {"longest file part", longestFile, "", LaunchOutcome::Result::kLaunched},
      {"file part of MAX_PATH", std::string(MAX_PATH, 'f'), "", LaunchOutcome::Result::kFileTooLong},
      {"5 MB file part", std::string(5 * 1024 * 1024, 'f'), "", LaunchOutcome::Result::kFileTooLong},
      {"longest command line", longestFile, fittingParameters, LaunchOutcome::Result::kLaunched},
      {"one byte more", longestFile, fittingParameters + "p", LaunchOutcome::Result::kCommandLineTooLong},
      {"5 MB parameters", "x.exe", std::string(5 * 1024 * 1024, 'p'), LaunchOutcome::Result::kCommandLineTooLong},
  };
  for (const auto& c : cases) {
    FakeShell shell;
    const LaunchOutcome outcome = LaunchProgram(shell, c.file.c_str(), c.parameters.c_str());
    EXPECT_EQ(outcome.result, c.result) << c.name;
    // A refused case must never reach the shell, so no launch is recorded for it.
    EXPECT_EQ(shell.launches.size(), c.result == LaunchOutcome::Result::kLaunched ? 1u : 0u) << c.name;
  }
}

TEST(LaunchProgram, ReportsTheShellsError_WhenItRefuses) {
  FakeShell shell;
  shell.launchSucceeds = false;
  shell.launchError = 1155;
  const LaunchOutcome outcome = LaunchProgram(shell, "memo.xyz", "");
  EXPECT_EQ(outcome.result, LaunchOutcome::Result::kShellFailed);
  EXPECT_EQ(outcome.error, 1155u);
}

TEST(AddTrayIcon, FillsTheVersion3RecordAndAddsTheIcon) {
  FakeShell shell;
  NOTIFYICONDATAA data;
  // The record is filled with 0x5A so that any field AddTrayIcon fails to set shows up as stale
  // bytes in the recorded call.
  std::memset(&data, 0x5A, sizeof(data));  // stale bytes must not reach the shell
  HWND window = reinterpret_cast<HWND>(0x1234);

  EXPECT_EQ(AddTrayIcon(shell, &data, window, 128, "Vantry", 32770), TRUE);

  ASSERT_EQ(shell.trayCalls.size(), 1u);
  const FakeShell::TrayCall& call = shell.trayCalls[0];
  EXPECT_EQ(call.message, NIM_ADD);
  // The record's size ends just before hBalloonIcon, rather than being sizeof the whole structure.
  EXPECT_EQ(call.data.cbSize, offsetof(NOTIFYICONDATAA, hBalloonIcon));
  EXPECT_EQ(call.data.hWnd, window);
  EXPECT_EQ(call.data.uID, 1u);
  EXPECT_EQ(call.data.uFlags, 7u);
  EXPECT_EQ(call.data.uCallbackMessage, 32770u);
  EXPECT_EQ(call.data.hIcon, FakeShell::IconHandle(128));
  EXPECT_STREQ(call.data.szTip, "Vantry");
  EXPECT_EQ(call.data.dwState, 0u);
  EXPECT_EQ(call.data.szInfo[0], '\0');
}

// The return value stays TRUE either way: only taken tells whether the shell kept the icon. The
// same record is reused for the retry.
TEST(AddTrayIcon, ReturnsTrue_WhenTheShellIsNotThereYet_ButSaysTheIconWasNotTaken) {
  FakeShell shell;
  shell.notifySucceeds = false;
  NOTIFYICONDATAA data{};
  bool taken = true;
  EXPECT_EQ(AddTrayIcon(shell, &data, nullptr, 128, "Vantry", 32770, &taken), TRUE);
  EXPECT_FALSE(taken);
  shell.notifySucceeds = true;
  EXPECT_EQ(AddTrayIcon(shell, &data, nullptr, 128, "Vantry", 32770, &taken), TRUE);
  EXPECT_TRUE(taken);
}

TEST(AddTrayIcon, CutsATipLongerThanTheRecordHolds) {
  FakeShell shell;
  NOTIFYICONDATAA data{};
  const std::string longTip(300, 'x');
  AddTrayIcon(shell, &data, nullptr, 128, longTip.c_str(), 32770);
  // A 300-byte tip keeps sizeof(szTip) - 1 bytes, leaving the last byte for the terminator.
  EXPECT_EQ(std::string(data.szTip), std::string(sizeof(data.szTip) - 1, 'x'));
}

TEST(RemoveTrayIcon, DeletesTheIconOfTheRecord) {
  FakeShell shell;
  NOTIFYICONDATAA data{};
  // The delete carries the window and id that the add stored in the same record.
  AddTrayIcon(shell, &data, reinterpret_cast<HWND>(0x42), 128, "Vantry", 32770);
  RemoveTrayIcon(shell, &data);
  ASSERT_EQ(shell.trayCalls.size(), 2u);
  EXPECT_EQ(shell.trayCalls[1].message, NIM_DELETE);
  EXPECT_EQ(shell.trayCalls[1].data.hWnd, reinterpret_cast<HWND>(0x42));
  EXPECT_EQ(shell.trayCalls[1].data.uID, 1u);
}

// ShellExecuteEx may hand the verb to a shell extension that COM activates:
// the launching thread has an apartment-threaded COM without OLE1 DDE, made
// once, and undone when the program ends.
TEST(ShellComApartment, GivesTheLaunchingThreadApartmentThreadedCom_Once_AndUndoesItAtTheEnd) {
  FakeShell shell;
  {
    ShellComApartment com(shell);
    EXPECT_TRUE(com.ready());
    EXPECT_TRUE(RunProgram(shell, "a.exe", ""));
    EXPECT_TRUE(RunProgram(shell, "b.exe", ""));
    ASSERT_EQ(shell.launches.size(), 2u);
    for (const FakeShell::Launch& launch : shell.launches) {
      // comFlags records the COM model in effect on the thread at the moment of each launch.
      EXPECT_EQ(launch.comFlags, static_cast<long>(COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE)) << launch.file;
    }
    // Two launches, yet only one initialization: the apartment is made once, when com is
    // constructed.
    EXPECT_EQ(shell.comInitializations.size(), 1u);
  }
  EXPECT_EQ(shell.ComCountOnThisThread(), 0);
}

TEST(ShellComApartment, LeavesAThreadsOtherComModelAlone) {
  FakeShell shell;
  // The thread already runs multithreaded COM before the apartment object exists.
  ASSERT_EQ(shell.InitializeCom(COINIT_MULTITHREADED), S_OK);
  {
    ShellComApartment com(shell);
    EXPECT_FALSE(com.ready());
  }
  // The destructor undoes only an initialization it made itself, so the count stays at 1.
  EXPECT_EQ(shell.ComCountOnThisThread(), 1) << "the other model's COM is not undone";
}

}  // namespace
}  // namespace vantry
