// "この表示設定を維持しますか？": after a display change took effect, the user
// keeps it with 維持する; 元に戻す, Esc, closing the box or the countdown
// running out puts the previous layout back. A change that left the user
// with a black or unreachable monitor so undoes itself without any input.
#pragma once

#include <functional>

#include "platform/dialog_controls.h"
#include "platform/dialog_logic.h"
#include "platform/win_types.h"

namespace vantry {

enum class KeepDisplayAnswer { kKeep, kRevert };

// How many whole seconds are left of a countdown, read from a clock rather
// than counted in timer ticks: a late or lost WM_TIMER never stretches it.
class RevertCountdown {
 public:
  static constexpr int kSeconds = 15;

  RevertCountdown(DWORD startMs, int seconds) : startMs_(startMs), seconds_(seconds) {}
  // Rounded up: 15 right at the start, 1 during the last second, then 0.
  int SecondsLeft(DWORD nowMs) const;

 private:
  DWORD startMs_;
  int seconds_;
};

// The question box's logic over its dialog view. One timer runs while the box
// is open; every way of closing it stops the timer first.
class KeepDisplayDialog final : public IDialogLogic {
 public:
  static constexpr UINT_PTR kTimerId = 1;
  // Often enough that the shown second changes on time.
  static constexpr UINT kTickMs = 200;

  // `clock` gives milliseconds (GetTickCount in the program).
  KeepDisplayDialog(IDialogView& view, std::function<DWORD()> clock,
                    int seconds = RevertCountdown::kSeconds);

  KeepDisplayAnswer answer() const { return answer_; }
  bool timerRunning() const { return timerRunning_; }
  int shownSeconds() const { return shownSeconds_; }

  // The modal result that carries each answer.
  static int ResultOf(KeepDisplayAnswer answer);
  static KeepDisplayAnswer AnswerOf(INT_PTR result);

 private:
  // FALSE: the focus is set here, on 元に戻す.
  BOOL OnInitDialog() override;
  void OnTimer(UINT_PTR id) override;
  // 維持する keeps; 元に戻す, Enter (IDOK) and Esc or the close box (IDCANCEL) revert.
  void OnCommand(int id, int notifyCode) override;
  // A box destroyed any other way leaves no timer behind.
  void OnDestroy() override;

  void ShowSecondsLeft();
  void Finish(KeepDisplayAnswer answer);
  void StopTimer();

  IDialogView& view_;
  std::function<DWORD()> clock_;
  int seconds_;
  RevertCountdown countdown_{0, 0};
  // Set once the box is open: until then there is nothing to answer.
  bool open_ = false;
  bool timerRunning_ = false;
  bool finished_ = false;
  int shownSeconds_ = -1;
  // Until the user has chosen, the safe answer.
  KeepDisplayAnswer answer_ = KeepDisplayAnswer::kRevert;
};

// Asks the question modally and returns the answer; the screen settings
// dialog asks through this, so that its tests can answer.
class IKeepDisplayQuestion {
 public:
  virtual ~IKeepDisplayQuestion() = default;
  virtual KeepDisplayAnswer AskKeepDisplay() = 0;
};

// Where a box of `width` x `height` goes to stand in the middle of `area`
// (the primary monitor's work area): its top-left corner, kept inside the area
// when the box is larger.
POINT CenteredIn(const RECT& area, int width, int height);

}  // namespace vantry
