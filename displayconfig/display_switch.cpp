#include "displayconfig/display_switch.h"

#include <cstring>
#include <utility>

#include "displayconfig/accepted_change_counter.h"
#include "displayconfig/display_switch_lock.h"
#include "displayconfig/live_layout.h"
#include "displayconfig/monitor_config.h"
#include "displayconfig/pending_revert.h"
#include "displayconfig/refused_change_text.h"
#include "displayconfig/switch_texts.h"
#include "platform/placeholders.h"

namespace vantry {

namespace {

CMonitorInfoArray Named(CMonitorInfoArray layout) {
  std::memcpy(layout.m_szName, kCurrentMonitorStateName, sizeof kCurrentMonitorStateName);
  return layout;
}

}  // namespace

DisplaySwitch::DisplaySwitch(DisplaySwitchServices services) : services_(std::move(services)) {}

DisplaySwitchOutcome DisplaySwitch::SwitchTo(const CMonitorInfoArray& target,
                                             const std::function<void(const CMonitorInfoArray&)>& showLive) {
  DisplaySwitchOutcome outcome;
  // Held until what came out is read back, and while the user is asked.
  const DisplaySwitchLock lock(services_.display, kDisplaySwitchWaitMs);
  if (!lock.held()) {
    outcome.busy = true;
    EnumerateLiveLayout(services_.monitors, &outcome.live);
    outcome.live = Named(outcome.live);
    return outcome;
  }
  // What is really on the desktop before the first change: what a revert
  // puts back. It is written down first, so that a Vantry that ends before
  // the user has answered still puts it back at its next start.
  EnumerateLiveLayout(services_.monitors, &outcome.before);
  const bool asking = services_.keepQuestion != nullptr;
  const bool pendingWritten = asking && !services_.pendingRevertPath.empty() &&
                              WritePendingRevert(services_.pendingRevertPath, outcome.before, target);

  // The windows are piled onto the remaining monitors by the first change:
  // where they are now is what comes back with these monitors.
  if (services_.layoutRecorder != nullptr) services_.layoutRecorder->RememberWindowLayout();
  AcceptedChangeCounter counted(services_.display);
  outcome.forward = SwitchLayout(counted, services_.monitors, outcome.before, target);
  outcome.live = LiveRowAfter(outcome.forward, target);
  if (showLive) showLive(outcome.live);

  // The revert at a next start happens only while the desktop still shows
  // what the question was about: what came out, rather than what was asked.
  if (pendingWritten) WritePendingRevert(services_.pendingRevertPath, outcome.before, outcome.forward.after);

  // Asked before anything else is told: while a message waits for OK, a
  // monitor the user cannot see would never come back.
  if (asking && counted.accepted() > 0 &&
      services_.keepQuestion->AskKeepDisplay() == KeepDisplayAnswer::kRevert) {
    outcome.reverted = true;
    if (services_.layoutRecorder != nullptr) services_.layoutRecorder->RememberWindowLayout();
    outcome.back = SwitchLayout(services_.display, services_.monitors, outcome.forward.after, outcome.before);
    outcome.live = outcome.back.AsAsked() ? Named(outcome.before) : Named(outcome.back.after);
    if (showLive) showLive(outcome.live);
  }
  if (pendingWritten) RemovePendingRevert(services_.pendingRevertPath);
  return outcome;
}

std::string DisplaySwitchMessage(const DisplaySwitchOutcome& outcome) {
  if (outcome.AsAsked()) return std::string();
  if (outcome.busy) return switch_texts::kSwitchBusyParagraph;
  std::string message;
  if (!outcome.forward.AsAsked()) {
    message += FillPlaceholders(switch_texts::kSwitchDiffersParagraph,
                                       {DisplayDifferencesText(outcome.forward.differences)});
    message += '\n';
  }
  if (outcome.reverted) {
    if (outcome.back.AsAsked()) {
      message += switch_texts::kRevertDoneParagraph;
      message += "\n\n";
    } else {
      message += FillPlaceholders(switch_texts::kRevertDiffersParagraph,
                                         {DisplayDifferencesText(outcome.back.differences)});
      message += '\n';
    }
  }
  message += switch_texts::kLiveRowNote;
  return message;
}

}  // namespace vantry
