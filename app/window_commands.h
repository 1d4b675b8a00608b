// The window commands (the moves, the show commands, all windows to a
// monitor), runnable from any thread: from the program's thread for the
// commands of its messages and command line, and from Keyhold's hook thread,
// which hands a window chord straight on without waking the program's thread.
// A command only chooses its windows here (reading the foreground window and
// walking the window list sends no window a message, so no window and not the
// program's thread can hold the caller) and gives each window its job; the
// calls that change a window run in that job (monitors/window_jobs.h).
#pragma once

#include <functional>
#include <memory>

#include "app/command.h"
#include "app/hotkey_timestamps.h"
#include "app/window_refusals.h"
#include "hooklib/chord_handler.h"
#include "monitors/known_work_areas.h"
#include "monitors/monitor_info.h"
#include "monitors/window_jobs.h"
#include "platform/win_types.h"
#include "platform/window_services.h"

namespace vantry {

class WindowCommands {
 public:
  // `jobs` must take jobs from any thread and outlive these commands; the
  // jobs themselves may outlive both. A window that refused a change is
  // added to `refusals`.
  WindowCommands(std::shared_ptr<IWindowServices> windows, IWindowJobs& jobs,
                 std::shared_ptr<WindowRefusals> refusals);
  WindowCommands(const WindowCommands&) = delete;
  WindowCommands& operator=(const WindowCommands&) = delete;

  // The program's thread: the monitors the commands work with from now on,
  // and their work areas, read here and never on a command's path; a command
  // under way on another thread finishes on those it took.
  void SetMonitors(const CMonitorInfoArray& monitors);
  // The program's thread: a taskbar or another docked bar moved.
  void RefreshWorkAreas();
  // The program's thread: the monitors of the last SetMonitors.
  const CMonitorInfoArray& Monitors() const { return *surroundings_->monitors; }

  // Any thread. `stamps` carries the bench build's timestamps of its path.
  void Run(const Command& command, HotkeyPathStamps stamps = HotkeyPathStamps());

  // The hook thread's hand-off (KH_CHORD_HANDLER, Keyhold's chord_handler.h)
  // with a WindowCommands as its context: a window command is run here and
  // taken (TRUE); anything else (a launch) is declined, to be posted to the
  // program's thread as before. Never throws.
  static BOOL KH_CALLBACK RunChord(const char* text, int message, void* context) noexcept;

 private:
  // What a command takes when it starts, published whole.
  struct Surroundings {
    std::shared_ptr<const CMonitorInfoArray> monitors;
    std::shared_ptr<const KnownWorkAreas> workAreas;
  };
  void Publish(std::shared_ptr<const CMonitorInfoArray> monitors);

  // Runs `change` on `hwnd` as its window job.
  void ChangeWindow(const Surroundings& now, HWND hwnd, std::function<void(IWindowServices&, HWND)> change,
                    HotkeyPathStamps stamps);

  std::shared_ptr<IWindowServices> windows_;
  IWindowJobs& jobs_;
  std::shared_ptr<WindowRefusals> refusals_;
  // The program's thread's own copy, and the one every thread loads.
  std::shared_ptr<const Surroundings> surroundings_;
  std::shared_ptr<const Surroundings> published_;
};

}  // namespace vantry
