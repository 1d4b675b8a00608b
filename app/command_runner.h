// Running the commands on the program's thread: a command text (a chord's
// that the hook's thread did not hand straight to the window commands, or one
// handed over on the command line) or a command message number goes straight
// to the one command it names, without another trip through the message
// queue. The window commands (app/window_commands.h) choose their windows and
// give each its job; each job owns what it uses: the window services, the
// monitor list as it was when the command came with its work areas, and the
// place it reports a refusal to. So a job that hangs on a window may outlive
// the runner safely.
#pragma once

#include <functional>
#include <memory>
#include <map>

#include "app/command.h"
#include "app/hotkey_timestamps.h"
#include "app/keyhold_library.h"
#include "app/notices.h"
#include "app/window_commands.h"
#include "app/window_refusals.h"
#include "monitors/known_work_areas.h"
#include "monitors/monitor_info.h"
#include "monitors/window_jobs.h"
#include "platform/shell_services.h"
#include "platform/win_types.h"
#include "platform/window_services.h"

namespace vantry {

class CommandRunner {
 public:
  // `wakeForRefusals` is called from a job's thread when a window refused;
  // it has the program's thread call TellRefusals() (it posts
  // kMsgWindowRefused). `jobs` outlives the runner; the jobs themselves may
  // outlive both.
  CommandRunner(std::shared_ptr<IWindowServices> windows, IWindowJobs& jobs, IShellServices& shell,
                IKeyholdLibrary& library, INotices& notices, std::function<void()> wakeForRefusals);
  // A job that ends later reports its refusal to nobody.
  ~CommandRunner();
  CommandRunner(const CommandRunner&) = delete;
  CommandRunner& operator=(const CommandRunner&) = delete;

  // The monitors the commands work with from now on (kept current by the
  // display changes, never enumerated on a command's path), and their work
  // areas, read here for the same reason.
  void SetMonitors(const CMonitorInfoArray& monitors) { windowCommands_.SetMonitors(monitors); }
  // A taskbar or another docked bar moved: the work areas are read again.
  void RefreshWorkAreas() { windowCommands_.RefreshWorkAreas(); }
  const CMonitorInfoArray& Monitors() const { return windowCommands_.Monitors(); }
  // The window commands, which the hook's thread may run as well
  // (WindowCommands::RunChord, with these as its context).
  WindowCommands& Windows() { return windowCommands_; }

  // A command text: a command runs at once; any other text is launched as a
  // program ("file,parameters"), and a launch that fails is told with what
  // to do about a text from `origin`.
  void RunText(const char* text, CommandOrigin origin);
  void Run(const Command& command);

  // The key assignment dialog replaced the key map: the chords' texts come
  // from it now, and are mended there.
  void KeyMapSetInDialog() { keyMapSetInDialog_ = true; }

  // On the program's thread after a wake-up: each window that refused is
  // told once, by its title. A window told of is forgotten once it has
  // closed, so the windows remembered are only those still open, and another
  // window that gets the handle later is told of in its turn.
  void TellRefusals();
  // How many windows told of are remembered.
  std::size_t ToldRefusalsKept() const { return toldRefusals_.size(); }

 private:
  void Launch(const char* text, CommandOrigin origin);

  std::shared_ptr<IWindowServices> windows_;
  IShellServices& shell_;
  IKeyholdLibrary& library_;
  INotices& notices_;
  std::shared_ptr<WindowRefusals> refusals_;
  WindowCommands windowCommands_;
  // Each window told of, with the process that made it.
  std::map<HWND, DWORD> toldRefusals_;
  bool keyMapSetInDialog_ = false;
};

}  // namespace vantry
