#include "displayconfig/keep_display.h"

#include <algorithm>
#include <string>
#include <utility>

#include "displayconfig/revert_texts.h"
#include "displayconfig/screen_settings_ids.h"
#include "platform/placeholders.h"

namespace vantry {

int RevertCountdown::SecondsLeft(DWORD nowMs) const {
  // Unsigned difference: right across the tick count's wrap after 49.7 days.
  const DWORD elapsed = nowMs - startMs_;
  const DWORD total = static_cast<DWORD>(seconds_) * 1000u;
  if (elapsed >= total) return 0;
  return static_cast<int>((total - elapsed + 999u) / 1000u);
}

KeepDisplayDialog::KeepDisplayDialog(IDialogView& view, std::function<DWORD()> clock, int seconds)
    : view_(view), clock_(std::move(clock)), seconds_(seconds) {}

BOOL KeepDisplayDialog::OnInitDialog() {
  open_ = true;
  countdown_ = RevertCountdown(clock_(), seconds_);
  timerRunning_ = view_.SetTimer(kTimerId, kTickMs);
  ShowSecondsLeft();
  // Without a timer nothing would ever count down: the safe answer at once.
  if (!timerRunning_) Finish(KeepDisplayAnswer::kRevert);
  // Enter and Space act on the focused button: never on 維持する unasked.
  view_.Control(IDC_REVERT_DISPLAY).SetFocus();
  return FALSE;
}

void KeepDisplayDialog::OnTimer(UINT_PTR id) {
  if (id != kTimerId || !timerRunning_ || finished_) return;
  ShowSecondsLeft();
  if (shownSeconds_ == 0) Finish(KeepDisplayAnswer::kRevert);
}

void KeepDisplayDialog::OnCommand(int id, int notifyCode) {
  if (!open_ || finished_ || notifyCode != kBnClicked) return;
  switch (id) {
    case IDC_KEEP_DISPLAY: Finish(KeepDisplayAnswer::kKeep); break;
    case IDC_REVERT_DISPLAY:
    case IDOK:
    case IDCANCEL: Finish(KeepDisplayAnswer::kRevert); break;
    default: break;
  }
}

void KeepDisplayDialog::OnDestroy() { StopTimer(); }

int KeepDisplayDialog::ResultOf(KeepDisplayAnswer answer) {
  return answer == KeepDisplayAnswer::kKeep ? IDC_KEEP_DISPLAY : IDC_REVERT_DISPLAY;
}

KeepDisplayAnswer KeepDisplayDialog::AnswerOf(INT_PTR result) {
  // Anything else (the box could not even be shown) is no consent.
  return result == IDC_KEEP_DISPLAY ? KeepDisplayAnswer::kKeep : KeepDisplayAnswer::kRevert;
}

void KeepDisplayDialog::ShowSecondsLeft() {
  const int left = countdown_.SecondsLeft(clock_());
  if (left == shownSeconds_) return;
  shownSeconds_ = left;
  view_.Control(IDC_REVERT_COUNTDOWN)
      .SetText(FillPlaceholders(revert_texts::kCountdownText, {std::to_string(left)}));
}

void KeepDisplayDialog::Finish(KeepDisplayAnswer answer) {
  if (finished_) return;
  finished_ = true;
  answer_ = answer;
  StopTimer();
  view_.End(ResultOf(answer));
}

void KeepDisplayDialog::StopTimer() {
  if (!timerRunning_) return;
  view_.KillTimer(kTimerId);
  timerRunning_ = false;
}

POINT CenteredIn(const RECT& area, int width, int height) {
  const LONG areaWidth = area.right - area.left;
  const LONG areaHeight = area.bottom - area.top;
  POINT at{area.left + (areaWidth - width) / 2, area.top + (areaHeight - height) / 2};
  // A box larger than the area shows its caption and top-left corner.
  at.x = std::max(at.x, area.left);
  at.y = std::max(at.y, area.top);
  return at;
}

}  // namespace vantry
