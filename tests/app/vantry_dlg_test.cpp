// The main dialog driven as its window drives it: raw messages through the
// same routing the Windows window uses, menu commands, the features wired as
// start-up wires them, and the fakes behind the seam.
#include "app/vantry_dlg.h"
#include "app/app_ids.h"
#include "app/command_text_copy.h"
#include "app/main_dialog_features.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "app/app_ids.h"
#include "app/launch_notice.h"
#include "app/start_with_windows_texts.h"
#include "app/window_refusal_notice.h"
#include "hooklib/chord_msg.h"
#include "platform/private_messages.h"
#include "tests/fakes/fake_desktop.h"
#include "tests/fakes/fake_keyhold_library.h"
#include "tests/fakes/fake_main_dialog_host.h"
#include "tests/fakes/fake_registry.h"
#include "tests/fakes/fake_screen_settings_dialog.h"
#include "tests/fakes/fake_shell.h"

using vantry::CHORD_MSG_TRAYNOTIFY;
using vantry::CMD_ALLMOVESCREEN;
using vantry::CMD_ALLMOVESCREENNUM0;
using vantry::CMD_ALLMOVESCREENNUM8;
using vantry::CMD_ICONIC;
using vantry::CMD_MAXIMIZE;
using vantry::CMD_MAXIMIZE_NORMAL;
using vantry::CMD_MINIMIZE_NORMAL;
using vantry::CMD_MOVENEXTSCREEN;
using vantry::CMD_MOVEPREVSCREEN;
using vantry::CMD_MOVESCREENNUM0;
using vantry::CMD_MOVESCREENNUM1;
using vantry::CMD_MOVESCREENNUM2;
using vantry::CMD_MOVESCREENNUM3;
using vantry::CMD_MOVESCREENNUM8;
using vantry::CMD_NORMAL;
using vantry::WM_CHORD_COMMAND;

namespace vantry {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The `three` desktop: primary, one to its right, one to its left.
const RECT kPrimary = MakeRect(0, 0, 1024, 768);
// The right-hand monitor is 800 by 600, smaller than the primary, so moves that keep an offset are
// checked against a monitor of another size.
const RECT kRight = MakeRect(1024, 0, 1824, 600);
// The left-hand monitor has negative x, so moves to it give negative coordinates: a window at
// offset (100, 50) lands at (-1180, 50).
const RECT kLeft = MakeRect(-1280, 0, 0, 1024);
// A 400 by 300 window at offset (100, 50) from the primary's origin. Moved to the right-hand
// monitor, it keeps that offset and becomes (1124, 50, 1524, 350).
const RECT kOnPrimary = MakeRect(100, 50, 500, 350);

// Builds the outcome a refused ShellExecute reports, so that tests can compare against the text
// LaunchFailureNotice makes for that same error code.
LaunchOutcome ShellFailedWith(DWORD error) {
  LaunchOutcome outcome;
  outcome.result = LaunchOutcome::Result::kShellFailed;
  outcome.error = error;
  return outcome;
}

// A fixture that builds the dialog on fakes for the desktop, the shell, the key library, the view
// and the host. All of them append to one shared log, so a test can check the order of calls
// across them.
class VantryDlgTest : public ::testing::Test {
 protected:
  // Every fake writes to the same log, so that ElementsAre checks can see how calls to different
  // fakes interleave.
  VantryDlgTest() {
    view.log = &log;
    host.log = &log;
    aboutBox.log = &log;
    screenSettings.log = &log;
    shell.log = &log;
    library.log = &log;
    // A posted message reaches the dialog through the same RouteDialogMessage as a sent one. The
    // result is dropped, since nobody waits for the reply to a posted message.
    view.onPosted = [this](UINT message, WPARAM wParam, LPARAM lParam) {
      LRESULT result = 0;
      RouteDialogMessage(dlg, message, wParam, lParam, &result);
    };
    // The tray and the about box are wired here as start-up wires them, so OnInitDialog and
    // OnDestroy reach them through the dialog.
    AddTray(dlg, tray);
    AddAboutBox(dlg, aboutBox);
  }

  // The dialog as its window sees it: the handlers of the dialog contract.
  IDialogLogic& logic() { return dlg; }

  // Monitors are attached in the order given, and that order decides their numbers: with
  // {kPrimary, kRight, kLeft}, monitor 2 is the left one.
  void UseMonitors(const std::vector<RECT>& rects) { desktop.AddAttachedMonitors(rects); }

  // The log is cleared after start-up, so later expectations see only what the test itself
  // triggers.
  void Start() {
    logic().OnInitDialog();
    log.clear();
  }

  // The result starts at -1 so that an unhandled message cannot pass as a handler's 0. A message
  // no handler takes fails the test and names its number.
  LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
    LRESULT result = -1;
    EXPECT_TRUE(RouteDialogMessage(dlg, message, wParam, lParam, &result)) << "not handled: " << message;
    return result;
  }

  // WM_COMMAND from a menu item or a button.
  void Command(int id) { logic().OnCommand(id, 0); }

  // WM_SYSCOMMAND; true when the dialog took it.
  bool SysCommand(WPARAM command) {
    // Routed directly rather than through Send, because a refused system command is an expected
    // outcome and must not fail the test.
    LRESULT result = 0;
    return RouteDialogMessage(dlg, WM_SYSCOMMAND, command, 0, &result);
  }

  // WM_COPYDATA as a command-line copy sends it; true when the text was taken.
  bool CopyData(ULONG_PTR kind, const void* data, DWORD size) {
    // The fields are dwData, cbData and lpData in that order. The const_cast is needed only
    // because lpData is a non-const pointer. The dialog's reply is TRUE only when it accepted the
    // text.
    COPYDATASTRUCT copy{kind, size, const_cast<void*>(data)};
    return Send(WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&copy)) == TRUE;
  }

  // What the hook does: WM_CHORD_COMMAND with a text the key map handed out, lParam 0.
  void Hotkey(const std::string& text) {
    // The pointer the library hands out rides in wParam. An lParam of 0 marks it as key-map text,
    // as opposed to text the program handed over with a non-zero lParam.
    Send(WM_CHORD_COMMAND, reinterpret_cast<WPARAM>(library.HandOut(text)), 0);
  }

  // Control 1015 shows the monitor count. Start-up with three monitors logs SetItemText(1015,3)
  // and this then reads "3".
  std::string ShownCount() { return view.Control(1015).GetText(); }

  // Delivers the posted messages in queue order, as the dialog's loop does.
  void Pump() { view.PumpPosted(); }

  // By default the window is normal and has both boxes. The show-state tests pass other box sets
  // because some commands act only when the matching box is present.
  HWND AddForeground(const RECT& normalRect, int state = SW_SHOWNORMAL,
                     LONG boxes = WS_MINIMIZEBOX | WS_MAXIMIZEBOX) {
    WindowSetup setup;
    setup.title = "foreground";
    setup.normalRect = normalRect;
    setup.style = WS_VISIBLE | boxes;
    setup.state = state;
    HWND hwnd = desktop.AddWindow(setup);
    desktop.SetForeground(hwnd);
    return hwnd;
  }

  // A single log is shared by all the fakes. It is cleared by Start and by tests that look at one
  // step only.
  std::vector<std::string> log;
  // An out slot for routing calls whose result the test ignores.
  LRESULT result_ = 0;
  FakeDesktop desktop;
  FakeShell shell;
  FakeKeyholdLibrary library;
  FakeMainDialogView view;
  FakeMainDialogHost host;
  FakeAboutBox aboutBox;
  FakeScreenSettingsDialogFactory screenSettings;
  InlineWindowJobs windowJobs;
  // The fixture owns the desktop; the dialog's jobs run inline, inside it.
  ProgramServices services{std::shared_ptr<IWindowServices>(std::shared_ptr<void>(), &desktop), desktop, shell,
                           library, windowJobs};
  // Members are built in declaration order, so the dialog is made after every fake it refers to,
  // and the tray after the dialog. AddTray in the constructor body then joins the two.
  CVantryDlg dlg{view, host, screenSettings, services};
  Tray tray{shell, host, view};
};

// ---- Start-up and shutdown ----

