// /startup: how the Run key starts Vantry. A program started from there runs in
// the system folder, where MonitorInfo.dat does not belong, so Vantry first
// takes its own folder as the current directory, then starts as usual.
#pragma once

#include <string>
#include <vector>

namespace vantry {

// Removes every /startup (or -startup, any letter case) from the arguments;
// true when there was one.
bool TakeStartupSwitch(std::vector<std::string>* arguments);

}  // namespace vantry
