#include "app/vantry_dlg.h"

#include <climits>
#include <cstdio>
#include <cstring>
#include <utility>

#include "app/app_ids.h"
#include "app/command_text_copy.h"
#include "app/launch_notice.h"
#include "app/shell_commands.h"
#include "app/split_first_token.h"
#include "app/window_refusal_notice.h"
#include "hooklib/chord_msg.h"
#include "monitors/monitor_enum.h"
#include "monitors/placement.h"
#include "monitors/refusal_watch.h"
#include "monitors/window_mover.h"

namespace {

// Any non-zero lParam of WM_CHORD_COMMAND hands the text to the program; this
// is the value the program itself uses.
constexpr LPARAM kProgramOwnsText = 1;

}  // namespace

CVantryDlg::CVantryDlg(vantry::IDialogView& view, vantry::IMainDialogHost& host, vantry::IAboutBox& aboutBox,
                       vantry::IScreenSettingsDialogFactory& screenSettings, vantry::IWindowServices& windows,
                       vantry::IMonitorServices& monitors, vantry::IShellServices& shell,
                       vantry::IKeyholdLibrary& library, vantry::IWindowJobs& windowJobs)
    : view_(view),
      host_(host),
      aboutBox_(aboutBox),
      screenSettings_(screenSettings),
      windows_(windows),
      monitors_(monitors),
      shell_(shell),
      library_(library),
      windowJobs_(windowJobs) {
  m_hIcon = shell_.LoadIcon(IDR_MAINFRAME);
  m_nTaskbarCreated = host_.RegisterWindowMessage("TaskbarCreated");
}

BOOL CVantryDlg::OnInitDialog() {
  // The tables exist before the hook can look anything up in them.
  library_.InitCmdTextMap();

  const std::string about = host_.LoadString(IDS_ABOUTBOX);
  if (!about.empty()) host_.AppendSystemMenuItem(IDM_ABOUTBOX, about);

  host_.SetIcon(m_hIcon, true);
  host_.SetIcon(m_hIcon, false);

  RefreshMonitors();
  library_.InitHook(view_.Window());
  AddTrayIcon(shell_, &m_nid, view_.Window(), IDR_MAINFRAME, kTrayTip, CHORD_MSG_TRAYNOTIFY);
  // What loading keymap.dat and command.tbl found wrong, now that there is an
  // icon to tell it on.
  vantry::Notice notice;
  while (library_.TakeLoadNotice(&notice.title, &notice.text)) notices_.Tell(m_nid, notice);
  // Unlocking the session is when a hook dropped meanwhile is missed first.
  host_.RegisterSessionNotification();
  return TRUE;
}

void CVantryDlg::OnDestroy() {
  host_.UnregisterSessionNotification();
  // The hook must be gone before the tables it looks chords up in.
  if (!sessionEnded_) library_.TermHook();
  library_.TermCmdTextMap();
  if (!sessionEnded_) RemoveTrayIcon(shell_, &m_nid);
}

void CVantryDlg::OnEndSession(bool ending) {
  if (!ending || sessionEnded_) return;
  sessionEnded_ = true;
  library_.TermHook();
  RemoveTrayIcon(shell_, &m_nid);
}

void CVantryDlg::CheckHookAfterResume() { library_.CheckHook(); }

void CVantryDlg::OnCommand(int id) {
  switch (id) {
    case IDC_KEY_SETTINGS:
    case ID_MENU_KEY_SETTINGS:
      OnKeySettings();
      break;
    case IDC_EXIT:
    case ID_MENU_EXIT:
      OnExit();
      break;
    case ID_MENU_SCREEN_SETTINGS:
      OnScreenSettings();
      break;
    case ID_MENU_DISPLAY_PROPERTIES:
      OnDisplayProperties();
      break;
    case ID_MENU_ABOUT:  // the tray's About item: the same box as the system menu's
      aboutBox_.DoModal();
      break;
    default:
      // Enter, Esc and the close box (IDOK, IDCANCEL) must not end the program.
      break;
  }
}

