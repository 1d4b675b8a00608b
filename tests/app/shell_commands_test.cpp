#include "app/shell_commands.h"

#include <gtest/gtest.h>

#include <cstring>

#include "tests/fakes/fake_desktop.h"
#include "tests/fakes/fake_shell.h"

namespace vantry {
namespace {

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

struct ShowCase {
  const char* name;
  LONG boxes;
  int initialState;
  int showCmd;
  int expectedState;
  bool writesPlacement;
};

class ShowForegroundWindowTest : public ::testing::TestWithParam<ShowCase> {};

TEST_P(ShowForegroundWindowTest, ChangesOnlyTheShowState_WhenTheWindowHasTheBox) {
  const ShowCase& c = GetParam();
  FakeDesktop desktop;
  desktop.AddAttachedMonitors({MakeRect(0, 0, 1024, 768)});
  WindowSetup setup;
  setup.title = "w";
  setup.normalRect = MakeRect(100, 50, 500, 350);
  setup.style = WS_VISIBLE | c.boxes;
  setup.state = c.initialState;
  HWND hwnd = desktop.AddWindow(setup);
  const WINDOWPLACEMENT before = desktop.PlacementOf(hwnd);

  ShowForegroundWindow(desktop, hwnd, c.showCmd);

  EXPECT_EQ(desktop.Window(hwnd).ShowState(), c.expectedState);
  WINDOWPLACEMENT after = desktop.PlacementOf(hwnd);
  EXPECT_EQ(after.rcNormalPosition, before.rcNormalPosition);
  EXPECT_EQ(after.ptMinPosition, before.ptMinPosition);
  EXPECT_EQ(after.ptMaxPosition, before.ptMaxPosition);
  EXPECT_EQ(desktop.Calls().size(), c.writesPlacement ? 1u : 0u);
}

constexpr LONG kBoth = WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
INSTANTIATE_TEST_SUITE_P(
    Table, ShowForegroundWindowTest,
    ::testing::Values(
        ShowCase{"Minimize", kBoth, SW_SHOWNORMAL, SW_SHOWMINIMIZED, SW_SHOWMINIMIZED, true},
        ShowCase{"MinimizeWithoutBox", WS_MAXIMIZEBOX, SW_SHOWNORMAL, SW_SHOWMINIMIZED, SW_SHOWNORMAL, false},
        ShowCase{"Maximize", kBoth, SW_SHOWNORMAL, SW_SHOWMAXIMIZED, SW_SHOWMAXIMIZED, true},
        ShowCase{"MaximizeWithoutBox", WS_MINIMIZEBOX, SW_SHOWNORMAL, SW_SHOWMAXIMIZED, SW_SHOWNORMAL, false},
        ShowCase{"MaximizeMinimized", kBoth, SW_SHOWMINIMIZED, SW_SHOWMAXIMIZED, SW_SHOWMAXIMIZED, true},
        ShowCase{"RestoreWithoutBoxes", 0, SW_SHOWMAXIMIZED, SW_SHOWNORMAL, SW_SHOWNORMAL, true},
        ShowCase{"RestoreMinimized", kBoth, SW_SHOWMINIMIZED, SW_SHOWNORMAL, SW_SHOWNORMAL, true}),
    [](const ::testing::TestParamInfo<ShowCase>& info) { return std::string(info.param.name); });

// A desktop that applies a placement's positions but keeps the show state,
// as Wine does for the windows of other processes.
class PlacementKeepsShowState : public FakeDesktop {
 public:
  bool SetWindowPlacement(HWND hwnd, const WINDOWPLACEMENT& placement) override {
    WINDOWPLACEMENT kept = placement;
    kept.showCmd = static_cast<UINT>(Window(hwnd).ShowState());
    return FakeDesktop::SetWindowPlacement(hwnd, kept);
  }
};

TEST(ShowForegroundWindow, ShowsTheWindowDirectly_WhenThePlacementKeepsItsState) {
  for (int showCmd : {SW_SHOWMINIMIZED, SW_SHOWMAXIMIZED, SW_SHOWNORMAL}) {
    PlacementKeepsShowState desktop;
    desktop.AddAttachedMonitors({MakeRect(0, 0, 1024, 768)});
    WindowSetup setup;
    setup.title = "w";
    setup.normalRect = MakeRect(100, 50, 500, 350);
    setup.state = showCmd == SW_SHOWNORMAL ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL;
    HWND hwnd = desktop.AddWindow(setup);

    ShowForegroundWindow(desktop, hwnd, showCmd);

    EXPECT_EQ(desktop.Window(hwnd).ShowState(), showCmd);
    ASSERT_EQ(desktop.Calls().size(), 2u);
    EXPECT_EQ(desktop.Calls()[1], WindowCall::Show(hwnd, showCmd));
  }
}

// Wine, for another process's window: the placement reports the window
// rectangle as the restore rectangle and cannot be set. The window is shown in
// its new state directly, and its restore rectangle is kept.
TEST(ShowForegroundWindow, ShowsAnUntrustedWindowDirectly_KeepingItsRestoreRect) {
  const struct {
    int from;
    int to;
  } cases[] = {{SW_SHOWMAXIMIZED, SW_SHOWNORMAL},    {SW_SHOWMAXIMIZED, SW_SHOWMINIMIZED},
               {SW_SHOWMINIMIZED, SW_SHOWNORMAL},    {SW_SHOWMINIMIZED, SW_SHOWMAXIMIZED},
               {SW_SHOWNORMAL, SW_SHOWMAXIMIZED}};
  for (const auto& c : cases) {
    FakeDesktop desktop;
    desktop.AddAttachedMonitors({MakeRect(0, 0, 1024, 768)});
    WindowSetup setup;
    setup.normalRect = MakeRect(100, 50, 500, 350);
    setup.state = c.from;
    setup.placementOfOtherProcessUnderWine = true;
    HWND hwnd = desktop.AddWindow(setup);

    ShowForegroundWindow(desktop, hwnd, c.to);

    EXPECT_EQ(desktop.Window(hwnd).ShowState(), c.to) << c.from << " -> " << c.to;
    EXPECT_EQ(desktop.Window(hwnd).normalRect, MakeRect(100, 50, 500, 350)) << c.from << " -> " << c.to;
    EXPECT_EQ(desktop.Calls().back(), WindowCall::Show(hwnd, c.to));
  }
}

TEST(ShowForegroundWindow, WritesNothing_WhenThePlacementCannotBeRead) {
  FakeDesktop desktop;
  HWND gone = desktop.AddWindow("gone", MakeRect(0, 0, 10, 10));
  desktop.RemoveWindow(gone);
  ShowForegroundWindow(desktop, gone, SW_SHOWNORMAL);
  EXPECT_TRUE(desktop.Calls().empty());
}

TEST(AddTrayIcon, FillsTheVersion3RecordAndAddsTheIcon) {
  FakeShell shell;
  NOTIFYICONDATAA data;
  std::memset(&data, 0x5A, sizeof(data));  // stale bytes must not reach the shell
  HWND window = reinterpret_cast<HWND>(0x1234);

  EXPECT_EQ(AddTrayIcon(shell, &data, window, 128, "Vantry", 32770), TRUE);

  ASSERT_EQ(shell.trayCalls.size(), 1u);
  const FakeShell::TrayCall& call = shell.trayCalls[0];
  EXPECT_EQ(call.message, NIM_ADD);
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

TEST(AddTrayIcon, ReturnsTrue_WhenTheShellIsNotThereYet) {
  FakeShell shell;
  shell.notifySucceeds = false;
  NOTIFYICONDATAA data{};
  EXPECT_EQ(AddTrayIcon(shell, &data, nullptr, 128, "Vantry", 32770), TRUE);
}

TEST(AddTrayIcon, CutsATipLongerThanTheRecordHolds) {
  FakeShell shell;
  NOTIFYICONDATAA data{};
  const std::string longTip(300, 'x');
  AddTrayIcon(shell, &data, nullptr, 128, longTip.c_str(), 32770);
  EXPECT_EQ(std::string(data.szTip), std::string(sizeof(data.szTip) - 1, 'x'));
}

TEST(RemoveTrayIcon, DeletesTheIconOfTheRecord) {
  FakeShell shell;
  NOTIFYICONDATAA data{};
  AddTrayIcon(shell, &data, reinterpret_cast<HWND>(0x42), 128, "Vantry", 32770);
  RemoveTrayIcon(shell, &data);
  ASSERT_EQ(shell.trayCalls.size(), 2u);
  EXPECT_EQ(shell.trayCalls[1].message, NIM_DELETE);
  EXPECT_EQ(shell.trayCalls[1].data.hWnd, reinterpret_cast<HWND>(0x42));
  EXPECT_EQ(shell.trayCalls[1].data.uID, 1u);
}

}  // namespace
}  // namespace vantry
