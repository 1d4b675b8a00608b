/*
 * Runs window commands from any thread. Run loads the published snapshot of monitors and work
 * areas once, picks the windows (the foreground window, or each window WindowsForAllMove lists)
 * and passes each a closure through ChangeWindow, which queues it as that window's job. Publish
 * builds the snapshot on the program's thread and swaps it in whole, so a command keeps the
 * monitors it loaded even if SetMonitors runs meanwhile. In the job the change goes through a
 * RefusalWatch over the known work areas, and a window it reports as refused is added to the
 * refusals.
 */
#include "app/window_commands.h"

#include <utility>

#include "monitors/placement.h"
#include "monitors/refusal_watch.h"
#include "monitors/window_mover.h"

namespace vantry {

WindowCommands::WindowCommands(std::shared_ptr<IWindowServices> windows, IWindowJobs& jobs,
                               std::shared_ptr<WindowRefusals> refusals)
    : windows_(std::move(windows)), jobs_(jobs), refusals_(std::move(refusals)) {
  // An empty array is published at once so that Run always finds a snapshot; with zero monitors
  // every monitor move returns early, while the show and toggle commands still act on the
  // foreground window.
  Publish(std::make_shared<const CMonitorInfoArray>());
}

void WindowCommands::SetMonitors(const CMonitorInfoArray& monitors) {
  Publish(std::make_shared<const CMonitorInfoArray>(monitors));
}

// Keeps the same monitor array and rereads only its work areas.
void WindowCommands::RefreshWorkAreas() { Publish(surroundings_->monitors); }

void WindowCommands::Publish(std::shared_ptr<const CMonitorInfoArray> monitors) {
  // Work areas are read here, on the program's thread, so a command never waits on reading them.
  auto workAreas = std::make_shared<const KnownWorkAreas>(KnownWorkAreas::Read(*windows_, *monitors));
  surroundings_ = std::make_shared<const Surroundings>(Surroundings{std::move(monitors), std::move(workAreas)});
  // The store comes last and swaps one pointer, so a loader sees monitors and work areas from the
  // same call, never a mix.
  std::atomic_store(&published_, surroundings_);
}

void WindowCommands::Run(const Command& command, HotkeyPathStamps stamps) {
  // The loaded pointer keeps this snapshot alive, and the closures below copy `monitors`, so the
  // jobs keep working with it after a later Publish.
  const std::shared_ptr<const Surroundings> now = std::atomic_load(&published_);
  const std::shared_ptr<const CMonitorInfoArray>& monitors = now->monitors;
  const int count = monitors->GetSize();
  // With two monitors only arguments 0 and 1 are valid; -1 or 2 make the monitor moves return
  // without touching any window.
  const bool validTarget = command.argument >= 0 && command.argument < count;
  if (command.type == CommandType::kMoveAllToMonitor) {
    if (!validTarget) return;
    for (HWND window : WindowsForAllMove(*windows_)) {
      ChangeWindow(*now, window,
                   [monitors, target = command.argument](IWindowServices& windows, HWND hwnd) {
                     vantry::MoveWindowToMonitorUnlessThere(windows, *monitors, hwnd, target);
                   },
                   stamps);
    }
    return;
  }
  if (command.type == CommandType::kMoveToMonitor && !validTarget) return;
  // A neighbour move takes no index, so it only needs at least one monitor.
  if (command.type == CommandType::kMoveToNeighbour && count == 0) return;
  const HWND foreground = windows_->GetForegroundWindow();
  if (foreground == nullptr) return;
  std::function<void(IWindowServices&, HWND)> change;
  switch (command.type) {
    case CommandType::kMoveToNeighbour:
      // A negative argument moves to the previous monitor, zero or more to the next.
      change = [monitors, previous = command.argument < 0](IWindowServices& windows, HWND hwnd) {
        vantry::MoveWindowToNeighbour(windows, *monitors, hwnd, previous);
      };
      break;
    case CommandType::kMoveToMonitor:
      change = [monitors, target = command.argument](IWindowServices& windows, HWND hwnd) {
        vantry::MoveWindowToMonitor(windows, *monitors, hwnd, target);
      };
      break;
    case CommandType::kShow:
      change = [showCmd = command.argument](IWindowServices& windows, HWND hwnd) {
        ShowForegroundWindow(windows, hwnd, showCmd);
      };
      break;
    case CommandType::kToggleMaximize:
    case CommandType::kToggleMinimize: {
      const LONG stateBit = command.type == CommandType::kToggleMaximize ? WS_MAXIMIZE : WS_MINIMIZE;
      const int showCmdOtherwise =
          command.type == CommandType::kToggleMaximize ? SW_SHOWMAXIMIZED : SW_SHOWMINIMIZED;
      // The state is read in the job: after the window's earlier jobs, so two
      // toggles in a row toggle twice.
      change = [stateBit, showCmdOtherwise](IWindowServices& windows, HWND hwnd) {
        const LONG style = windows.ReadWindowLong(hwnd, GWL_STYLE);
        ShowForegroundWindow(windows, hwnd, (style & stateBit) != 0 ? SW_SHOWNORMAL : showCmdOtherwise);
      };
      break;
    }
    // Handled above; listed so the switch covers every command type.
    case CommandType::kMoveAllToMonitor:
      return;
  }
  ChangeWindow(*now, foreground, std::move(change), stamps);
}

void WindowCommands::ChangeWindow(const Surroundings& now, HWND hwnd,
                                  std::function<void(IWindowServices&, HWND)> change, HotkeyPathStamps stamps) {
  // Everything the job touches is its own or shared: nothing of these commands.
  stamps.Queued();
  jobs_.Run(hwnd, [windows = windows_, workAreas = now.workAreas, refusals = refusals_, hwnd,
                   change = std::move(change), stamps]() mutable {
    stamps.Started();
    WindowServicesWithKnownWorkAreas known(*windows, *workAreas);
    RefusalWatch watch(known);
    change(watch, hwnd);
    // Recorded per window, after its change has run, from the job's thread.
    if (watch.Refused()) refusals->Add(hwnd);
    stamps.Ended();
  });
}

BOOL KH_CALLBACK WindowCommands::RunChord(const char*, int message, void* context) noexcept {
  try {
    Command command{};
    if (context == nullptr || !CommandFromMessage(static_cast<UINT>(message), 0, &command)) return FALSE;
    HotkeyPathStamps stamps;
    stamps.Received();
    static_cast<WindowCommands*>(context)->Run(command, stamps);
    return TRUE;
  } catch (...) {
    // Out of memory for the job: the program's thread gets the chord instead.
    return FALSE;
  }
}

}  // namespace vantry
