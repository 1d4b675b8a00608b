#include "app/window_layout_win32.h"

#include <atomic>

#include "app/window_layout_texts.h"
#include "monitors/remember_window_layout.h"
#include "platform/placeholders.h"
#include "platform/wide_win32.h"

namespace {

constexpr wchar_t kWatchClass[] = L"VantryWindowLayoutWatch";
constexpr wchar_t kIniFileName[] = L"Vantry.ini";
constexpr wchar_t kIniSection[] = L"Vantry";
constexpr wchar_t kIniRestoreKey[] = L"RestoreWindowPositions";

constexpr UINT_PTR kRecordTimer = 1;
constexpr UINT_PTR kDisplayTimer = 2;
constexpr UINT_PTR kCheckTimer = 3;
// Not every system tells of every change: Wine sends no window events to
// other processes and no WM_DISPLAYCHANGE for a change made outside it (its
// monitor list is current all the same). So the monitors and the windows'
// rectangles are also looked at, which reads two values per window and
// records only when something moved: a second after anything happened, then
// half as often after each check that found nothing, down to this interval,
// so that a still desktop costs next to nothing.
constexpr UINT kFirstCheckMs = 1000;
constexpr UINT kLongestCheckMs = 16000;
// Windows that have been still this long are recorded: a drag costs a few
// records a second at most, a still desktop none.
constexpr UINT kRecordDelayMs = 300;
// A display change comes as several messages (one per monitor changed), and
// the windows settle after them: the change is taken once they are quiet.
constexpr UINT kDisplaySettleMs = 500;
// How long another Vantry process waits for the resident to record.
constexpr UINT kAskTimeoutMs = 2000;

// The one keeper of the process: the window-event callback has no data of
// its own. Set and read on the program's thread only, which g_keeperThread
// names for the other threads (0 when there is no keeper).
WindowLayoutKeeper* g_keeper = nullptr;
std::atomic<DWORD> g_keeperThread{0};

UINT RememberLayoutMessage() {
  static const UINT message = ::RegisterWindowMessageW(L"Vantry.RememberWindowLayout");
  return message;
}

std::wstring IniPathBesideProgram() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = ::GetModuleFileNameW(nullptr, &path[0], static_cast<DWORD>(path.size()));
    if (length == 0) return std::wstring();
    if (length < path.size()) {
      path.resize(length);
      break;
    }
    if (path.size() >= 32768) return std::wstring();
    path.resize(path.size() * 2);
  }
  const std::size_t slash = path.find_last_of(L"\\/");
  return path.substr(0, slash == std::wstring::npos ? 0 : slash + 1) + kIniFileName;
}

bool IsTopLevelWindow(HWND hwnd) { return ::GetAncestor(hwnd, GA_PARENT) == ::GetDesktopWindow(); }


}  // namespace

WindowLayoutKeeper::WindowLayoutKeeper(HINSTANCE instance, std::shared_ptr<vantry::IWindowServices> windows,
                                       vantry::IMonitorServices& monitors, vantry::IWindowJobs& jobs)
    : instance_(instance), memory_(std::move(windows), monitors, jobs), iniPath_(IniPathBesideProgram()) {}

WindowLayoutKeeper::~WindowLayoutKeeper() {
  Watch(false);
  watch_.reset();
  if (g_keeper == this) {
    vantry::SetWindowLayoutRecorder(nullptr);
    g_keeperThread.store(0);
    g_keeper = nullptr;
  }
  ::UnregisterClassW(kWatchClass, instance_);
}

void WindowLayoutKeeper::Start() {
  if (g_keeper != nullptr) return;
  g_keeper = this;
  g_keeperThread.store(::GetCurrentThreadId());
  vantry::SetWindowLayoutRecorder(&AskResidentToRememberWindowLayout);
  // A missing or unreadable Vantry.ini gives the default: on.
  const bool on = iniPath_.empty() || ::GetPrivateProfileIntW(kIniSection, kIniRestoreKey, 1, iniPath_.c_str()) != 0;
  memory_.SetEnabled(on);

  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = WatchProc;
  windowClass.hInstance = instance_;
  windowClass.lpszClassName = kWatchClass;
  ::RegisterClassExW(&windowClass);
  // A hidden top-level window: WM_DISPLAYCHANGE is sent to top-level windows only.
  watch_.reset(::CreateWindowExW(WS_EX_TOOLWINDOW, kWatchClass, L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                                 instance_, nullptr));
  Watch(on);
  if (on) memory_.Remember();
}

void WindowLayoutKeeper::Watch(bool on) {
  if (!on) {
    userMoveHook_.reset();
    showHook_.reset();
    moveHook_.reset();
    if (watch_) {
      ::KillTimer(watch_.get(), kRecordTimer);
      ::KillTimer(watch_.get(), kCheckTimer);
    }
    recordPending_ = false;
    return;
  }
  if (moveHook_ || !watch_) return;
  CheckSoon();
  // Out of context: the events come to this thread as messages, nothing is
  // loaded into other processes, and a busy Vantry delays no one.
  const DWORD flags = WINEVENT_OUTOFCONTEXT | WINEVENT_SKIPOWNPROCESS;
  moveHook_.reset(::SetWinEventHook(EVENT_OBJECT_LOCATIONCHANGE, EVENT_OBJECT_LOCATIONCHANGE, nullptr, OnWinEvent, 0,
                                    0, flags));
  showHook_.reset(::SetWinEventHook(EVENT_OBJECT_SHOW, EVENT_OBJECT_SHOW, nullptr, OnWinEvent, 0, 0, flags));
  userMoveHook_.reset(::SetWinEventHook(EVENT_SYSTEM_MOVESIZEEND, EVENT_SYSTEM_MOVESIZEEND, nullptr, OnWinEvent, 0,
                                        0, flags));
}

