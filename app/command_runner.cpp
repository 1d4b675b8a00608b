#include "app/command_runner.h"

#include <cstring>
#include <iterator>
#include <utility>

#include "app/hotkey_timestamps.h"
#include "app/launch_notice.h"
#include "app/shell_commands.h"
#include "app/split_first_token.h"
#include "app/window_refusal_notice.h"
#include "hooklib/chord_msg.h"
#include "monitors/placement.h"
#include "monitors/refusal_watch.h"
#include "monitors/window_mover.h"

namespace vantry {

CommandRunner::CommandRunner(std::shared_ptr<IWindowServices> windows, IWindowJobs& jobs, IShellServices& shell,
                             IKeyholdLibrary& library, INotices& notices, std::function<void()> wakeForRefusals)
    : windows_(std::move(windows)),
      jobs_(jobs),
      shell_(shell),
      library_(library),
      notices_(notices),
      monitors_(std::make_shared<const CMonitorInfoArray>()),
      workAreas_(std::make_shared<const KnownWorkAreas>()),
      refusals_(std::make_shared<WindowRefusals>(std::move(wakeForRefusals))) {}

CommandRunner::~CommandRunner() { refusals_->Close(); }

void CommandRunner::SetMonitors(const CMonitorInfoArray& monitors) {
  monitors_ = std::make_shared<const CMonitorInfoArray>(monitors);
  RefreshWorkAreas();
}

void CommandRunner::RefreshWorkAreas() {
  workAreas_ = std::make_shared<const KnownWorkAreas>(KnownWorkAreas::Read(*windows_, *monitors_));
}

void CommandRunner::RunText(const char* text, CommandOrigin origin) {
  pathStamps_.Received();
  const int message = library_.TextToMsg(text);
  Command command{};
  if (message != CHORD_MSG_RUNPROGRAM && CommandFromMessage(static_cast<UINT>(message), 0, &command)) {
    Run(command);
  } else {
    Launch(text, origin);
  }
}

void CommandRunner::Run(const Command& command) {
  switch (command.type) {
    case CommandType::kMoveToNeighbour:
      MoveToNeighbour(command.argument < 0);
      break;
    case CommandType::kMoveToMonitor:
      MoveForegroundToMonitor(command.argument);
      break;
    case CommandType::kMoveAllToMonitor:
      MoveAllToMonitor(command.argument);
      break;
    case CommandType::kShow:
      ShowForeground(command.argument);
      break;
    case CommandType::kToggleMaximize:
      ToggleForeground(WS_MAXIMIZE, SW_SHOWNORMAL, SW_SHOWMAXIMIZED);
      break;
    case CommandType::kToggleMinimize:
      ToggleForeground(WS_MINIMIZE, SW_SHOWNORMAL, SW_SHOWMINIMIZED);
      break;
  }
}

void CommandRunner::Launch(const char* text, CommandOrigin origin) {
  std::unique_ptr<char[]> file = std::make_unique<char[]>(std::strlen(text) + 1);
  const int consumed = SplitFirstToken(text, file.get(), ',', true);
  const LaunchOutcome outcome = LaunchProgram(shell_, file.get(), text + consumed);
  if (outcome.launched()) return;
  const char* whatToDo = origin == CommandOrigin::kCommandLine ? kFixTheCommandLine
                         : keyMapSetInDialog_                 ? kFixTheChordInKeySettings
                                                              : kFixTheKeymapCommand;
  notices_.TellNow(LaunchFailureNotice(file.get(), outcome, whatToDo));
}

void CommandRunner::MoveForegroundToMonitor(int target) {
  if (target < 0 || target >= monitors_->GetSize()) return;
  const HWND foreground = windows_->GetForegroundWindow();
  if (foreground == nullptr) return;
  ChangeWindow(foreground, [monitors = monitors_, target](IWindowServices& windows, HWND hwnd) {
    ::MoveWindowToMonitor(windows, *monitors, hwnd, target);
  });
}

void CommandRunner::MoveToNeighbour(bool previous) {
  if (monitors_->GetSize() == 0) return;
  const HWND foreground = windows_->GetForegroundWindow();
  if (foreground == nullptr) return;
  ChangeWindow(foreground, [monitors = monitors_, previous](IWindowServices& windows, HWND hwnd) {
    ::MoveWindowToNeighbour(windows, *monitors, hwnd, previous);
  });
}

void CommandRunner::MoveAllToMonitor(int target) {
  if (target < 0 || target >= monitors_->GetSize()) return;
  for (HWND window : WindowsForAllMove(*windows_)) {
    ChangeWindow(window, [monitors = monitors_, target](IWindowServices& windows, HWND hwnd) {
      ::MoveWindowToMonitorUnlessThere(windows, *monitors, hwnd, target);
    });
  }
}

void CommandRunner::ShowForeground(int showCmd) {
  const HWND foreground = windows_->GetForegroundWindow();
  if (foreground == nullptr) return;
  ChangeWindow(foreground, [showCmd](IWindowServices& windows, HWND hwnd) {
    ShowForegroundWindow(windows, hwnd, showCmd);
  });
}

void CommandRunner::ToggleForeground(LONG stateBit, int showCmdWhenSet, int showCmdOtherwise) {
  const HWND foreground = windows_->GetForegroundWindow();
  if (foreground == nullptr) return;
  // The state is read in the job: after the window's earlier jobs, so two
  // toggles in a row toggle twice.
  ChangeWindow(foreground, [stateBit, showCmdWhenSet, showCmdOtherwise](IWindowServices& windows, HWND hwnd) {
    const LONG style = windows.ReadWindowLong(hwnd, GWL_STYLE);
    ShowForegroundWindow(windows, hwnd, (style & stateBit) != 0 ? showCmdWhenSet : showCmdOtherwise);
  });
}

void CommandRunner::ChangeWindow(HWND hwnd, std::function<void(IWindowServices&, HWND)> change) {
  // Everything the job touches is its own or shared: nothing of this runner.
  HotkeyPathStamps stamps = pathStamps_;
  stamps.Queued();
  jobs_.Run(hwnd, [windows = windows_, workAreas = workAreas_, refusals = refusals_, hwnd, change = std::move(change),
                   stamps]() mutable {
    stamps.Started();
    WindowServicesWithKnownWorkAreas known(*windows, *workAreas);
    RefusalWatch watch(known);
    change(watch, hwnd);
    if (watch.Refused()) refusals->Add(hwnd);
    stamps.Ended();
  });
}

void CommandRunner::TellRefusals() {
  const std::vector<HWND> refused = refusals_->Take();
  for (auto told = toldRefusals_.begin(); told != toldRefusals_.end();) {
    const bool stillOpen = windows_->GetWindowProcessId(told->first) == told->second;
    told = stillOpen ? std::next(told) : toldRefusals_.erase(told);
  }
  for (HWND hwnd : refused) {
    if (hwnd == nullptr) continue;
    const DWORD processId = windows_->GetWindowProcessId(hwnd);
    if (processId == 0 || !toldRefusals_.emplace(hwnd, processId).second) continue;
    notices_.Tell(Notice{kWindowRefusedTitle, WindowRefusedText(windows_->GetWindowTitle(hwnd, 256))});
  }
}

}  // namespace vantry