bool CVantryDlg::OnSysCommand(WPARAM command) {
  if ((command & 0xFFF0) != IDM_ABOUTBOX) return false;
  aboutBox_.DoModal();
  return true;
}

bool CVantryDlg::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  *result = 0;
  if (message == m_nTaskbarCreated && m_nTaskbarCreated != 0) {
    *result = OnTaskbarCreated(wParam, lParam);
    return true;
  }
  switch (message) {
    case WM_DISPLAYCHANGE:
      RefreshMonitors();
      return true;
    case WM_QUERYENDSESSION:
      // Vantry never holds up the end of a session.
      *result = TRUE;
      return true;
    case WM_ENDSESSION:
      OnEndSession(wParam != 0);
      return true;
    case WM_WTSSESSION_CHANGE:
      if (wParam == WTS_SESSION_UNLOCK || wParam == WTS_CONSOLE_CONNECT || wParam == WTS_REMOTE_CONNECT) {
        CheckHookAfterResume();
      }
      return true;
    case WM_POWERBROADCAST:
      if (wParam == PBT_APMRESUMEAUTOMATIC || wParam == PBT_APMRESUMESUSPEND) CheckHookAfterResume();
      *result = TRUE;
      return true;
    case kMsgWindowRefused:
      OnWindowRefused(reinterpret_cast<HWND>(wParam));
      return true;
    case WM_CHORD_COMMAND:
      *result = OnCommandText(wParam, lParam);
      return true;
    case CHORD_MSG_TRAYNOTIFY:
      *result = OnTrayNotify(wParam, lParam);
      return true;
    case CMD_MOVENEXTSCREEN:
      MoveForegroundWindowToNeighbour(false);
      return true;
    case CMD_MOVEPREVSCREEN:
      MoveForegroundWindowToNeighbour(true);
      return true;
    case CMD_ALLMOVESCREEN:
      // A wParam beyond int is no monitor number.
      MoveAllWindowsToMonitor(wParam <= static_cast<WPARAM>(INT_MAX) ? static_cast<int>(wParam) : -1);
      return true;
    case CMD_ICONIC:
      ShowForeground(SW_SHOWMINIMIZED);
      return true;
    case CMD_MAXIMIZE:
      ShowForeground(SW_SHOWMAXIMIZED);
      return true;
    case CMD_NORMAL:
      ShowForeground(SW_SHOWNORMAL);
      return true;
    case CMD_MAXIMIZE_NORMAL:
      ToggleForeground(WS_MAXIMIZE, SW_SHOWNORMAL, SW_SHOWMAXIMIZED);
      return true;
    case CMD_MINIMIZE_NORMAL:
      ToggleForeground(WS_MINIMIZE, SW_SHOWNORMAL, SW_SHOWMINIMIZED);
      return true;
    default:
      break;
  }
  if (message >= CMD_MOVESCREENNUM0 && message <= CMD_MOVESCREENNUM8) {
    MoveForegroundWindowToMonitor(static_cast<int>(message - CMD_MOVESCREENNUM0));
    return true;
  }
  if (message >= CMD_ALLMOVESCREENNUM0 && message <= CMD_ALLMOVESCREENNUM8) {
    MoveAllWindowsToMonitor(static_cast<int>(message - CMD_ALLMOVESCREENNUM0));
    return true;
  }
  return false;
}

int CVantryDlg::RefreshMonitors() {
  CMonitorInfoArray current;
  RECT virtualScreen{};
  EnumerateMonitors(monitors_, &virtualScreen, &current);
  const int count = current.GetSize();
  char text[16];
  std::snprintf(text, sizeof(text), "%d", count);
  view_.Control(IDC_MONITOR_COUNT).SetText(text);
  m_monitors = current;
  return count;
}