void CALLBACK WindowLayoutKeeper::OnWinEvent(HWINEVENTHOOK, DWORD event, HWND hwnd, LONG idObject, LONG idChild,
                                             DWORD, DWORD) {
  // Carets, cursors and controls move all the time; only top-level windows count.
  if (g_keeper == nullptr || hwnd == nullptr || idObject != OBJID_WINDOW || idChild != CHILDID_SELF) return;
  if (!IsTopLevelWindow(hwnd)) return;
  if (event == EVENT_SYSTEM_MOVESIZEEND) g_keeper->memory_.OnMovedByUser(hwnd);
  g_keeper->ScheduleRecord();
}

void WindowLayoutKeeper::CheckSoon() {
  checkIntervalMs_ = kFirstCheckMs;
  if (watch_) ::SetTimer(watch_.get(), kCheckTimer, checkIntervalMs_, nullptr);
}

void WindowLayoutKeeper::ScheduleRecord() {
  if (checkIntervalMs_ != kFirstCheckMs) CheckSoon();
  if (recordPending_ || !watch_) return;
  recordPending_ = ::SetTimer(watch_.get(), kRecordTimer, kRecordDelayMs, nullptr) != 0;
}

LRESULT CALLBACK WindowLayoutKeeper::WatchProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (g_keeper != nullptr) {
    if (message == WM_TIMER) {
      g_keeper->OnTimer(wParam);
      return 0;
    }
    if (message == WM_DISPLAYCHANGE) {
      g_keeper->OnDisplayChangeTold();
      return 0;
    }
    if (message == RememberLayoutMessage() && message != 0) {
      g_keeper->RememberNow();
      return 1;
    }
  }
  return ::DefWindowProcW(hwnd, message, wParam, lParam);
}

void WindowLayoutKeeper::OnDisplayChangeTold() {
  // Restarting the timer: the change is taken after its last message. Until
  // then the windows may be moving to the new arrangement, and no record is taken.
  displayChangePending_ = true;
  ::SetTimer(watch_.get(), kDisplayTimer, kDisplaySettleMs, nullptr);
  CheckSoon();
}

void WindowLayoutKeeper::OnTimer(UINT_PTR id) {
  if (id == kCheckTimer) {
    if (displayChangePending_ || recordPending_) return;
    if (memory_.MonitorsChanged()) {
      OnDisplayChangeTold();
    } else if (memory_.RememberIfWindowsMoved()) {
      CheckSoon();
    } else if (checkIntervalMs_ < kLongestCheckMs) {
      checkIntervalMs_ = checkIntervalMs_ * 2 < kLongestCheckMs ? checkIntervalMs_ * 2 : kLongestCheckMs;
      ::SetTimer(watch_.get(), kCheckTimer, checkIntervalMs_, nullptr);
    }
    return;
  }
  ::KillTimer(watch_.get(), id);
  if (id == kRecordTimer) {
    recordPending_ = false;
    RememberNow();
  } else if (id == kDisplayTimer) {
    displayChangePending_ = false;
    memory_.OnDisplayChanged();
  }
}

void WindowLayoutKeeper::RememberNow() {
  if (!displayChangePending_) memory_.Remember();
}

void WindowLayoutKeeper::ToggleRestore() {
  const bool on = !memory_.Enabled();
  memory_.SetEnabled(on);
  Watch(on);
  if (on) memory_.Remember();
  if (!iniPath_.empty() &&
      ::WritePrivateProfileStringW(kIniSection, kIniRestoreKey, on ? L"1" : L"0", iniPath_.c_str())) {
    return;
  }
  if (toldIniFailure_) return;
  toldIniFailure_ = true;
  const std::string text = vantry::FillPlaceholders(window_layout_texts::kIniSaveFailed, {vantry::Cp932(iniPath_)});
  ::MessageBoxW(nullptr, vantry::Wide(text).c_str(), L"Vantry", MB_OK | MB_ICONWARNING | MB_SETFOREGROUND);
}

void AskResidentToRememberWindowLayout() {
  // On the keeper's own thread it records at once; from any other thread or
  // process the keeper's thread is asked, and records between two messages.
  if (g_keeperThread.load() == ::GetCurrentThreadId()) {
    g_keeper->RememberNow();
    return;
  }
  const HWND resident = ::FindWindowW(kWatchClass, nullptr);
  if (resident == nullptr) return;
  DWORD_PTR result = 0;
  ::SendMessageTimeoutW(resident, RememberLayoutMessage(), 0, 0, SMTO_ABORTIFHUNG | SMTO_BLOCK, kAskTimeoutMs,
                        &result);
}
