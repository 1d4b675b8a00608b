// This thread's message queue, pumped while a test waits: for what another
// process does (polled), for what arrives as a message, or for a while.
#pragma once

#include <windows.h>

#include <functional>

namespace e2e {

// Handles every message queued for this thread, then returns.
void PumpPendingMessages();
// Pumps until `done` holds or `timeoutMs` has passed; true when it held. `done`
// is asked at least once a millisecond, so it may watch other processes too.
bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs);
void PumpFor(DWORD milliseconds);

}  // namespace e2e
