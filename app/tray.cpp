#include "app/tray.h"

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
  AddTrayIcon(shell_, &m_nid, view_.Window(), IDR_MAINFRAME, kTip, CHORD_MSG_TRAYNOTIFY);
  added_ = true;
}

void Tray::Remove() {
  if (!added_) return;
  added_ = false;
  RemoveTrayIcon(shell_, &m_nid);
}

void Tray::OnTaskbarCreated() {
  Add();
  notices_.OnIconAdded(m_nid);
}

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

void Tray::OnTimer(UINT_PTR id) { notices_.OnTimer(m_nid, id); }

void Tray::Tell(Notice notice) { notices_.Tell(m_nid, std::move(notice)); }

void Tray::TellNow(Notice notice) { notices_.TellNow(m_nid, std::move(notice)); }

}  // namespace vantry
