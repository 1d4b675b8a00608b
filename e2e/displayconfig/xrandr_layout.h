// The X server's own view of the desktop, changed from inside Wine: xrandr is
// started as a Unix program (Wine runs a non-Windows executable directly and
// hands back no process to wait for), and the test then waits until Wine's
// monitors show the change.
#pragma once

#include <string>

namespace displayconfig_e2e {

// Starts /usr/bin/xrandr with `arguments` on Wine's display; false when it
// could not be started.
bool RunXrandr(const std::string& arguments);

// The xrandr arguments of the desktop layout "three": DUMMY0 1024x768 primary,
// DUMMY1 800x600 right of it, DUMMY2 1280x1024 left of it.
extern const char kThreeLayout[];

}  // namespace displayconfig_e2e