TEST_F(VantryDlgTest, InitDialog_StartsTablesMenuIconsCountHookAndTray_InThatOrder) {
  // Three monitors, so the count shown after start-up is 3. The log also fixes the start-up order:
  // command-text map, system menu, icons, count, hook, tray icon, the library's load notices, and
  // then session notifications.
  UseMonitors({kPrimary, kRight, kLeft});
  EXPECT_EQ(logic().OnInitDialog(), TRUE);

  EXPECT_THAT(log, ElementsAre("sa_initCmdTextMap", "AppendSystemMenuItem", "SetIcon(big)", "SetIcon(small)",
                               "SetItemText(1015,3)", "KH_setChordHandler", "KH_initHook", "Shell_NotifyIcon(NIM_ADD)",
                               "SA_takeLoadNotice", "WTSRegisterSessionNotification"));
  // The About entry gets id 16, the same number SysCommand checks further down.
  EXPECT_EQ(host.systemMenuItems, (std::vector<std::pair<UINT, std::string>>{{16, "About"}}));
  // The same icon resource is set twice: once as the big icon (true) and once as the small one
  // (false).
  EXPECT_EQ(host.icons, (std::vector<std::pair<HICON, bool>>{{FakeShell::IconHandle(128), true},
                                                              {FakeShell::IconHandle(128), false}}));
  EXPECT_EQ(library.hookWindows, std::vector<HWND>{FakeMainDialogView::DialogWindow()});
  const NOTIFYICONDATAA& tray = shell.trayCalls.at(0).data;
  EXPECT_EQ(tray.hWnd, FakeMainDialogView::DialogWindow());
  EXPECT_EQ(tray.uCallbackMessage, 32770u);
  EXPECT_STREQ(tray.szTip, "Vantry");
  EXPECT_EQ(ShownCount(), "3");
}

// With an empty about string, the system menu is left as it is instead of getting a blank entry.
TEST_F(VantryDlgTest, InitDialog_AddsNoAboutEntry_WhenTheStringIsEmpty) {
  host.aboutText.clear();
  logic().OnInitDialog();
  EXPECT_THAT(host.systemMenuItems, IsEmpty());
}

TEST_F(VantryDlgTest, InitDialog_GoesOn_WhenTheHookCannotBeInstalled) {
  // An initHookResult of 0 makes the hook install fail. Start-up still adds the tray icon, so the
  // user keeps a way into the program.
  library.initHookResult = 0;
  logic().OnInitDialog();
  ASSERT_EQ(shell.trayCalls.size(), 1u);
  EXPECT_EQ(shell.trayCalls[0].message, NIM_ADD);
}

// The expected teardown order is: session notifications off, the chord handler cleared and the
// hook ended before the command-text map is freed, and the tray icon removed last.
TEST_F(VantryDlgTest, Destroy_RemovesHookBeforeTablesThenDeletesTheTrayIcon) {
  UseMonitors({kPrimary});
  Start();
  logic().OnDestroy();
  EXPECT_THAT(log, ElementsAre("WTSUnRegisterSessionNotification", "KH_setChordHandler(null)", "KH_termHook",
                               "sa_termCmdTextMap", "Shell_NotifyIcon(NIM_DELETE)"));
  // The icon is deleted under the same window and id 1 it was added with.
  EXPECT_EQ(shell.trayCalls.back().data.hWnd, FakeMainDialogView::DialogWindow());
  EXPECT_EQ(shell.trayCalls.back().data.uID, 1u);
}

TEST_F(VantryDlgTest, TaskbarCreated_AddsTheSameTrayIconAgain) {
  UseMonitors({kPrimary});
  Start();
  // The message comes from the host's registered TaskbarCreated id. The reply is 0, and the icon
  // is added again with byte-for-byte the same NOTIFYICONDATAA.
  EXPECT_EQ(Send(FakeMainDialogHost::kTaskbarCreated), 0);
  ASSERT_EQ(shell.trayCalls.size(), 2u);
  EXPECT_EQ(shell.trayCalls[1].message, NIM_ADD);
  EXPECT_EQ(std::memcmp(&shell.trayCalls[0].data, &shell.trayCalls[1].data, sizeof(NOTIFYICONDATAA)), 0);
}

// At logon Explorer may be too busy to take the icon, and no TaskbarCreated
// follows: without asking again the icon, the only way to the settings,
// would be missing until the next logon.
TEST_F(VantryDlgTest, TrayIconTheShellDidNotTake_IsAskedForAgain_LessOftenEachTime_UntilTaken) {
  // Fake timers fire into the dialog's OnTimer, which is what lets FireTimer drive the tray's
  // retry.
  view.onTimer = [this](UINT_PTR id) { logic().OnTimer(id); };
  UseMonitors({kPrimary});
  // Seven refused adds followed by one accepted add give eight NIM_ADD calls and seven waits.
  shell.refuseNext[NIM_ADD] = 7;
  shell.refuseNext[NIM_MODIFY] = 8;         // the notice's balloon, then each try of NIM_MODIFY after NIM_ADD
  // The notice is told before Start, so it has to wait until the icon is actually in the tray.
  tray.Tell({"command.tbl", "missing"});  // told before the icon is there
  Start();

  std::vector<UINT> waits;
  // The loop is capped at 20 so that a retry timer that is never cleared ends the test instead of
  // hanging it.
  while (view.timers().count(Tray::kRetryTimerId) != 0 && waits.size() < 20) {
    waits.push_back(view.timers().at(Tray::kRetryTimerId));
    EXPECT_TRUE(view.FireTimer(Tray::kRetryTimerId));
  }
  // Each wait doubles from 2000 ms: 2000, 4000, 8000, 16000, 32000. It is then capped at 60000, so
  // the sixth and seventh waits are both 60000.
  EXPECT_EQ(waits, (std::vector<UINT>{2000, 4000, 8000, 16000, 32000, 60000, 60000}));
  const auto adds = std::count_if(shell.trayCalls.begin(), shell.trayCalls.end(),
                                  [](const FakeShell::TrayCall& call) { return call.message == NIM_ADD; });
  EXPECT_EQ(adds, 8);
  // The notice that waited for the icon is shown once the icon is there.
  ASSERT_GE(shell.trayCalls.size(), 2u);
  // The accepted add comes second to last, and the waiting balloon follows it as a NIM_MODIFY
  // whose szInfo holds the notice text.
  EXPECT_EQ(shell.trayCalls.end()[-2].message, NIM_ADD);
  EXPECT_EQ(shell.trayCalls.back().message, NIM_MODIFY);
  EXPECT_STREQ(shell.trayCalls.back().data.szInfo, "missing");
  EXPECT_EQ(view.timers().count(kBalloonTimerId), 1u);

  // Ended while the shell still refuses: no request outlives the program.
  shell.refuseNext[NIM_ADD] = 1;
  // With both adds and modifies refused again, a new task bar leaves a retry pending, which
  // OnDestroy must then kill.
  shell.refuseNext[NIM_MODIFY] = 1;
  Send(FakeMainDialogHost::kTaskbarCreated);
  // The retry after a new task bar starts again at 2000 ms instead of continuing from 60000.
  EXPECT_EQ(view.timers().at(Tray::kRetryTimerId), 2000u) << "a new task bar starts the waits afresh";
  logic().OnDestroy();
  EXPECT_EQ(view.timers().count(Tray::kRetryTimerId), 0u);
}

// After a change of the display's scale Windows makes the task bar anew
// with the icon still in it, and refuses to add it twice.
TEST_F(VantryDlgTest, TaskbarCreated_WithTheIconStillThere_KeepsItWithoutAskingAgain) {
  // One refused NIM_ADD is followed by a NIM_MODIFY that succeeds. That shows the icon is still
  // there, so no retry timer is set.
  UseMonitors({kPrimary});
  Start();
  shell.refuseNext[NIM_ADD] = 1;
  Send(FakeMainDialogHost::kTaskbarCreated);
  ASSERT_EQ(shell.trayCalls.size(), 3u);
  EXPECT_EQ(shell.trayCalls[2].message, NIM_MODIFY);
  EXPECT_EQ(std::memcmp(&shell.trayCalls[0].data, &shell.trayCalls[2].data, sizeof(NOTIFYICONDATAA)), 0);
  EXPECT_EQ(view.timers().count(Tray::kRetryTimerId), 0u);
}

// ---- Menu commands and command messages ----

TEST_F(VantryDlgTest, MenuExit_EndsTheDialog_WhileMessage32774MinimizesTheForegroundWindow) {
  // One number is sent as a message and the other runs as a menu command. The message minimizes
  // the foreground window; the menu command ends the dialog with IDCANCEL and leaves the window
  // alone.
  UseMonitors({kPrimary});
  Start();
  HWND window = AddForeground(kOnPrimary);

  Send(CMD_ICONIC);
  EXPECT_THAT(view.endResults, IsEmpty());
  EXPECT_TRUE(desktop.Window(window).IsMinimized());

  Command(32774);
  EXPECT_EQ(view.endResults, std::vector<int>{IDCANCEL});
  EXPECT_TRUE(desktop.Window(window).IsMinimized());
}

