/*
 * Turns session and power messages into hook checks; Start remembers whether registration took, so
 * Stop unregisters only then and only once, and events not tested here are ignored.
 */
#include "app/session_watch.h"

namespace vantry {

void SessionWatch::Start() { started_ = host_.RegisterSessionNotification(); }

void SessionWatch::Stop() {
  if (!started_) return;
  started_ = false;
  host_.UnregisterSessionNotification();
}

void SessionWatch::OnSessionChange(WPARAM event) {
  if (event == WTS_SESSION_UNLOCK || event == WTS_CONSOLE_CONNECT || event == WTS_REMOTE_CONNECT) library_.CheckHook();
}

void SessionWatch::OnPowerBroadcast(WPARAM event) {
  if (event == PBT_APMRESUMEAUTOMATIC || event == PBT_APMRESUMESUSPEND) library_.CheckHook();
}

}  // namespace vantry