LRESULT CVantryDlg::OnCommandText(WPARAM wParam, LPARAM lParam) {
  const char* text = reinterpret_cast<const char*>(wParam);
  std::unique_ptr<char[]> owned;
  if (lParam != 0) {
    // Only a text this program handed over is freed, and only once. Any other
    // non-zero lParam carries a text that is not ours or is already gone
    // (a message repeated by someone else): it is neither read nor freed.
    auto it = ownedTexts_.find(text);
    if (it == ownedTexts_.end()) return 0;
    owned = std::move(it->second);
    ownedTexts_.erase(it);
  }

  // The monitor list is kept current by WM_DISPLAYCHANGE: nothing stands
  // between the key and the window's move.
  if (text == nullptr) return 0;

  const int message = library_.TextToMsg(text);
  if (message == CHORD_MSG_RUNPROGRAM) {
    std::unique_ptr<char[]> file = std::make_unique<char[]>(std::strlen(text) + 1);
    const int consumed = SplitFirstToken(text, file.get(), ',', true);
    const LaunchOutcome outcome = LaunchProgram(shell_, file.get(), text + consumed);
    if (!outcome.launched()) {
      notices_.TellNow(m_nid, vantry::LaunchFailureNotice(file.get(), outcome, vantry::kFixTheKeymapCommand));
    }
  } else {
    view_.Post(static_cast<UINT>(message), 0, 0);
  }
  return 0;
}

bool CVantryDlg::PostCommandText(const std::string& text) {
  std::unique_ptr<char[]> copy = std::make_unique<char[]>(text.size() + 1);
  std::memcpy(copy.get(), text.c_str(), text.size() + 1);
  const char* key = copy.get();
  ownedTexts_.emplace(key, std::move(copy));
  if (view_.Post(WM_CHORD_COMMAND, reinterpret_cast<WPARAM>(key), kProgramOwnsText)) return true;
  ownedTexts_.erase(key);
  return false;
}

bool CVantryDlg::OnCopyData(ULONG_PTR kind, const void* data, DWORD size) {
  std::string text;
  if (!CommandTextFromCopyData(kind, data, size, &text)) return false;
  return PostCommandText(text);
}

LRESULT CVantryDlg::OnTrayNotify(WPARAM, LPARAM lParam) {
  notices_.OnTrayMessage(m_nid, lParam);
  if (m_bKeyDialogOpen) return 0;
  // Before the next test: a left click while the screen settings dialog is
  // open brings that dialog to the front.
  if (lParam == WM_LBUTTONUP) {
    OnScreenSettings();
    return 0;
  }
  if (m_pDlgMonitor != nullptr) return 0;
  if (lParam == WM_RBUTTONUP) {
    host_.SetForegroundWindow();
    host_.TrackPopupMenu(IDR_TRAYMENU);
    // Lets the menu close when the user clicks elsewhere.
    view_.Post(WM_NULL, 0, 0);
  }
  return 0;
}

LRESULT CVantryDlg::OnTaskbarCreated(WPARAM, LPARAM) {
  AddTrayIcon(shell_, &m_nid, view_.Window(), IDR_MAINFRAME, kTrayTip, CHORD_MSG_TRAYNOTIFY);
  notices_.OnIconAdded(m_nid);
  return 0;
}

void CVantryDlg::OnKeySettings() {
  if (m_bKeyDialogOpen) return;
  m_bKeyDialogOpen = true;
  library_.ShowCommandList(RefreshMonitors());
  m_bKeyDialogOpen = false;
}

void CVantryDlg::OnScreenSettings() {
  if (m_pDlgMonitor != nullptr) {
    m_pDlgMonitor->BringToFront();
    return;
  }
  RefreshMonitors();
  std::unique_ptr<vantry::IScreenSettingsDialog> dialog = screenSettings_.CreateScreenSettingsDialog(m_monitors);
  if (!dialog) return;
  m_pDlgMonitor = dialog.get();
  dialog->DoModal();
  m_pDlgMonitor = nullptr;
}

void CVantryDlg::OnDisplayProperties() {
  const char file[] = "control.exe";
  const LaunchOutcome outcome = LaunchProgram(shell_, file, "desk.cpl,,4");
  if (!outcome.launched()) {
    notices_.TellNow(m_nid, vantry::LaunchFailureNotice(file, outcome, vantry::kOpenTheDisplaySettingsYourself));
  }
}

