#include "app/tray_notices.h"

#include <cstring>

#include "platform/cp932.h"

namespace vantry {

namespace {

// The balloon stays until the user closes it or this long has passed; after
// that long the next notice shows even when the shell said nothing.
constexpr UINT kBalloonTimeoutMs = 30000;

template <std::size_t N>
void CopyCut(char (&field)[N], const std::string& text) {
  const std::size_t length = cp932::FitLength(text.data(), text.size(), N - 1);
  std::memcpy(field, text.data(), length);
  field[length] = '\0';
}

}  // namespace

bool ShowBalloon(IShellServices& shell, const NOTIFYICONDATAA& icon, const Notice& notice) {
  NOTIFYICONDATAA data;
  std::memset(&data, 0, sizeof data);
  data.cbSize = kNotifyIconDataSize;
  data.hWnd = icon.hWnd;
  data.uID = icon.uID;
  data.uFlags = NIF_INFO;
  CopyCut(data.szInfoTitle, notice.title);
  CopyCut(data.szInfo, notice.text);
  data.uTimeout = kBalloonTimeoutMs;
  data.dwInfoFlags = NIIF_WARNING;
  return shell.NotifyIcon(NIM_MODIFY, &data);
}

void TrayNotices::Tell(const NOTIFYICONDATAA& icon, Notice notice) {
  waiting_.push_back(std::move(notice));
  if (!showing_) ShowNext(icon);
}

void TrayNotices::TellNow(const NOTIFYICONDATAA& icon, Notice notice) {
  waiting_.push_front(std::move(notice));
  ShowNext(icon);
}

void TrayNotices::OnTrayMessage(const NOTIFYICONDATAA& icon, LPARAM lParam) {
  if (lParam != NIN_BALLOONTIMEOUT && lParam != NIN_BALLOONHIDE && lParam != NIN_BALLOONUSERCLICK) return;
  window_.KillTimer(kBalloonTimerId);
  showing_ = false;
  ShowNext(icon);
}

void TrayNotices::OnIconAdded(const NOTIFYICONDATAA& icon) {
  if (!showing_) ShowNext(icon);
}

void TrayNotices::OnTimer(const NOTIFYICONDATAA& icon, UINT_PTR id) {
  if (id != kBalloonTimerId) return;
  // Windows says nothing when balloons are turned off or the user is away,
  // Wine never does: the balloon's time is up all the same.
  window_.KillTimer(kBalloonTimerId);
  if (!showing_) return;
  showing_ = false;
  ShowNext(icon);
}

void TrayNotices::ShowNext(const NOTIFYICONDATAA& icon) {
  if (waiting_.empty()) return;
  // A notice the shell did not take stays first, for when the icon is back.
  showing_ = ShowBalloon(shell_, icon, waiting_.front());
  if (!showing_) return;
  waiting_.pop_front();
  window_.SetTimer(kBalloonTimerId, kBalloonTimeoutMs);
}

}  // namespace vantry
