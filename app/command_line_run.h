// Running a command-line request other than a plain start: what it prints on
// the standard output and error handles, and the exit code. Portable; the
// program's Windows part supplies the services and writes the texts out.
#pragma once

#include <string>

#include "app/command_line.h"
#include "monitors/remember_window_layout.h"
#include "platform/display_services.h"
#include "platform/monitor_services.h"

namespace vantry {

// The resident copy of Vantry, as a command-line copy reaches it.
class IResidentCopy {
 public:
  enum class Answer {
    kAccepted,    // the resident copy took the text
    kNoResident,  // no resident copy runs
    kRefused,     // it runs, but did not take the text (or did not answer)
  };
  virtual ~IResidentCopy() = default;
  virtual Answer SendCommandText(const std::string& text) = 0;
};

struct CommandLineServices {
  IDisplayServices& display;
  IMonitorServices& monitors;
  IResidentCopy& resident;
  // The configuration file as opened (relative to the current directory) and
  // as the user is told about it.
  std::string configPath;
  std::string shownConfigPath;
  // Asks the resident to record its window layout before the switch; none: nothing is recorded.
  IWindowLayoutRecorder* layoutRecorder = nullptr;
};

struct CommandLineOutput {
  int exitCode = kExitOk;
  std::string out;  // Shift_JIS
  std::string err;  // Shift_JIS
};

CommandLineOutput RunCommandLine(const CommandLineRequest& request, CommandLineServices& services);

}  // namespace vantry