void CVantryDlg::OnExit() { view_.End(IDCANCEL); }

// The commands choose their windows here, on the dialog's thread (reading the
// foreground and the window list sends no window a message); the calls that
// change a window run as its window job. Each job gets the monitor list as
// it was when the command came.

int CVantryDlg::MoveForegroundWindowToMonitor(int target) {
  if (target < 0 || target >= m_monitors.GetSize()) return 0;
  const HWND foreground = windows_.GetForegroundWindow();
  if (foreground == nullptr) return 0;
  ChangeWindow(foreground, [monitors = m_monitors, target](vantry::IWindowServices& windows, HWND hwnd) {
    ::MoveWindowToMonitor(windows, monitors, hwnd, target);
  });
  return 0;
}

void CVantryDlg::MoveForegroundWindowToNeighbour(bool previous) {
  if (m_monitors.GetSize() == 0) return;
  const HWND foreground = windows_.GetForegroundWindow();
  if (foreground == nullptr) return;
  ChangeWindow(foreground, [monitors = m_monitors, previous](vantry::IWindowServices& windows, HWND hwnd) {
    ::MoveWindowToNeighbour(windows, monitors, hwnd, previous);
  });
}

int CVantryDlg::MoveAllWindowsToMonitor(int target) {
  if (target < 0 || target >= m_monitors.GetSize()) return 0;
  const std::vector<HWND> all = WindowsForAllMove(windows_);
  if (all.empty()) return 0;
  auto monitors = std::make_shared<const CMonitorInfoArray>(m_monitors);
  for (HWND window : all) {
    ChangeWindow(window, [monitors, target](vantry::IWindowServices& windows, HWND hwnd) {
      ::MoveWindowToMonitorUnlessThere(windows, *monitors, hwnd, target);
    });
  }
  return 0;
}

void CVantryDlg::ShowForeground(int showCmd) {
  HWND foreground = windows_.GetForegroundWindow();
  if (foreground == nullptr) return;
  ChangeWindow(foreground, [showCmd](vantry::IWindowServices& windows, HWND hwnd) {
    ShowForegroundWindow(windows, hwnd, showCmd);
  });
}

void CVantryDlg::ToggleForeground(LONG stateBit, int showCmdWhenSet, int showCmdOtherwise) {
  HWND foreground = windows_.GetForegroundWindow();
  if (foreground == nullptr) return;
  // The state is read in the job: after the window's earlier jobs, so two
  // toggles in a row toggle twice.
  ChangeWindow(foreground, [stateBit, showCmdWhenSet, showCmdOtherwise](vantry::IWindowServices& windows, HWND hwnd) {
    const LONG style = windows.GetWindowLong(hwnd, GWL_STYLE);
    ShowForegroundWindow(windows, hwnd, (style & stateBit) != 0 ? showCmdWhenSet : showCmdOtherwise);
  });
}

void CVantryDlg::ChangeWindow(HWND hwnd, std::function<void(vantry::IWindowServices&, HWND)> change) {
  vantry::IWindowServices& windows = windows_;
  vantry::IDialogView& view = view_;
  windowJobs_.Run(hwnd, [&windows, &view, hwnd, change = std::move(change)] {
    vantry::RefusalWatch watch(windows);
    change(watch, hwnd);
    if (watch.Refused()) view.Post(kMsgWindowRefused, reinterpret_cast<WPARAM>(hwnd), 0);
  });
}

void CVantryDlg::OnWindowRefused(HWND hwnd) {
  if (hwnd == nullptr || !refusedWindows_.insert(hwnd).second) return;
  TellWindowRefused(windows_.GetWindowText(hwnd, 256));
}

void CVantryDlg::TellWindowRefused(const std::string& windowTitle) {
  notices_.Tell(m_nid, vantry::Notice{vantry::kWindowRefusedTitle, vantry::WindowRefusedText(windowTitle)});
}
