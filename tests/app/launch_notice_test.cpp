#include "app/launch_notice.h"

#include <gtest/gtest.h>

#include <string>

#include "app/tray_notices.h"
#include "tests/fakes/fake_dialog_view.h"
#include "tests/fakes/fake_shell.h"
#include "tests/support/test_files.h"

namespace vantry {
namespace {

using vantry::test::Utf8ToCp932;

LaunchOutcome ShellFailed(DWORD error) {
  LaunchOutcome outcome;
  outcome.result = LaunchOutcome::Result::kShellFailed;
  outcome.error = error;
  return outcome;
}

LaunchOutcome Refused(LaunchOutcome::Result result) {
  LaunchOutcome outcome;
  outcome.result = result;
  return outcome;
}

// The Shift_JIS bytes spell what a Japanese reader is meant to see.
TEST(LaunchNotice, TextsAreTheShiftJisOfTheirSpelling) {
  EXPECT_EQ(std::string(kLaunchFailedTitle), Utf8ToCp932("プログラムを起動できません"));
  EXPECT_EQ(std::string(kFixTheKeymapCommand), Utf8ToCp932("keymap.dat のコマンドを直して Vantry を起動し直してください。"));
  EXPECT_EQ(std::string(kOpenTheDisplaySettingsYourself), Utf8ToCp932("コントロール パネルから画面の設定を開いてください。"));
  EXPECT_EQ(std::string(kFixTheChordInKeySettings),
            Utf8ToCp932("トレイのメニューの「キーボード設定」でこのキーのコマンドを直してください。"));
  EXPECT_EQ(std::string(kFixTheCommandLine), Utf8ToCp932("Vantry.exe /command に渡したコマンドを直してください。"));

  const struct {
    LaunchOutcome outcome;
    const char* reason;
  } reasons[] = {
      {Refused(LaunchOutcome::Result::kFileTooLong), "ファイル名が長すぎます (259 バイトまで)"},
      {Refused(LaunchOutcome::Result::kCommandLineTooLong), "引数が長すぎます (コマンド全体で 32767 文字まで)"},
      {ShellFailed(2), "ファイルが見つかりません"},
      {ShellFailed(3), "フォルダが見つかりません"},
      {ShellFailed(5), "アクセスが拒否されました"},
      {ShellFailed(193), "実行できる形式ではありません"},
      {ShellFailed(1155), "開くプログラムが関連付けられていません"},
      {ShellFailed(1223), "起動に失敗しました (エラー 1223)"},
  };
  for (const auto& r : reasons) EXPECT_EQ(LaunchFailureReason(r.outcome), Utf8ToCp932(r.reason)) << r.reason;
}

TEST(LaunchNotice, NamesTheFileTheReasonAndWhatToDo) {
  const Notice notice = LaunchFailureNotice("C:\\tools\\memo.exe", ShellFailed(2), kFixTheKeymapCommand);
  EXPECT_EQ(notice.title, kLaunchFailedTitle);
  EXPECT_EQ(notice.text, Utf8ToCp932("「C:\\tools\\memo.exe」\nファイルが見つかりません。\nkeymap.dat のコマンドを直して "
                                     "Vantry を起動し直してください。"));
}

TEST(LaunchNotice, ShortensALongFile_WithoutSplittingACharacter_SoTheReasonStillFits) {
  // 200 bytes of "ア" (0x83 0x41): cut after a whole character, never between its bytes.
  std::string file;
  for (int i = 0; i < 100; ++i) file += "\x83\x41";
  const Notice notice = LaunchFailureNotice(file.c_str(), Refused(LaunchOutcome::Result::kFileTooLong),
                                            kFixTheKeymapCommand);
  const std::string shown = notice.text.substr(2, notice.text.find("...") - 2);
  EXPECT_EQ(shown.size() % 2, 0u);
  EXPECT_LE(shown.size(), 93u);
  EXPECT_LT(notice.text.size(), sizeof(NOTIFYICONDATAA::szInfo));
  EXPECT_NE(notice.text.find(kFixTheKeymapCommand), std::string::npos);
}

// ---- The balloons on the tray icon ----

class TrayNoticesTest : public ::testing::Test {
 protected:
  TrayNoticesTest() {
    icon.hWnd = reinterpret_cast<HWND>(0x1234);
    icon.uID = 1;
    window.onTimer = [this](UINT_PTR id) { notices.OnTimer(icon, id); };
  }
  FakeShell shell;
  FakeDialogView window;  // the tray icon's window, which keeps the time limit
  TrayNotices notices{shell, window};
  NOTIFYICONDATAA icon{};
};

TEST_F(TrayNoticesTest, ShowsABalloonOnTheIcon_CutToTheFieldsAtACharacterBoundary) {
  std::string title = "TT";
  for (int i = 0; i < 40; ++i) title += "\x83\x41";  // 81 bytes
  const std::string text(300, 'x');
  notices.Tell(icon, Notice{title, text});

  ASSERT_EQ(shell.trayCalls.size(), 1u);
  const NOTIFYICONDATAA& data = shell.trayCalls[0].data;
  EXPECT_EQ(shell.trayCalls[0].message, NIM_MODIFY);
  EXPECT_EQ(data.hWnd, icon.hWnd);
  EXPECT_EQ(data.uID, 1u);
  EXPECT_EQ(data.uFlags, NIF_INFO);
  EXPECT_EQ(data.dwInfoFlags, NIIF_WARNING);
  EXPECT_EQ(data.cbSize, kNotifyIconDataSize);
  EXPECT_EQ(std::string(data.szInfoTitle), title.substr(0, 62));  // "TT" and 30 whole characters, not 30 and a half
  EXPECT_EQ(std::string(data.szInfo), text.substr(0, 255));
}

TEST_F(TrayNoticesTest, ShowsOneBalloonAtATime_TheNextWhenTheShellSaysTheFirstHasGone) {
  notices.Tell(icon, Notice{"1", "first"});
  notices.Tell(icon, Notice{"2", "second"});
  notices.Tell(icon, Notice{"3", "third"});
  EXPECT_EQ(shell.Balloons().size(), 1u);

  notices.OnTrayMessage(icon, WM_RBUTTONUP);  // not about the balloon
  EXPECT_EQ(shell.Balloons().size(), 1u);
  notices.OnTrayMessage(icon, NIN_BALLOONTIMEOUT);
  notices.OnTrayMessage(icon, NIN_BALLOONUSERCLICK);
  notices.OnTrayMessage(icon, NIN_BALLOONHIDE);  // nothing left to show
  const auto balloons = shell.Balloons();
  ASSERT_EQ(balloons.size(), 3u);
  EXPECT_EQ(balloons[0].second, "first");
  EXPECT_EQ(balloons[1].second, "second");
  EXPECT_EQ(balloons[2].second, "third");
}

TEST_F(TrayNoticesTest, ShowsWhatTheUserJustCaused_AtOnce) {
  notices.Tell(icon, Notice{"1", "start-up"});
  notices.Tell(icon, Notice{"2", "waiting"});
  notices.TellNow(icon, Notice{"L", "launch"});
  notices.OnTrayMessage(icon, NIN_BALLOONTIMEOUT);
  const auto balloons = shell.Balloons();
  ASSERT_EQ(balloons.size(), 3u);
  EXPECT_EQ(balloons[1].second, "launch");
  EXPECT_EQ(balloons[2].second, "waiting");
}

TEST_F(TrayNoticesTest, KeepsANoticeTheShellRefused_UntilTheIconIsAddedAgain) {
  shell.notifySucceeds = false;
  notices.Tell(icon, Notice{"1", "first"});
  EXPECT_FALSE(notices.Showing());
  EXPECT_EQ(notices.Waiting(), 1u);

  shell.notifySucceeds = true;
  notices.OnIconAdded(icon);
  EXPECT_TRUE(notices.Showing());
  EXPECT_EQ(notices.Waiting(), 0u);
  EXPECT_EQ(shell.Balloons().size(), 2u);  // the refused one, then the shown one
}

// The shell does not always say that a balloon went: Windows sends nothing
// when balloons are turned off or the user is away, Wine never does. A
// notice waiting behind a shown one is shown once the shown one's time is
// up, and no notice is lost or shown twice.
TEST_F(TrayNoticesTest, ShowsTheNextOnceTheTimeLimitPasses_WhenTheShellSaysNothing) {
  notices.Tell(icon, Notice{"1", "utf-8"});
  notices.Tell(icon, Notice{"2", "stopped at line 3"});
  notices.Tell(icon, Notice{"3", "third"});
  ASSERT_EQ(window.timers().count(kBalloonTimerId), 1u);
  EXPECT_GE(window.timers().at(kBalloonTimerId), 10000u) << "a balloon is given time to be read";

  EXPECT_TRUE(window.FireTimer(kBalloonTimerId));
  EXPECT_EQ(shell.Balloons().size(), 2u);
  // Where the shell does say so, that still lets the next one show.
  notices.OnTrayMessage(icon, NIN_BALLOONTIMEOUT);
  const auto balloons = shell.Balloons();
  ASSERT_EQ(balloons.size(), 3u);
  EXPECT_EQ(balloons[1].second, "stopped at line 3");
  EXPECT_EQ(balloons[2].second, "third");
  EXPECT_EQ(notices.Waiting(), 0u);
  // Nothing left to show: the last balloon's time up lets the timer go.
  EXPECT_TRUE(window.FireTimer(kBalloonTimerId));
  EXPECT_EQ(window.timers().count(kBalloonTimerId), 0u);
  EXPECT_EQ(shell.Balloons().size(), 3u);

  // A notice told later shows at once, and starts its own time limit.
  notices.Tell(icon, Notice{"4", "later"});
  EXPECT_EQ(shell.Balloons().size(), 4u);
  EXPECT_EQ(window.timers().count(kBalloonTimerId), 1u);
}

}  // namespace
}  // namespace vantry
