// A display switch as the user meets it, the same for the screen settings
// dialog, `Vantry.exe /apply` and the revert at start-up: the layout there
// now is enumerated (never taken from a list read earlier), written down as
// the pending revert while a question is open, the target is applied on the
// switch road, the user is asked whether to keep a change that took effect,
// and the layout from before is put back when not. The result says what the
// live row now is and which monitors did not come out as asked.
#pragma once

#include <functional>
#include <string>

#include "displayconfig/keep_display.h"
#include "displayconfig/layout_switch.h"
#include "monitors/monitor_info.h"
#include "monitors/remember_window_layout.h"
#include "platform/display_services.h"
#include "platform/monitor_services.h"

namespace vantry {

struct DisplaySwitchServices {
  IDisplayServices& display;
  IMonitorServices& monitors;
  // Asked after a switch that changed something; without it a change is kept.
  IKeepDisplayQuestion* keepQuestion = nullptr;
  // Where the layout from before is written down while the question is open
  // (MonitorInfo.dat.revert); empty: nowhere.
  std::string pendingRevertPath;
  // Records the window layout right before the first change (and before a
  // revert's): the monitors about to go away still hold their windows.
  IWindowLayoutRecorder* layoutRecorder = nullptr;
};

struct DisplaySwitchOutcome {
  // Another switch held the machine's display switch lock past the wait:
  // nothing was changed (`live` is the desktop as it is).
  bool busy = false;
  // The layout enumerated just before the switch.
  CMonitorInfoArray before;
  LayoutSwitchResult forward;
  // The user answered 元に戻す (or let the countdown run out): `back` is the
  // switch to `before`.
  bool reverted = false;
  LayoutSwitchResult back;
  // What the live row "現在のモニタ状態" is now.
  CMonitorInfoArray live;

  // Every monitor came out as asked, on the way there and on the way back.
  bool AsAsked() const { return !busy && forward.AsAsked() && (!reverted || back.AsAsked()); }
};

class DisplaySwitch {
 public:
  explicit DisplaySwitch(DisplaySwitchServices services);

  // `showLive`, when given, is called with the live row after the switch,
  // before the question, and again after a revert.
  DisplaySwitchOutcome SwitchTo(const CMonitorInfoArray& target,
                                const std::function<void(const CMonitorInfoArray&)>& showLive = nullptr);

 private:
  DisplaySwitchServices services_;
};

// What the user is told after a switch in the dialog (Shift_JIS): the
// monitors that differ, on the way there and after a revert, or that another
// switch did not end in time; empty when everything came out as asked.
std::string DisplaySwitchMessage(const DisplaySwitchOutcome& outcome);

}  // namespace vantry