TEST_F(VantryDlgTest, ExitButton_EndsTheDialog) {
  // Button 1014 ends the dialog with IDCANCEL, the same way the exit menu item does.
  Command(1014);
  EXPECT_EQ(view.endResults, std::vector<int>{IDCANCEL});
}

TEST_F(VantryDlgTest, EnterEscAndCloseBox_AreSwallowed) {
  // IDOK and IDCANCEL come from Enter, Esc and the close box. They neither end the dialog nor call
  // any fake, so the hidden dialog stays alive.
  Command(IDOK);
  Command(IDCANCEL);
  EXPECT_THAT(view.endResults, IsEmpty());
  EXPECT_THAT(log, IsEmpty());
}

TEST_F(VantryDlgTest, MenuDisplayProperties_RunsControlPanel_WhileMessage32777TogglesMaximize) {
  UseMonitors({kPrimary});
  Start();
  HWND window = AddForeground(kOnPrimary);

  // Menu item 32777 opens the display page of the control panel through the shell, with parameters
  // "desk.cpl,,4", and leaves the window unchanged.
  Command(32777);
  ASSERT_EQ(shell.launches.size(), 1u);
  EXPECT_EQ(shell.launches[0].file, "control.exe");
  EXPECT_EQ(shell.launches[0].parameters, "desk.cpl,,4");
  EXPECT_FALSE(desktop.Window(window).IsMaximized());

  // The CMD_MAXIMIZE_NORMAL message toggles the foreground window to maximized and launches
  // nothing more.
  Send(CMD_MAXIMIZE_NORMAL);
  EXPECT_TRUE(desktop.Window(window).IsMaximized());
  EXPECT_EQ(shell.launches.size(), 1u);
}

TEST_F(VantryDlgTest, MenuDisplayProperties_TellsWhenTheControlPanelCannotStart) {
  UseMonitors({kPrimary});
  Start();
  // The fake's launch then fails with its default error. The expected text is built with error 2
  // and the advice to open the display settings by hand.
  shell.launchSucceeds = false;
  Command(32777);
  const auto balloons = shell.Balloons();
  ASSERT_EQ(balloons.size(), 1u);
  EXPECT_EQ(balloons[0].second, LaunchFailureNotice("control.exe", ShellFailedWith(2), kOpenTheDisplaySettingsYourself).text);
}

TEST_F(VantryDlgTest, KeySettings_FromButtonAndMenu_PassTheRefreshedCount) {
  UseMonitors({kPrimary, kRight});
  Start();
  // The count is taken again before each opening of the key settings. It is 2 at first, then 3
  // once kLeft is attached, and the shown count follows.
  Command(1013);
  desktop.AddAttachedMonitors({kLeft});
  Command(32773);
  EXPECT_EQ(library.commandListCounts, (std::vector<int>{2, 3}));
  EXPECT_EQ(ShownCount(), "3");
}

TEST_F(VantryDlgTest, SysCommand_OpensTheAboutBoxOnlyForItsEntry) {
  // Windows keeps its own use for the low four bits of a system command, so 16|0x3 still counts as
  // the About entry. SC_CLOSE is refused and goes to the default handling.
  EXPECT_TRUE(SysCommand(16));
  EXPECT_TRUE(SysCommand(16 | 0x3));  // the low bits are the system's own
  EXPECT_FALSE(SysCommand(0xF060));   // SC_CLOSE goes to the default handling
  EXPECT_EQ(aboutBox.runs, 2);
}

TEST_F(VantryDlgTest, TrayMenuAbout_OpensTheAboutBox) {
  Start();
  // The About entry of the tray menu opens the same about box as the system menu entry.
  Command(ID_MENU_ABOUT);
  EXPECT_EQ(aboutBox.runs, 1);
}

TEST_F(VantryDlgTest, Dispatch_LeavesOtherMessagesToTheDefaultHandling) {
  LRESULT result = 0;
  // Plain WM_COMMAND is left unrouted here, since commands reach the dialog through OnCommand. The
  // other numbers have no handler and return false.
  for (UINT message : {32768u, 32797u, 32798u, 32799u, static_cast<UINT>(WM_COMMAND)})
    EXPECT_FALSE(RouteDialogMessage(dlg, message, 0, 0, &result)) << message;
}

// ---- Hotkeys: the command text goes straight to its command ----

TEST_F(VantryDlgTest, ChordCommand_RunsItsCommandAtOnce_WithoutASecondTripThroughTheQueue) {
  // A key-map text is turned into its command and run within the same WM_CHORD_COMMAND. Only
  // SA_textToMsg appears in the log: no monitor enumeration and no second posted message.
  UseMonitors({kPrimary, kRight, kLeft});
  Start();
  HWND window = AddForeground(kOnPrimary);

  Hotkey("CMD_MOVENEXTSCREEN");
  // The monitor list is not enumerated again on the key's path, and nothing is posted.
  EXPECT_THAT(log, ElementsAre("SA_textToMsg"));
  EXPECT_THAT(view.posted(), IsEmpty());
  EXPECT_EQ(desktop.Window(window).normalRect, MakeRect(1124, 50, 1524, 350));
}

// A chord as Keyhold's hook thread handles it: offered to the handler the
// dialog set, on a thread of its own; declined, it is posted as
// WM_CHORD_COMMAND. True when the handler took it.
bool PressOnHookThread(FakeKeyholdLibrary& library, FakeMainDialogView& view, const std::string& text) {
  // Offers the chord on a thread of its own, as the hook thread would. join() comes before taken
  // is read, which also makes the thread's write to it visible. A declined chord is posted just as
  // the hook would post it.
  const char* keyMapText = library.HandOut(text);
  bool taken = false;
  std::thread hook([&] { taken = library.OfferChord(keyMapText); });
  hook.join();
  if (!taken) view.Post(WM_CHORD_COMMAND, reinterpret_cast<WPARAM>(keyMapText), 0);
  return taken;
}

