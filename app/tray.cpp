#include "app/tray.h"

#include <algorithm>
#include <utility>

#include "app/app_ids.h"
#include "app/shell_commands.h"
#include "hooklib/chord_msg.h"

namespace vantry {

Tray::Tray(IShellServices& shell, IMainDialogHost& host, IDialogView& view)
    : shell_(shell), host_(host), view_(view), notices_(shell, view) {
  taskbarCreated_ = host_.RegisterMessage("TaskbarCreated");
}

void Tray::Add() {
  added_ = true;
  view_.KillTimer(kRetryTimerId);
  retryMs_ = kFirstRetryMs;
  Show();
}

void Tray::Show() {
  bool taken = false;
  AddTrayIcon(shell_, &m_nid, view_.Window(), IDR_MAINFRAME, kTip, CHORD_MSG_TRAYNOTIFY, &taken);
  // A task bar made anew after a change of the display's scale may still
  // hold the icon and refuse it a second time; and a shell that answered
  // too late may have added it all the same.
  if (!taken) taken = shell_.NotifyIcon(NIM_MODIFY, &m_nid);
  if (taken) {
    notices_.OnIconAdded(m_nid);
    return;
  }
  view_.SetTimer(kRetryTimerId, retryMs_);
  retryMs_ = std::min(retryMs_ * 2, kLongestRetryMs);
}

void Tray::Remove() {
  if (!added_) return;
  added_ = false;
  view_.KillTimer(kRetryTimerId);
  RemoveTrayIcon(shell_, &m_nid);
}

void Tray::OnTaskbarCreated() { Add(); }

TrayClick Tray::OnNotify(LPARAM lParam) {
  notices_.OnTrayMessage(m_nid, lParam);
  if (lParam == WM_LBUTTONUP) return TrayClick::kLeft;
  if (lParam == WM_RBUTTONUP) return TrayClick::kRight;
  return TrayClick::kNone;
}

void Tray::ShowMenu() {
  host_.SetForegroundWindow();
  host_.TrackPopupMenu(IDR_TRAYMENU);
  // Lets the menu close when the user clicks elsewhere.
  view_.Post(WM_NULL, 0, 0);
}

void Tray::OnTimer(UINT_PTR id) {
  if (id != kRetryTimerId) {
    notices_.OnTimer(m_nid, id);
    return;
  }
  view_.KillTimer(kRetryTimerId);
  if (added_) Show();
}

void Tray::Tell(Notice notice) { notices_.Tell(m_nid, std::move(notice)); }

void Tray::TellNow(Notice notice) { notices_.TellNow(m_nid, std::move(notice)); }

}  // namespace vantry
