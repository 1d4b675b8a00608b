/*
 * CommandRunner sends each command text either to the window commands or to a program launch, and
 * reports windows that refused a command. The refusals object is shared by the runner and the
 * window commands' jobs. The destructor closes it, so a job that ends later reports to nobody.
 * TellRefusals runs on the program's thread: it drains the refusals and keeps a map of windows
 * already told of, so no window is told of twice.
 */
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

namespace vantry {

CommandRunner::CommandRunner(std::shared_ptr<IWindowServices> windows, IWindowJobs& jobs, IShellServices& shell,
                             IKeyholdLibrary& library, INotices& notices, std::function<void()> wakeForRefusals)
    : windows_(windows),
      shell_(shell),
      library_(library),
      notices_(notices),
      refusals_(std::make_shared<WindowRefusals>(std::move(wakeForRefusals))),
      windowCommands_(std::move(windows), jobs, refusals_) {}

CommandRunner::~CommandRunner() { refusals_->Close(); }

void CommandRunner::RunText(const char* text, CommandOrigin origin) {
  HotkeyPathStamps stamps;
  // The time of arrival is stamped before the text is looked up and travels with the command to
  // the window commands.
  stamps.Received();
  const int message = library_.TextToMsg(text);
  Command command{};
  // Both the run-program message and a number CommandFromMessage cannot decode mean the text is
  // launched as a program.
  if (message != CHORD_MSG_RUNPROGRAM && CommandFromMessage(static_cast<UINT>(message), 0, &command)) {
    windowCommands_.Run(command, stamps);
  } else {
    Launch(text, origin);
  }
}

void CommandRunner::Run(const Command& command) { windowCommands_.Run(command); }

void CommandRunner::Launch(const char* text, CommandOrigin origin) {
  std::unique_ptr<char[]> file = std::make_unique<char[]>(std::strlen(text) + 1);
  // The buffer holds the whole text, enough for any first token; the part after the consumed bytes
  // becomes the parameters.
  const int consumed = SplitFirstToken(text, file.get(), ',', true);
  const LaunchOutcome outcome = LaunchProgram(shell_, file.get(), text + consumed);
  if (outcome.launched()) return;
  const char* whatToDo = origin == CommandOrigin::kCommandLine ? kFixTheCommandLine
                         : keyMapSetInDialog_                 ? kFixTheChordInKeySettings
                                                              : kFixTheKeymapCommand;
  notices_.TellNow(LaunchFailureNotice(file.get(), outcome, whatToDo));
}

void CommandRunner::TellRefusals() {
  const std::vector<HWND> refused = refusals_->Take();
  // A remembered handle whose process id has changed, or is 0, belongs to a closed window and is
  // dropped.
  for (auto told = toldRefusals_.begin(); told != toldRefusals_.end();) {
    const bool stillOpen = windows_->GetWindowProcessId(told->first) == told->second;
    told = stillOpen ? std::next(told) : toldRefusals_.erase(told);
  }
  for (HWND hwnd : refused) {
    if (hwnd == nullptr) continue;
    const DWORD processId = windows_->GetWindowProcessId(hwnd);
    // A process id of 0 skips a window that is already gone; a failed emplace skips a window
    // already told of, whether told earlier or earlier in this batch.
    if (processId == 0 || !toldRefusals_.emplace(hwnd, processId).second) continue;
    notices_.Tell(Notice{kWindowRefusedTitle, WindowRefusedText(windows_->GetWindowTitle(hwnd, 256))});
  }
}

}  // namespace vantry
