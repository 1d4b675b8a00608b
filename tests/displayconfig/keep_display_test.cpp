// The question after a display change: its countdown on a fake clock and the
// fake view's timers, every way of answering it, and where it is placed.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "displayconfig/keep_display.h"
#include "displayconfig/revert_texts.h"
#include "displayconfig/screen_settings_ids.h"
#include "tests/fakes/fake_dialog_view.h"
#include "tests/support/test_files.h"

namespace {

using vantry::KeepDisplayDialog;
using vantry::CenteredIn;
using vantry::FakeDialogView;
using vantry::KeepDisplayAnswer;
using vantry::RevertCountdown;
using vantry::test::Cp932ToUtf8;

TEST(RevertCountdownTest, SecondsLeft_AreRoundedUpAndReachZeroAtTheEnd) {
  const struct {
    DWORD elapsed;
    int left;
  } cases[] = {{0, 15}, {1, 15}, {999, 15}, {1000, 14}, {1001, 14}, {14000, 1}, {14999, 1}, {15000, 0}, {60000, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(RevertCountdown(5000, 15).SecondsLeft(5000 + c.elapsed), c.left) << c.elapsed << " ms";
  }
}

TEST(RevertCountdownTest, SecondsLeft_RunOnAcrossTheTickCountsWrap) {
  const RevertCountdown countdown(0xFFFFFC18u, 15);  // 1000 ms before the wrap
  EXPECT_EQ(countdown.SecondsLeft(0xFFFFFC18u), 15);
  EXPECT_EQ(countdown.SecondsLeft(500), 14);     // 1500 ms after the start
  EXPECT_EQ(countdown.SecondsLeft(14000), 0);    // 15000 ms after the start
}

class KeepDisplayTest : public ::testing::Test {
 protected:
  KeepDisplayTest() : dlg_(view_, [this] { return now_; }) { view_.Attach(dlg_); }

  void Open() { EXPECT_EQ(view_.InitDialog(), FALSE); }
  // Time passes; each running timer fires once at the end, as WM_TIMER would.
  void Wait(DWORD ms) {
    now_ += ms;
    const auto timers = view_.timers();  // a tick may stop the timer
    for (const auto& timer : timers) view_.FireTimer(timer.first);
  }
  // A WM_TIMER that was already queued, delivered whether or not the timer
  // still runs.
  void QueuedTick() { view_.onTimer(KeepDisplayDialog::kTimerId); }
  std::string Countdown() { return Cp932ToUtf8(view_.Control(IDC_REVERT_COUNTDOWN).GetText()); }

  DWORD now_ = 100000;
  FakeDialogView view_;
  KeepDisplayDialog dlg_;
};

TEST_F(KeepDisplayTest, Open_RunsOneTimerAndShowsFifteenSeconds) {
  Open();
  ASSERT_EQ(view_.timers().size(), 1u);
  EXPECT_EQ(view_.timers().begin()->first, KeepDisplayDialog::kTimerId);
  EXPECT_LE(view_.timers().begin()->second, 1000u);
  EXPECT_EQ(Countdown(), "15 秒後に元の表示設定に戻ります。");
  EXPECT_FALSE(view_.ended());
  // Enter acts on the focused button.
  EXPECT_EQ(view_.focusedControl(), IDC_REVERT_DISPLAY);
}

TEST_F(KeepDisplayTest, Countdown_ShowsEachSecondAndRevertsAtZero) {
  Open();
  Wait(1000);
  EXPECT_EQ(Countdown(), "14 秒後に元の表示設定に戻ります。");
  Wait(13500);
  EXPECT_EQ(Countdown(), "1 秒後に元の表示設定に戻ります。");
  EXPECT_FALSE(view_.ended());
  EXPECT_EQ(view_.timers().size(), 1u);
  Wait(500);
  EXPECT_TRUE(view_.ended());
  EXPECT_EQ(view_.endResult(), IDC_REVERT_DISPLAY);
  EXPECT_EQ(dlg_.answer(), KeepDisplayAnswer::kRevert);
  EXPECT_TRUE(view_.timers().empty());
}

TEST_F(KeepDisplayTest, ALateTimer_RevertsAtOnceWhenTheTimeIsUp) {
  Open();
  Wait(40000);  // one WM_TIMER after a long stall
  EXPECT_TRUE(view_.ended());
  EXPECT_EQ(dlg_.answer(), KeepDisplayAnswer::kRevert);
  EXPECT_TRUE(view_.timers().empty());
}

TEST_F(KeepDisplayTest, Keep_EndsWithKeepAndStopsTheTimer) {
  Open();
  Wait(3000);
  view_.Control(IDC_KEEP_DISPLAY).UserClick();
  EXPECT_TRUE(view_.ended());
  EXPECT_EQ(view_.endResult(), IDC_KEEP_DISPLAY);
  EXPECT_EQ(dlg_.answer(), KeepDisplayAnswer::kKeep);
  EXPECT_TRUE(view_.timers().empty());
  // A timer message already queued when the box closed changes nothing.
  QueuedTick();
  now_ += 20000;
  QueuedTick();
  EXPECT_EQ(dlg_.answer(), KeepDisplayAnswer::kKeep);
  EXPECT_EQ(view_.endResult(), IDC_KEEP_DISPLAY);
}

TEST_F(KeepDisplayTest, RevertButton_EnterEscAndTheCloseBox_AllRevertAndLeaveNoTimer) {
  // Enter is IDOK; Esc and the close box are IDCANCEL.
  for (const int id : {IDC_REVERT_DISPLAY, IDOK, IDCANCEL}) {
    FakeDialogView view;
    DWORD now = 0;
    KeepDisplayDialog dlg(view, [&now] { return now; });
    view.Attach(dlg);
    view.InitDialog();
    now = 2000;
    ASSERT_TRUE(view.Control(id).UserClick()) << id;
    EXPECT_TRUE(view.ended()) << id;
    EXPECT_EQ(view.endResult(), IDC_REVERT_DISPLAY) << id;
    EXPECT_EQ(dlg.answer(), KeepDisplayAnswer::kRevert) << id;
    EXPECT_TRUE(view.timers().empty()) << id;
    // The first answer stands.
    view.Control(IDC_KEEP_DISPLAY).UserClick();
    EXPECT_EQ(dlg.answer(), KeepDisplayAnswer::kRevert) << id;
  }
}

TEST_F(KeepDisplayTest, DestroyedWithoutAnAnswer_LeavesNoTimer_AndCountsAsRevert) {
  Open();
  view_.Destroy();
  EXPECT_TRUE(view_.timers().empty());
  EXPECT_EQ(dlg_.answer(), KeepDisplayAnswer::kRevert);
}

TEST(KeepDisplayResultTest, OnlyTheKeepButtonsResultMeansKeep) {
  EXPECT_EQ(KeepDisplayDialog::AnswerOf(KeepDisplayDialog::ResultOf(KeepDisplayAnswer::kKeep)),
            KeepDisplayAnswer::kKeep);
  for (const INT_PTR result : {INT_PTR{-1}, INT_PTR{0}, INT_PTR{IDOK}, INT_PTR{IDCANCEL}, INT_PTR{IDC_REVERT_DISPLAY}}) {
    EXPECT_EQ(KeepDisplayDialog::AnswerOf(result), KeepDisplayAnswer::kRevert) << result;
  }
}

TEST(CenteredInTest, PlacesTheBoxInTheMiddleOfTheArea_KeepingItsCornerInside) {
  const struct {
    RECT area;
    int width, height;
    LONG x, y;
  } cases[] = {
      {{0, 0, 1024, 768}, 300, 100, 362, 334},
      {{-1280, 0, 0, 1024}, 300, 100, -790, 462},  // a primary left of the origin's monitor
      {{0, 0, 200, 100}, 300, 150, 0, 0},           // larger than the area
  };
  for (const auto& c : cases) {
    const POINT at = CenteredIn(c.area, c.width, c.height);
    EXPECT_EQ(at.x, c.x);
    EXPECT_EQ(at.y, c.y);
  }
}

TEST(RevertTextsTest, TheShiftJisTextsSpellWhatTheyMean) {
  namespace t = vantry::revert_texts;
  const std::pair<const char*, const char*> texts[] = {
      {t::kCountdownText, "{0} 秒後に元の表示設定に戻ります。"},
      {t::kPendingRevertApplied,
       "前回の Vantry は、表示設定を変更したあと「維持する」か「元に戻す」かの答えを待つ間に終了しました。\n\n変更する前の表示設定に戻しました。"},
      {t::kPendingRevertRefused,
       "前回の Vantry は、表示設定を変更したあと答えを待つ間に終了しました。変更する前の表示設定に戻そうとしましたが、次のモニタは元どおりになりませんでした。\n\n{0}\n「画面のプロパティ」で表示を確かめてください。"},
      {t::kPendingRevertUnreadable,
       "前回の Vantry は、表示設定を変更したあと答えを待つ間に終了しましたが、変更する前の表示設定を記録した {0} を読み取れなかったため、元に戻せませんでした。\n\n「画面のプロパティ」で表示を確かめてください。"},
  };
  for (const auto& [bytes, utf8] : texts) EXPECT_EQ(Cp932ToUtf8(bytes), utf8);
}

}  // namespace
