#include "app/window_layout_win32.h"

#include <map>

#include "app/program_folder_win32.h"
#include "app/window_layout_texts.h"
#include "platform/cp932.h"
#include "platform/file_write_error_text.h"
#include "platform/placeholders.h"
#include "platform/wide_win32.h"

namespace vantry {

namespace {

using Timer = ILayoutTimers::Timer;

constexpr wchar_t kWatchClass[] = L"VantryWindowLayoutWatch";
constexpr char16_t kIniFileName[] = u"Vantry.ini";
// How long another Vantry process waits for the resident to answer, and
// how soon it asks again when the resident could not record yet.
constexpr UINT kAskTimeoutMs = 2000;
constexpr DWORD kAskAgainMs = 100;
// The longest value of Vantry.ini quoted back to the user.
constexpr std::size_t kQuotedValueLimit = 40;

// The keeper of each window-event hook. The system calls an out-of-context
// hook on the thread that set it, with nothing of the caller's but the hook's
// handle: each thread keeps its own table.
thread_local std::map<HWINEVENTHOOK, WindowLayoutKeeper*> t_keeperOfHook;

UINT RememberLayoutMessage() {
  static const UINT message = ::RegisterWindowMessageW(L"Vantry.RememberWindowLayout");
  return message;
}

UINT_PTR TimerId(Timer timer) { return static_cast<UINT_PTR>(timer) + 1; }

FilePath IniPathBesideProgram() {
  FilePath path = ProgramPath();
  const std::size_t slash = path.find_last_of(u"\\/");
  path.resize(slash == FilePath::npos ? 0 : slash + 1);
  return path + kIniFileName;
}

bool IsTopLevelWindow(HWND hwnd) { return ::GetAncestor(hwnd, GA_PARENT) == ::GetDesktopWindow(); }

}  // namespace

WindowLayoutKeeper::WindowLayoutKeeper(HINSTANCE instance, std::shared_ptr<IWindowServices> windows,
                                       IMonitorServices& monitors, IWindowJobs& jobs)
    : instance_(instance),
      memory_(std::move(windows), monitors, jobs),
      timing_(memory_, *this),
      iniFile_(IniPathBesideProgram()),
      ini_(iniFile_, [](unsigned ms) { ::Sleep(ms); }) {}

WindowLayoutKeeper::~WindowLayoutKeeper() {
  Watch(false);
  watch_.reset();
  ::UnregisterClassW(kWatchClass, instance_);
}

void WindowLayoutKeeper::Start(INotices& notices) {
  if (watch_) return;
  const RestoreWindowsSetting setting = ini_.ReadRestoreWindows();
  if (setting.unknownValue) {
    std::string value = setting.value.substr(0, cp932::FitLength(setting.value.data(), setting.value.size(), kQuotedValueLimit));
    notices.Tell(Notice{window_layout_texts::kIniUnknownTitle,
                                 FillPlaceholders(window_layout_texts::kIniUnknownValue, {value})});
  }

  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = WatchProc;
  windowClass.hInstance = instance_;
  windowClass.lpszClassName = kWatchClass;
  ::RegisterClassExW(&windowClass);
  // A hidden top-level window: WM_DISPLAYCHANGE is sent to top-level windows only.
  watch_.reset(::CreateWindowExW(WS_EX_TOOLWINDOW, kWatchClass, L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                                 instance_, nullptr));
  if (watch_) ::SetWindowLongPtrW(watch_.get(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  timing_.SetEnabled(setting.on);
  Watch(setting.on);
}

void WindowLayoutKeeper::Watch(bool on) {
  if (!on) {
    for (UniqueWinEventHook* hook : {&userMoveHook_, &showHook_, &moveHook_}) {
      t_keeperOfHook.erase(hook->get());
      hook->reset();
    }
    return;
  }
  if (moveHook_ || !watch_) return;
  // Out of context: the events come to this thread as messages, nothing is
  // loaded into other processes, and a busy Vantry delays no one.
  const DWORD flags = WINEVENT_OUTOFCONTEXT | WINEVENT_SKIPOWNPROCESS;
  const std::pair<UniqueWinEventHook*, DWORD> hooks[] = {{&moveHook_, EVENT_OBJECT_LOCATIONCHANGE},
                                                         {&showHook_, EVENT_OBJECT_SHOW},
                                                         {&userMoveHook_, EVENT_SYSTEM_MOVESIZEEND}};
  for (const auto& hook : hooks) {
    hook.first->reset(::SetWinEventHook(hook.second, hook.second, nullptr, OnWinEvent, 0, 0, flags));
    if (*hook.first) t_keeperOfHook[hook.first->get()] = this;
  }
}

void CALLBACK WindowLayoutKeeper::OnWinEvent(HWINEVENTHOOK hook, DWORD event, HWND hwnd, LONG idObject, LONG idChild,
                                             DWORD, DWORD) {
  // Carets, cursors and controls move all the time; only top-level windows count.
  if (hwnd == nullptr || idObject != OBJID_WINDOW || idChild != CHILDID_SELF) return;
  const auto keeper = t_keeperOfHook.find(hook);
  if (keeper == t_keeperOfHook.end() || !IsTopLevelWindow(hwnd)) return;
  keeper->second->timing_.OnWindowEvent(hwnd, event == EVENT_SYSTEM_MOVESIZEEND);
}

void WindowLayoutKeeper::Start(Timer timer, unsigned ms) {
  if (watch_) ::SetTimer(watch_.get(), TimerId(timer), ms, nullptr);
}

void WindowLayoutKeeper::Stop(Timer timer) {
  if (watch_) ::KillTimer(watch_.get(), TimerId(timer));
}

LRESULT CALLBACK WindowLayoutKeeper::WatchProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* keeper = reinterpret_cast<WindowLayoutKeeper*>(::GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (keeper != nullptr) {
    switch (message) {
      case WM_TIMER:
        for (Timer timer : {Timer::kRecord, Timer::kDisplay, Timer::kWindowCheck, Timer::kMonitorCheck}) {
          if (wParam == TimerId(timer)) keeper->timing_.OnTimer(timer);
        }
        return 0;
      case WM_DISPLAYCHANGE:
        keeper->timing_.OnDisplayChangeTold();
        return 0;
      default:
        // The reply tells the asker whether the layout was recorded: not
        // while a change of monitors is being taken.
        if (message == RememberLayoutMessage() && message != 0) return keeper->timing_.RememberNow() ? 1 : 0;
    }
  }
  return ::DefWindowProcW(hwnd, message, wParam, lParam);
}

void WindowLayoutKeeper::RememberWindowLayout() { timing_.RememberNow(); }

void WindowLayoutKeeper::ToggleRestore() {
  const bool on = !timing_.Enabled();
  timing_.SetEnabled(on);
  Watch(on);
  FileWriteError error;
  if (ini_.WriteRestoreWindows(on, &error) || toldIniFailure_) return;
  toldIniFailure_ = true;
  const std::string where = ini_.Path() + "\n" + FileWriteErrorText(error);
  const std::string text = FillPlaceholders(window_layout_texts::kIniSaveFailed, {where});
  ::MessageBoxW(nullptr, Wide(text).c_str(), L"Vantry", MB_OK | MB_ICONWARNING | MB_SETFOREGROUND);
}

void ResidentLayoutRecorder::RememberWindowLayout() {
  // The resident's keeper records between two of its messages. While it is
  // still taking the last change (a switch right after another) it records
  // nothing and answers 0: asked again until it has, for as long as taking
  // a change can last. A hung resident is not waited for.
  const HWND resident = ::FindWindowW(kWatchClass, nullptr);
  if (resident == nullptr) return;
  const ULONGLONG deadline =
      ::GetTickCount64() + WindowLayoutTiming::kDisplaySettleMs + WindowLayoutTiming::kLongestSettleMs + kAskAgainMs;
  for (;;) {
    DWORD_PTR recorded = 0;
    if (::SendMessageTimeoutW(resident, RememberLayoutMessage(), 0, 0, SMTO_ABORTIFHUNG | SMTO_BLOCK, kAskTimeoutMs,
                              &recorded) == 0 ||
        recorded == 1 || ::GetTickCount64() >= deadline) {
      return;
    }
    ::Sleep(kAskAgainMs);
  }
}

}  // namespace vantry
