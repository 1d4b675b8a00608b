// The command line's Windows side: reaching the resident copy, and writing
// what a request prints to the console it was started from (or a message
// box when there is none).
#pragma once

#include "app/command_line.h"
#include "app/command_line_run.h"
#include "platform/win_types.h"

namespace vantry {

// The resident copy: the process that holds the single-instance mutex, whose
// main dialog (class "#32770", caption "Vantry", the monitor count control)
// belongs to a process running a program of the same file name as this one.
class Win32ResidentCopy final : public IResidentCopy {
 public:
  Answer SendCommandText(const std::string& text) override;
  // Its main dialog exists and takes a message within a few seconds.
  bool Answers();
};

// Runs a request other than a plain start; returns the exit code.
int RunCommandLineRequest(const CommandLineRequest& request);

}  // namespace vantry