// State carries over from case to case, so the order matters. The window first goes to the
// right-hand monitor, is brought back to monitor 0, is maximized, and is then restored. The launch
// text is declined and runs after Pump on this thread.
TEST_F(VantryDlgTest, WindowChords_GoFromTheHookThreadToTheirWindow_WithoutThisThread_ALaunchStillComesHere) {
  UseMonitors({kPrimary, kRight, kLeft});
  Start();
  const HWND window = AddForeground(kOnPrimary);

  struct Case {
    const char* text;
    bool taken;
    RECT normalRect;
    int state;
    std::size_t launches;
  };
  // A taken chord leaves log and queue empty. The declined launch text is posted once, translated
  // on Pump, and started once.
  const Case cases[] = {
      {"CMD_MOVENEXTSCREEN", true, MakeRect(1124, 50, 1524, 350), SW_SHOWNORMAL, 0},
      {"CMD_ALLMOVESCREENNUM0", true, kOnPrimary, SW_SHOWNORMAL, 0},
      {"CMD_MAXIMIZE", true, kOnPrimary, SW_SHOWMAXIMIZED, 0},
      {"CMD_NORMAL", true, kOnPrimary, SW_SHOWNORMAL, 0},
      {"notepad.exe,D:\\memo.txt", false, kOnPrimary, SW_SHOWNORMAL, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    log.clear();
    EXPECT_EQ(PressOnHookThread(library, view, c.text), c.taken);
    // Taken: this thread neither translated the text nor has a message for it.
    EXPECT_EQ(view.posted().size(), c.taken ? 0u : 1u);
    Pump();
    if (c.taken) {
      EXPECT_THAT(log, IsEmpty());
    } else {
      EXPECT_THAT(log, ::testing::Contains("SA_textToMsg"));
    }
    EXPECT_EQ(desktop.Window(window).normalRect, c.normalRect);
    EXPECT_EQ(desktop.Window(window).ShowState(), c.state);
    EXPECT_EQ(shell.launches.size(), c.launches);
    shell.launches.clear();
  }

  // Once the dialog goes, the hook's thread has nothing to hand a chord to.
  logic().OnDestroy();
  // After OnDestroy, OfferChord returns false and the window does not move, so a chord arriving
  // later reaches nothing.
  EXPECT_FALSE(library.OfferChord(library.HandOut("CMD_MOVENEXTSCREEN")));
  EXPECT_EQ(desktop.Window(window).normalRect, kOnPrimary);
}

// kLeft is attached after start-up. WM_DISPLAYCHANGE (wParam 32) refreshes the list and the count
// to 3, and monitor 2 then means kLeft: the window lands at (-1180, 50).
TEST_F(VantryDlgTest, DisplayChange_RefreshesTheListAndCount_ThatTheNextCommandUses) {
  UseMonitors({kPrimary, kRight});
  Start();
  HWND window = AddForeground(kOnPrimary);
  desktop.AddAttachedMonitors({kLeft});  // plugged in after start-up

  Send(WM_DISPLAYCHANGE, 32, 0);
  EXPECT_THAT(log, ElementsAre("SetItemText(1015,3)"));
  Hotkey("CMD_MOVESCREENNUM2");
  Pump();
  EXPECT_EQ(desktop.Window(window).normalRect, MakeRect(-1180, 50, -780, 350));
}

// Worked number: moved with its offset, the window would span y 300–600. That is 40 past the
// right-hand work area's bottom of 560, so it is shifted up to 260–560 while keeping its height of
// 300.
TEST_F(VantryDlgTest, WorkAreaChange_IsTakenByTheNextMove_OtherSettingChangesAreLeftToTheDefault) {
  UseMonitors({kPrimary, kRight});
  Start();
  HWND window = AddForeground(MakeRect(100, 300, 500, 600));
  desktop.SetMonitorWorkArea(kRight, MakeRect(1024, 0, 1824, 560));  // a taskbar moved to the bottom

  LRESULT result = 0;
  // Only SPI_SETWORKAREA is taken, with a reply of 0. Other setting changes, such as the
  // wallpaper, fall through to the default handling.
  EXPECT_FALSE(RouteDialogMessage(dlg, WM_SETTINGCHANGE, 0x0014 /* SPI_SETDESKWALLPAPER */, 0, &result));
  EXPECT_EQ(Send(WM_SETTINGCHANGE, SPI_SETWORKAREA, 0), 0);
  Hotkey("CMD_MOVENEXTSCREEN");
  Pump();
  EXPECT_EQ(desktop.Window(window).normalRect, MakeRect(1124, 260, 1524, 560));
}

// One move case: the command text, where the foreground window starts, and the normal rectangle
// expected afterwards.
struct MoveCase {
  const char* name;
  const char* text;
  RECT start;
  RECT expected;
};

class ForegroundMoveTest : public VantryDlgTest, public ::testing::WithParamInterface<MoveCase> {};

// Monitors are numbered 0 primary, 1 right, 2 left. A move keeps the window's size and its offset
// from the monitor's origin.
TEST_P(ForegroundMoveTest, MovesTheForegroundWindowKeepingSizeAndOffset) {
  const MoveCase& c = GetParam();
  UseMonitors({kPrimary, kRight, kLeft});
  Start();
  HWND window = AddForeground(c.start);
  Hotkey(c.text);
  Pump();
  EXPECT_EQ(desktop.Window(window).normalRect, c.expected);
}

// "Next" from the left monitor (the last one) wraps to the primary, and "previous" from the
// primary wraps to the left. Monitor 3 does not exist, so that command leaves the window where it
// was.
INSTANTIATE_TEST_SUITE_P(
    Three, ForegroundMoveTest,
    ::testing::Values(
        MoveCase{"NextFromPrimary", "CMD_MOVENEXTSCREEN", kOnPrimary, MakeRect(1124, 50, 1524, 350)},
        MoveCase{"NextWrapsFromLast", "CMD_MOVENEXTSCREEN", MakeRect(-1180, 50, -780, 350), kOnPrimary},
        MoveCase{"PrevWrapsFromFirst", "CMD_MOVEPREVSCREEN", kOnPrimary, MakeRect(-1180, 50, -780, 350)},
        MoveCase{"PrevFromRight", "CMD_MOVEPREVSCREEN", MakeRect(1124, 50, 1524, 350), kOnPrimary},
        MoveCase{"ToMonitor1", "CMD_MOVESCREENNUM1", kOnPrimary, MakeRect(1124, 50, 1524, 350)},
        MoveCase{"ToMonitor0", "CMD_MOVESCREENNUM0", MakeRect(-1180, 50, -780, 350), kOnPrimary},
        MoveCase{"ToMissingMonitor", "CMD_MOVESCREENNUM3", kOnPrimary, kOnPrimary}),
    [](const ::testing::TestParamInfo<MoveCase>& info) { return std::string(info.param.name); });

// A maximized window stays maximized. Its normal rectangle moves by the usual offset, and its
// window rectangle becomes the whole of kRight.
TEST_F(VantryDlgTest, MoveCommands_KeepTheMaximizedState) {
  UseMonitors({kPrimary, kRight, kLeft});
  Start();
  HWND window = AddForeground(kOnPrimary, SW_SHOWMAXIMIZED);
  Hotkey("CMD_MOVENEXTSCREEN");
  Pump();
  EXPECT_TRUE(desktop.Window(window).IsMaximized());
  EXPECT_EQ(desktop.Window(window).normalRect, MakeRect(1124, 50, 1524, 350));
  EXPECT_EQ(desktop.Window(window).windowRect, kRight);
}

// CMD_ALLMOVESCREEN with no number moves every window to monitor 0. Each window keeps its offset
// of (100, 50), so both end at kOnPrimary.
TEST_F(VantryDlgTest, AllMoveFromHotkey_MovesEveryWindowToMonitor0) {
  UseMonitors({kPrimary, kRight, kLeft});
  Start();
  HWND onRight = desktop.AddWindow("right", MakeRect(1124, 50, 1524, 350));
  HWND onLeft = desktop.AddWindow("left", MakeRect(-1180, 50, -780, 350));
  Hotkey("CMD_ALLMOVESCREEN");
  Pump();
  EXPECT_EQ(desktop.Window(onRight).normalRect, kOnPrimary);
  EXPECT_EQ(desktop.Window(onLeft).normalRect, kOnPrimary);
}

// With a 64-bit WPARAM, 0x100000001 does not fit an int. Cut to 32 bits it would be 1, which is
// why no window call is allowed. On 32-bit builds the mask already makes it 1, so only the second
// half is checked there.
TEST_F(VantryDlgTest, AllMoveMessage_TakesTheMonitorFromWParam_AndIgnoresOneBeyondInt) {
  UseMonitors({kPrimary, kRight, kLeft});
  Start();
  HWND window = desktop.AddWindow("w", kOnPrimary);
  Send(CMD_ALLMOVESCREEN, static_cast<WPARAM>(0x100000001ull & UINTPTR_MAX));
  if (sizeof(WPARAM) == 8) {
    EXPECT_TRUE(desktop.Calls().empty()) << "a number beyond int must not wrap to 1";
  }
  desktop.ClearCalls();
  // wParam 2 is the left-hand monitor, so the window goes to (-1180, 50).
  Send(CMD_ALLMOVESCREEN, 2);
  EXPECT_EQ(desktop.Window(window).normalRect, MakeRect(-1180, 50, -780, 350));
}

TEST_F(VantryDlgTest, NinthMonitor_HasItsForegroundAndAllWindowsCommands) {
  // Nine monitors, 800 wide and 1000 apart, starting at x = 0. Monitor 8's origin is therefore x =
  // 8000.
  std::vector<RECT> nine;
  for (int i = 0; i < 9; ++i) nine.push_back(MakeRect(i * 1000, 0, i * 1000 + 800, 600));
  UseMonitors(nine);
  Start();
  HWND window = AddForeground(MakeRect(100, 50, 500, 350));
  HWND other = desktop.AddWindow("other", MakeRect(1100, 50, 1500, 350));

  // The foreground window at offset 100 on monitor 0 lands at 8100. The other window sits at 1100,
  // which is offset 100 on monitor 1, and also lands at 8100.
  Hotkey("CMD_MOVESCREENNUM8");
  Pump();
  EXPECT_EQ(desktop.Window(window).normalRect, MakeRect(8100, 50, 8500, 350));

  Hotkey("CMD_ALLMOVESCREENNUM8");
  Pump();
  EXPECT_EQ(desktop.Window(other).normalRect, MakeRect(8100, 50, 8500, 350));
}

// One show-state case: the command text, the window's starting state, its box styles, and the
// state expected afterwards.
struct StateCase {
  const char* name;
  const char* text;
  int initialState;
  LONG boxes;
  int expectedState;
};

class ShowStateTest : public VantryDlgTest, public ::testing::WithParamInterface<StateCase> {};

// A state command never changes the normal rectangle, whatever the show state becomes.
TEST_P(ShowStateTest, ChangesTheForegroundWindowsState_UnderTheBoxConditions) {
  const StateCase& c = GetParam();
  UseMonitors({kPrimary});
  Start();
  HWND window = AddForeground(kOnPrimary, c.initialState, c.boxes);
  Hotkey(c.text);
  Pump();
  EXPECT_EQ(desktop.Window(window).ShowState(), c.expectedState);
  EXPECT_EQ(desktop.Window(window).normalRect, kOnPrimary);
}

// Both boxes present. With neither box, only the restoring commands act.
constexpr LONG kBoth = WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
// Minimizing needs the minimize box and maximizing needs the maximize box. Restoring works with no
// boxes at all. Each toggle's restoring half works without its box, its other half does not, and
// the maximize toggle maximizes a minimized window too.
INSTANTIATE_TEST_SUITE_P(
    Commands, ShowStateTest,
    ::testing::Values(
        StateCase{"Iconic", "CMD_ICONIC", SW_SHOWNORMAL, kBoth, SW_SHOWMINIMIZED},
        StateCase{"IconicWithoutBox", "CMD_ICONIC", SW_SHOWNORMAL, WS_MAXIMIZEBOX, SW_SHOWNORMAL},
        StateCase{"Maximize", "CMD_MAXIMIZE", SW_SHOWNORMAL, kBoth, SW_SHOWMAXIMIZED},
        StateCase{"MaximizeWithoutBox", "CMD_MAXIMIZE", SW_SHOWNORMAL, WS_MINIMIZEBOX, SW_SHOWNORMAL},
        StateCase{"NormalWithoutBoxes", "CMD_NORMAL", SW_SHOWMAXIMIZED, 0, SW_SHOWNORMAL},
        StateCase{"MaxToggleRestores", "CMD_MAXIMIZE_NORMAL", SW_SHOWMAXIMIZED, kBoth, SW_SHOWNORMAL},
        StateCase{"MaxToggleMaximizesNormal", "CMD_MAXIMIZE_NORMAL", SW_SHOWNORMAL, kBoth, SW_SHOWMAXIMIZED},
        StateCase{"MaxToggleMaximizesMinimized", "CMD_MAXIMIZE_NORMAL", SW_SHOWMINIMIZED, kBoth,
                  SW_SHOWMAXIMIZED},
        StateCase{"MaxToggleWithoutBox", "CMD_MAXIMIZE_NORMAL", SW_SHOWNORMAL, WS_MINIMIZEBOX, SW_SHOWNORMAL},
        StateCase{"MaxToggleRestoresWithoutBox", "CMD_MAXIMIZE_NORMAL", SW_SHOWMAXIMIZED, 0, SW_SHOWNORMAL},
        StateCase{"MinToggleRestores", "CMD_MINIMIZE_NORMAL", SW_SHOWMINIMIZED, kBoth, SW_SHOWNORMAL},
        StateCase{"MinToggleMinimizes", "CMD_MINIMIZE_NORMAL", SW_SHOWMAXIMIZED, kBoth, SW_SHOWMINIMIZED},
        StateCase{"MinToggleWithoutBox", "CMD_MINIMIZE_NORMAL", SW_SHOWNORMAL, WS_MAXIMIZEBOX, SW_SHOWNORMAL},
        StateCase{"MinToggleRestoresWithoutBox", "CMD_MINIMIZE_NORMAL", SW_SHOWMINIMIZED, 0, SW_SHOWNORMAL}),
    [](const ::testing::TestParamInfo<StateCase>& info) { return std::string(info.param.name); });

// The only window added here is never made foreground, so none of these commands may touch the
// desktop. Calls() stays empty.
TEST_F(VantryDlgTest, ForegroundCommands_DoNothing_WithoutAForegroundWindow) {
  UseMonitors({kPrimary, kRight});
  Start();
  desktop.AddWindow("background", kOnPrimary);
  for (const char* text : {"CMD_ICONIC", "CMD_MAXIMIZE", "CMD_NORMAL", "CMD_MAXIMIZE_NORMAL",
                           "CMD_MINIMIZE_NORMAL", "CMD_MOVENEXTSCREEN", "CMD_MOVEPREVSCREEN",
                           "CMD_MOVESCREENNUM1"})
    Hotkey(text);
  Pump();
  EXPECT_THAT(desktop.Calls(), IsEmpty());
}

// Pressed three times before one Pump, the messages run in the order posted: primary to right,
// right to left, then maximize.
TEST_F(VantryDlgTest, CommandsPressedInSuccession_RunInQueueOrder) {
  UseMonitors({kPrimary, kRight, kLeft});
  Start();
  HWND window = AddForeground(kOnPrimary);
  Hotkey("CMD_MOVENEXTSCREEN");
  Hotkey("CMD_MOVENEXTSCREEN");
  Hotkey("CMD_MAXIMIZE");
  Pump();
  EXPECT_EQ(desktop.Window(window).normalRect, MakeRect(-1180, 50, -780, 350));
  EXPECT_TRUE(desktop.Window(window).IsMaximized());
}

// ---- Texts that are no command: launched as a program ----

struct LaunchCase {
  // One launch case: the key text and the file and parameters the shell is expected to receive.
  const char* name;
  const char* text;
  const char* file;
  const char* parameters;
};

class LaunchTest : public VantryDlgTest, public ::testing::WithParamInterface<LaunchCase> {};

// A non-command text is split into file and parameters and started right away, without anything
// being posted.
TEST_P(LaunchTest, RunsTheTextAsAProgram_AndPostsNothing) {
  const LaunchCase& c = GetParam();
  UseMonitors({kPrimary});
  Start();
  Hotkey(c.text);
  ASSERT_EQ(shell.launches.size(), 1u);
  EXPECT_EQ(shell.launches[0].file, c.file);
  EXPECT_EQ(shell.launches[0].parameters, c.parameters);
  EXPECT_THAT(view.posted(), IsEmpty());
}

// The split happens at the first comma or line feed outside single quotes. The quotes stay part of
// the file. A text that matches no command exactly, lower case included, is launched.
INSTANTIATE_TEST_SUITE_P(
    Texts, LaunchTest,
    ::testing::Values(LaunchCase{"WithArgument", "notepad.exe,D:\\memo.txt", "notepad.exe", "D:\\memo.txt"},
                      LaunchCase{"Alone", "notepad.exe", "notepad.exe", ""},
                      LaunchCase{"QuotedComma", "'a,b.exe',z", "'a,b.exe'", "z"},
                      LaunchCase{"LineFeed", "x.exe\ny", "x.exe", "y"},
                      LaunchCase{"JapaneseFolder", "C:\\\x83\x63\x81\x5B\x83\x8B\\t.exe,-v",
                                 "C:\\\x83\x63\x81\x5B\x83\x8B\\t.exe", "-v"},
                      LaunchCase{"LowerCaseIsNoCommand", "cmd_iconic", "cmd_iconic", ""}),
    [](const ::testing::TestParamInfo<LaunchCase>& info) { return std::string(info.param.name); });

// Error 3 is the failure the fake reports. No handle is closed on failure, and the one balloon
// shows the file and reason with advice to fix the key-map command.
TEST_F(VantryDlgTest, CommandText_TellsAFailedLaunchOnce_WithTheFileAndTheReason) {
  UseMonitors({kPrimary});
  Start();
  shell.launchSucceeds = false;
  shell.launchError = 3;  // ERROR_PATH_NOT_FOUND
  Hotkey("C:\\nowhere\\missing.exe,-x");
  EXPECT_THAT(shell.closedHandles, IsEmpty());
  EXPECT_THAT(view.posted(), IsEmpty());

  const auto balloons = shell.Balloons();
  ASSERT_EQ(balloons.size(), 1u);
  const Notice expected =
      LaunchFailureNotice("C:\\nowhere\\missing.exe", ShellFailedWith(3), kFixTheKeymapCommand);
  EXPECT_EQ(balloons[0].first, expected.title);
  EXPECT_EQ(balloons[0].second, expected.text);
  EXPECT_EQ(shell.trayCalls.back().data.hWnd, FakeMainDialogView::DialogWindow());
}

// Each text is refused before the shell is called: parameters that are too long, a file 5 MiB
// long, and a file of exactly MAX_PATH characters, which leaves no room for its terminating null.
TEST_F(VantryDlgTest, CommandText_RefusesOverlongTexts_WithoutCallingTheShell_AndTellsTheUser) {
  UseMonitors({kPrimary});
  Start();
  const struct {
    std::string text;
    LaunchOutcome::Result result;
  } cases[] = {
      {"x.exe," + std::string(5 * 1024 * 1024, 'p'), LaunchOutcome::Result::kCommandLineTooLong},
      {std::string(5 * 1024 * 1024, 'f'), LaunchOutcome::Result::kFileTooLong},
      {"C:\\" + std::string(MAX_PATH - 3, 'f') + ",x", LaunchOutcome::Result::kFileTooLong},
  };
  for (const auto& c : cases) {
    const std::size_t before = shell.Balloons().size();
    Hotkey(c.text.c_str());
    LaunchOutcome refused;
    refused.result = c.result;
    ASSERT_EQ(shell.Balloons().size(), before + 1);
    // The balloon must contain the same reason text LaunchFailureReason gives for the refused
    // result.
    EXPECT_NE(shell.Balloons().back().second.find(LaunchFailureReason(refused)), std::string::npos);
  }
  EXPECT_THAT(shell.launches, IsEmpty());
}

// The load notices are shown one at a time. The first balloon timeout brings up the second notice,
// the second timeout brings nothing more, and neither opens the tray menu.
TEST_F(VantryDlgTest, InitDialog_TellsEachLoadNoticeOfTheLibraryOnce_OneBalloonAtATime) {
  library.loadNotices = {{"command.tbl", "missing"}, {"keymap.dat", "stopped at line 3"}};
  Start();
  ASSERT_EQ(shell.Balloons().size(), 1u);
  EXPECT_EQ(shell.Balloons()[0], (std::pair<std::string, std::string>{"command.tbl", "missing"}));

  Send(CHORD_MSG_TRAYNOTIFY, 1, NIN_BALLOONTIMEOUT);
  Send(CHORD_MSG_TRAYNOTIFY, 1, NIN_BALLOONTIMEOUT);
  const auto balloons = shell.Balloons();
  ASSERT_EQ(balloons.size(), 2u);
  EXPECT_EQ(balloons[1], (std::pair<std::string, std::string>{"keymap.dat", "stopped at line 3"}));
  EXPECT_THAT(host.trackedMenus, IsEmpty());
}

// ---- Texts the program hands over with a non-zero lParam ----

TEST_F(VantryDlgTest, HandedOverText_IsUsedOnce_AndARepeatedMessageIsIgnored) {
  // CopyData posts WM_CHORD_COMMAND with a non-zero lParam token. Pumping it once moves the
  // window.
  UseMonitors({kPrimary, kRight});
  Start();
  HWND window = AddForeground(kOnPrimary);
  const std::string text = "CMD_MOVENEXTSCREEN";
  ASSERT_TRUE(CopyData(kCopyDataCommandText, text.data(), static_cast<DWORD>(text.size())));
  ASSERT_EQ(view.posted().size(), 1u);
  const FakeDialogView::Posted handedOver = view.posted().front();
  EXPECT_EQ(handedOver.message, static_cast<UINT>(WM_CHORD_COMMAND));
  EXPECT_NE(handedOver.lParam, 0);

  Pump();
  EXPECT_EQ(desktop.Window(window).normalRect, MakeRect(1124, 50, 1524, 350));

  // The same message again: its text is freed already and must not be read or freed again.
  library.mappedTexts.clear();
  // Sending the same message again finds the token already used up. The text is not translated
  // again, nothing is posted, and the window stays where it is.
  Send(handedOver.message, handedOver.wParam, handedOver.lParam);
  EXPECT_THAT(library.mappedTexts, IsEmpty());
  EXPECT_THAT(view.posted(), IsEmpty());
  EXPECT_EQ(desktop.Window(window).normalRect, MakeRect(1124, 50, 1524, 350));
}

// Refused records: the wrong dwData kind, null data, a text with a NUL inside, and a size of 0.
// None of them queues anything.
TEST_F(VantryDlgTest, CopiedCommandText_RunsAsIfItsChordWasPressed_OtherRecordsAreRefused) {
  UseMonitors({kPrimary, kRight});
  Start();
  HWND window = AddForeground(kOnPrimary);
  const std::string text = "CMD_MOVENEXTSCREEN";
  // Not a command text, or bounds that do not hold: nothing is queued.
  EXPECT_FALSE(CopyData(0x1234, text.data(), static_cast<DWORD>(text.size())));
  EXPECT_FALSE(CopyData(kCopyDataCommandText, nullptr, 5));
  EXPECT_FALSE(CopyData(kCopyDataCommandText, "CMD\0X", 5));
  EXPECT_FALSE(CopyData(kCopyDataCommandText, text.data(), 0));
  EXPECT_THAT(view.posted(), IsEmpty());

  EXPECT_TRUE(CopyData(kCopyDataCommandText, text.data(), static_cast<DWORD>(text.size())));
  Pump();
  EXPECT_EQ(desktop.Window(window).normalRect, MakeRect(1124, 50, 1524, 350));
}

TEST_F(VantryDlgTest, CopiedCommandText_IsRefused_WhenItCannotBePosted) {
  // When the post fails, the copy is refused with FALSE, so the sender knows the text was not
  // taken.
  view.postSucceeds = false;
  const std::string text = "CMD_ICONIC";
  EXPECT_FALSE(CopyData(kCopyDataCommandText, text.data(), static_cast<DWORD>(text.size())));
}

// ---- Messages other programs post to the hidden window ----

TEST_F(VantryDlgTest, ForeignMessages_AreIgnored_WithoutReadingWhatTheyPointTo) {
  // Each WM_CHORD_COMMAND that does not hold a live pairing of text and token leaves exactly one
  // trace and is not translated. The other foreign messages are dropped without a trace.
  UseMonitors({kPrimary, kRight});
  Start();
  const HWND window = AddForeground(kOnPrimary);
  // A text the program handed over, to forge the token beside it.
  const std::string own = "CMD_MAXIMIZE";
  ASSERT_TRUE(CopyData(kCopyDataCommandText, own.data(), static_cast<DWORD>(own.size())));
  const FakeDialogView::Posted handedOver = view.posted().front();
  // static, so the pointer stays valid during the loop without being a text the library handed
  // out.
  static const char kNotTheKeyMaps[] = "CMD_MOVENEXTSCREEN";  // a live text, but not the key map's
  const char* keyMaps = library.HandOut("CMD_MOVENEXTSCREEN");
  log.clear();

  const struct {
    const char* name;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    bool traced;
  } cases[] = {
      {"bogus pointer", WM_CHORD_COMMAND, 0xDEADBEEF, 0, true},
      {"text not from the key map", WM_CHORD_COMMAND, reinterpret_cast<WPARAM>(kNotTheKeyMaps), 0, true},
      {"key map's text claimed as the program's", WM_CHORD_COMMAND, reinterpret_cast<WPARAM>(keyMaps), 1, true},
      {"bogus pointer claimed as the program's", WM_CHORD_COMMAND, 0xDEADBEEF, 0x1234, true},
      {"program's text with a forged token", WM_CHORD_COMMAND, handedOver.wParam, handedOver.lParam + 1, true},
      {"program's token with another text", WM_CHORD_COMMAND, reinterpret_cast<WPARAM>(keyMaps), handedOver.lParam,
       true},
      {"null text", WM_CHORD_COMMAND, 0, 0, true},
      {"monitor number beyond int", CMD_ALLMOVESCREEN, static_cast<WPARAM>(-1), 0, false},
      {"monitor number beyond the list", CMD_ALLMOVESCREEN, 7, 0, false},
      {"tray callback with an odd mouse message", CHORD_MSG_TRAYNOTIFY, 0xFFFFFFFF, 0x7FFFFFFF, false},
      {"tray callback with a negative one", CHORD_MSG_TRAYNOTIFY, 1, -1, false},
      {"refusal with a window in it", kMsgWindowRefused, reinterpret_cast<WPARAM>(window), 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    host.traces.clear();
    library.mappedTexts.clear();
    Send(c.message, c.wParam, c.lParam);
    EXPECT_THAT(library.mappedTexts, IsEmpty());
    EXPECT_EQ(host.traces.size(), c.traced ? 1u : 0u);
  }
  // Nothing was posted beyond the program's own text, still waiting.
  ASSERT_EQ(view.posted().size(), 1u);
  EXPECT_THAT(desktop.Calls(), IsEmpty());
  EXPECT_THAT(shell.launches, IsEmpty());
  EXPECT_THAT(shell.Balloons(), IsEmpty());
  EXPECT_THAT(host.trackedMenus, IsEmpty());
  EXPECT_EQ(desktop.Window(window).normalRect, kOnPrimary);

  // The program's own message still works after all that.
  Pump();
  EXPECT_TRUE(desktop.Window(window).IsMaximized());
}

// ---- A program that cannot be started: what to do depends on where its text came from ----

TEST_F(VantryDlgTest, FailedLaunch_SaysWhatToDo_ForWhereTheTextCameFrom) {
  // The advice in the balloon depends on where the text came from: the key-map file, a /command
  // copy, or chords set in the key dialog after OK. A cancelled dialog leaves the file's key map
  // in place. Five failed launches give five balloons.
  UseMonitors({kPrimary});
  Start();
  shell.launchSucceeds = false;
  const std::string text = "C:\\nowhere\\missing.exe,-x";
  auto lastAdvice = [&] {
    const auto balloons = shell.Balloons();
    return balloons.empty() ? std::string() : balloons.back().second;
  };
  // True when the balloon's text ends with the given advice.
  auto says = [](const std::string& balloon, const char* whatToDo) {
    return balloon.size() >= std::strlen(whatToDo) &&
           balloon.compare(balloon.size() - std::strlen(whatToDo), std::string::npos, whatToDo) == 0;
  };

  Hotkey(text);
  EXPECT_TRUE(says(lastAdvice(), kFixTheKeymapCommand)) << "a chord from keymap.dat";

  ASSERT_TRUE(CopyData(kCopyDataCommandText, text.data(), static_cast<DWORD>(text.size())));
  Pump();
  EXPECT_TRUE(says(lastAdvice(), kFixTheCommandLine)) << "a text from /command";

  library.commandListResult = false;  // the key dialog cancelled: the key map is still the file's
  Command(32773);
  Hotkey(text);
  EXPECT_TRUE(says(lastAdvice(), kFixTheKeymapCommand));

  library.commandListResult = true;  // OK: the chords are the dialog's now
  Command(32773);
  Hotkey(text);
  EXPECT_TRUE(says(lastAdvice(), kFixTheChordInKeySettings)) << "a chord set in the dialog";
  ASSERT_TRUE(CopyData(kCopyDataCommandText, text.data(), static_cast<DWORD>(text.size())));
  Pump();
  EXPECT_TRUE(says(lastAdvice(), kFixTheCommandLine));
  EXPECT_EQ(shell.Balloons().size(), 5u);
}

// ---- Where later features plug in ----

TEST_F(VantryDlgTest, AddedMenuCommand_RunsOnItsId_AndItsCheckMarkFollowsItsStateEachTimeAMenuOpens) {
  // The state callback sets the check mark on every WM_INITMENUPOPUP. The reply is false, so the
  // dialog manager's own handling still runs afterwards.
  UseMonitors({kPrimary});
  bool on = true;
  int toggles = 0;
  dlg.AddMenuCommand(ID_MENU_RESTORE_WINDOWS, [&] { ++toggles, on = !on; }, [&] { return on; });
  Start();
  HMENU tray = reinterpret_cast<HMENU>(0x129);

  EXPECT_FALSE(RouteDialogMessage(dlg, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(tray), 0, &result_))
      << "the dialog manager's own handling still runs";
  // The item starts checked because on is true. One toggle makes it unchecked at the next popup.
  // Items without a state callback are never touched.
  EXPECT_TRUE((host.menuChecks[{tray, ID_MENU_RESTORE_WINDOWS}]));
  Command(ID_MENU_RESTORE_WINDOWS);
  EXPECT_EQ(toggles, 1);
  RouteDialogMessage(dlg, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(tray), 0, &result_);
  EXPECT_FALSE((host.menuChecks[{tray, ID_MENU_RESTORE_WINDOWS}]));
  // Items without a check mark are left as the menu resource has them.
  EXPECT_EQ(host.menuChecks.size(), 1u);
}

// The first toggle writes the Run value as the quoted path plus /startup. The second toggle tries
// to delete it, is refused with access denied, shows one warning box, and leaves the item checked
// because the value is still there.
TEST_F(VantryDlgTest, StartWithWindows_WritesAndRemovesTheRunValue_ChecksTheItem_AndTellsARefusal) {
  FakeRegistry registry;
  StartWithWindows start(registry, u"C:\\Vantry\\Vantry.exe");
  AddStartWithWindows(dlg, start);
  Start();
  HMENU tray = reinterpret_cast<HMENU>(0x129);

  Command(ID_MENU_START_WITH_WINDOWS);
  EXPECT_EQ(registry.Value(kRunKey, kRunValueName), u"\"C:\\Vantry\\Vantry.exe\" /startup");
  RouteDialogMessage(dlg, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(tray), 0, &result_);
  EXPECT_TRUE((host.menuChecks[{tray, ID_MENU_START_WITH_WINDOWS}]));
  EXPECT_THAT(view.messageBoxes(), IsEmpty());

  registry.deleteError = kRegistryAccessDenied;
  Command(ID_MENU_START_WITH_WINDOWS);
  ASSERT_EQ(view.messageBoxes().size(), 1u);
  EXPECT_EQ(view.messageBoxes()[0].caption, start_with_windows_texts::kCaption);
  EXPECT_EQ(view.messageBoxes()[0].type, static_cast<UINT>(MB_OK | MB_ICONWARNING | MB_SETFOREGROUND));
  EXPECT_FALSE(view.messageBoxes()[0].text.empty());
  RouteDialogMessage(dlg, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(tray), 0, &result_);
  EXPECT_TRUE((host.menuChecks[{tray, ID_MENU_START_WITH_WINDOWS}])) << "the value stays";
}

// When not minimized, WM_PAINT is the dialog manager's. When minimized, the dialog paints the
// program icon and returns 0, and WM_QUERYDRAGICON returns that same icon.
TEST_F(VantryDlgTest, MinimizedWindow_PaintsItsIcon_AndTheDragIconIsTheProgramIcon) {
  Start();
  EXPECT_FALSE(RouteDialogMessage(dlg, WM_PAINT, 0, 0, &result_)) << "a window shown as usual is the dialog manager's";
  EXPECT_THAT(host.paintedIcons, IsEmpty());
  host.minimized = true;
  EXPECT_EQ(Send(WM_PAINT), 0);
  EXPECT_EQ(host.paintedIcons, std::vector<HICON>{FakeShell::IconHandle(128)});
  EXPECT_EQ(Send(WM_QUERYDRAGICON), reinterpret_cast<LRESULT>(FakeShell::IconHandle(128)));
}

// ---- Session, power and windows that refuse ----

// "The application need not call DestroyWindow or PostQuitMessage when the
// session is ending" (learn.microsoft.com, "WM_ENDSESSION message"): Windows
// ends the process itself; where nothing does (Wine), the program ends on its
// own, so that no copy keeps the single-instance mutex after the session.
TEST_F(VantryDlgTest, EndSession_RemovesHookAndTrayIconOnce_EndsTheProgram_AndDestroyDoesNotRepeatThem) {
  // QUERYENDSESSION answers TRUE and does nothing else. A cancelled end does nothing. The first
  // real end removes the hook and the icon and ends the dialog; the second end repeats none of it.
  // OnDestroy then does only the remaining steps.
  UseMonitors({kPrimary});
  Start();
  EXPECT_EQ(Send(WM_QUERYENDSESSION), TRUE);
  EXPECT_THAT(log, IsEmpty());
  Send(WM_ENDSESSION, FALSE);  // the end was cancelled
  EXPECT_THAT(log, IsEmpty());
  EXPECT_THAT(view.endResults, IsEmpty());
  Send(WM_ENDSESSION, TRUE);
  Send(WM_ENDSESSION, TRUE);
  EXPECT_THAT(log, ElementsAre("KH_setChordHandler(null)", "KH_termHook", "Shell_NotifyIcon(NIM_DELETE)",
                               "EndDialog"));
  EXPECT_EQ(view.endResults, std::vector<int>{IDCANCEL});
  log.clear();
  logic().OnDestroy();
  EXPECT_THAT(log, ElementsAre("WTSUnRegisterSessionNotification", "sa_termCmdTextMap"));
}

// Unlock, console or remote connect, and the two resume events each log one KH_checkHook. Locking
// and suspending do not.
TEST_F(VantryDlgTest, UnlockAndResume_HaveTheHookCheckedAtOnce_OtherChangesDoNot) {
  UseMonitors({kPrimary});
  Start();
  struct Case {
    UINT message;
    WPARAM wParam;
    bool checks;
  };
  const Case cases[] = {{WM_WTSSESSION_CHANGE, WTS_SESSION_UNLOCK, true},
                        {WM_WTSSESSION_CHANGE, WTS_CONSOLE_CONNECT, true},
                        {WM_WTSSESSION_CHANGE, WTS_REMOTE_CONNECT, true},
                        {WM_WTSSESSION_CHANGE, 0x7 /* WTS_SESSION_LOCK */, false},
                        {WM_POWERBROADCAST, PBT_APMRESUMEAUTOMATIC, true},
                        {WM_POWERBROADCAST, PBT_APMRESUMESUSPEND, true},
                        {WM_POWERBROADCAST, 0x4 /* PBT_APMSUSPEND */, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.message) + " " + std::to_string(c.wParam));
    log.clear();
    Send(c.message, c.wParam);
    EXPECT_EQ(log, c.checks ? std::vector<std::string>{"KH_checkHook"} : std::vector<std::string>{});
  }
}

// Message CMD_ALLMOVESCREENNUM0 + 1 is monitor 1. The healthy window moves to (1124, 50), while no
// call at all reaches the hung window.
TEST_F(VantryDlgTest, AllWindowsMove_SkipsAHungWindow_AndMovesTheOthers) {
  UseMonitors({kPrimary, kRight});
  Start();
  const HWND healthy = desktop.AddWindow("healthy", kOnPrimary);
  const HWND hung = desktop.AddWindow("hung", kOnPrimary);
  desktop.Window(hung).hung = true;
  Send(CMD_ALLMOVESCREENNUM0 + 1);
  EXPECT_EQ(desktop.Window(healthy).normalRect, MakeRect(1124, 50, 1524, 350));
  EXPECT_EQ(desktop.Window(hung).normalRect, kOnPrimary);
  for (const WindowCall& call : desktop.Calls()) EXPECT_NE(call.hwnd, hung);
}

// Three commands against the same refusing window give one balloon. Its text begins with the
// window title between the bytes shown, followed by a line feed.
TEST_F(VantryDlgTest, RefusedMove_IsToldOncePerWindow_NamingIt) {
  UseMonitors({kPrimary, kRight});
  Start();
  const HWND elevated = AddForeground(kOnPrimary);
  desktop.Window(elevated).title = "Admin";
  desktop.Window(elevated).refusesChanges = true;

  Send(CMD_MOVENEXTSCREEN);
  Pump();
  Send(CMD_MOVEPREVSCREEN);
  Send(CMD_MAXIMIZE);
  Pump();
  auto balloons = shell.Balloons();
  ASSERT_EQ(balloons.size(), 1u);
  EXPECT_EQ(balloons[0].first, kWindowRefusedTitle);
  EXPECT_EQ(balloons[0].second, WindowRefusedText("Admin"));
  EXPECT_EQ(balloons[0].second.rfind("\x81\x75" "Admin" "\x81\x76\n", 0), 0u);
  // Timing the balloon out frees the tray for the next notice.
  Send(CHORD_MSG_TRAYNOTIFY, 1, NIN_BALLOONTIMEOUT);

  // Another window that refuses is told too; one that moves is not.
  const HWND other = AddForeground(kOnPrimary);
  desktop.Window(other).title = "Other";
  desktop.Window(other).refusesChanges = true;
  Send(CMD_MOVENEXTSCREEN);
  AddForeground(kOnPrimary);
  Send(CMD_MOVENEXTSCREEN);
  Pump();
  balloons = shell.Balloons();
  ASSERT_EQ(balloons.size(), 2u);
  EXPECT_EQ(balloons[1].second, WindowRefusedText("Other"));
}


// ---- The tray icon ----

// Notices told before the part that shows them is set (the main dialog is
// made before its tray icon) are shown once it is, in their order.
TEST(NoticesRelayTest, KeepsNoticesUntilItsTargetIsSet_ThenPassesThemOnInOrder) {
  // Notices told before a target exists are held. On SetTarget they are passed on in order, each
  // as Tell, even the one told with TellNow. After that, TellNow goes through as TellNow.
  struct Recorder final : INotices {
    std::vector<std::string> told;
    void Tell(Notice notice) override { told.push_back("Tell " + notice.text); }
    void TellNow(Notice notice) override { told.push_back("TellNow " + notice.text); }
  } target;
  NoticesRelay relay;
  relay.Tell({"t", "first"});
  relay.TellNow({"t", "second"});
  EXPECT_THAT(target.told, IsEmpty());

  relay.SetTarget(target);
  relay.TellNow({"t", "third"});
  EXPECT_THAT(target.told, ElementsAre("Tell first", "Tell second", "TellNow third"));
}


// Setting the foreground before TrackPopupMenu, then posting a null message, is the pattern
// Windows needs so that a tray menu closes when the user clicks elsewhere.
TEST_F(VantryDlgTest, TrayRightClick_ShowsMenu129AfterForeground_ThenPostsNull) {
  UseMonitors({kPrimary});
  Start();
  EXPECT_EQ(Send(CHORD_MSG_TRAYNOTIFY, 1, WM_RBUTTONUP), 0);
  EXPECT_THAT(log, ElementsAre("SetForegroundWindow", "TrackPopupMenu(129)", "PostMessage(0)"));
}

TEST_F(VantryDlgTest, TrayOtherMouseMessages_AreIgnored) {
  UseMonitors({kPrimary});
  Start();
  // Moves, left presses, double clicks and right presses do nothing. Only the button-up messages
  // act.
  for (LPARAM mouse : {0x200 /*move*/, 0x201 /*left down*/, 0x203 /*left double*/, 0x204 /*right down*/})
    Send(CHORD_MSG_TRAYNOTIFY, 1, mouse);
  EXPECT_THAT(log, IsEmpty());
}

// A left click first refreshes the count to 2 and then creates the screen settings dialog with
// those two monitors. After it closes, the next click creates a new one.
TEST_F(VantryDlgTest, TrayLeftClick_RefreshesForTheScreenSettings) {
  UseMonitors({kPrimary, kRight});
  Start();
  screenSettings.offered = true;
  Send(CHORD_MSG_TRAYNOTIFY, 1, WM_LBUTTONUP);
  EXPECT_THAT(log, ElementsAre("SetItemText(1015,2)", "CreateScreenSettingsDialog"));
  EXPECT_EQ(screenSettings.monitors.GetSize(), 2);
  // Closed again: the next click opens a new one.
  Send(CHORD_MSG_TRAYNOTIFY, 1, WM_LBUTTONUP);
  EXPECT_EQ(screenSettings.created, 2);
}

// While the settings dialog is open, a left click and menu 32775 each bring it to the front (two
// raises in all) instead of making a second dialog, and a right click shows no menu.
TEST_F(VantryDlgTest, WhileScreenSettingsOpen_LeftClickRaisesIt_AndRightClickShowsNoMenu) {
  UseMonitors({kPrimary});
  Start();
  screenSettings.offered = true;
  screenSettings.whileOpen = [&] {
    Send(CHORD_MSG_TRAYNOTIFY, 1, WM_LBUTTONUP);
    Command(32775);
    Send(CHORD_MSG_TRAYNOTIFY, 1, WM_RBUTTONUP);
  };
  Command(32775);
  EXPECT_EQ(screenSettings.created, 1);
  EXPECT_EQ(screenSettings.bringToFrontCount, 2);
  EXPECT_THAT(host.trackedMenus, IsEmpty());
  // Closed again: a right click shows the menu.
  Send(CHORD_MSG_TRAYNOTIFY, 1, WM_RBUTTONUP);
  EXPECT_EQ(host.trackedMenus, std::vector<int>{129});
}

// While the key settings are open, tray clicks and a second request through button 1013 are
// ignored. After they close, the button opens them again.
TEST_F(VantryDlgTest, WhileKeySettingsOpen_TrayClicksAndASecondRequestAreIgnored) {
  UseMonitors({kPrimary});
  Start();
  screenSettings.offered = true;
  library.whileCommandListShown = [&] {
    Send(CHORD_MSG_TRAYNOTIFY, 1, WM_RBUTTONUP);
    Send(CHORD_MSG_TRAYNOTIFY, 1, WM_LBUTTONUP);
    Command(1013);
  };
  Command(32773);
  EXPECT_EQ(library.commandListCounts.size(), 1u);
  EXPECT_THAT(host.trackedMenus, IsEmpty());
  EXPECT_EQ(screenSettings.created, 0);
  // Closed again: the key settings open once more.
  Command(1013);
  EXPECT_EQ(library.commandListCounts.size(), 2u);
}

// The hotkey is sent and pumped while the screen settings dialog is still open. The move happens
// all the same.
TEST_F(VantryDlgTest, CommandsStillRun_WhileScreenSettingsIsOpen) {
  UseMonitors({kPrimary, kRight});
  Start();
  HWND window = AddForeground(kOnPrimary);
  screenSettings.offered = true;
  screenSettings.whileOpen = [&] {
    Hotkey("CMD_MOVENEXTSCREEN");
    Pump();
  };
  Command(32775);
  EXPECT_EQ(desktop.Window(window).normalRect, MakeRect(1124, 50, 1524, 350));
}

}  // namespace
}  // namespace vantry
