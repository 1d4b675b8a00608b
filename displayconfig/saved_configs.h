// The saved configurations used from outside the screen settings dialog (the
// command line): applying one by its name, and listing them.
#pragma once

#include <string>

#include "displayconfig/display_apply.h"
#include "displayconfig/monitor_config.h"
#include "platform/display_services.h"
#include "platform/monitor_services.h"

namespace vantry {

enum class ApplyByNameStatus {
  kApplied,         // every change was accepted
  kRefused,         // applied, but the system refused some changes
  kUnknownName,     // no saved configuration has that name: nothing was changed
  kFileMissing,     // there is no configuration file: nothing was changed
  kFileUnreadable,  // the file could not be read: nothing was changed
};

struct ApplyByNameResult {
  ApplyByNameStatus status = ApplyByNameStatus::kUnknownName;
  // The file was read only up to damage; the name was looked for in what was read.
  bool fileDamaged = false;
  RefusedDisplayChanges refused;
};

// The index of the first configuration named exactly `name` (bytes, case
// sensitive, the text before the NUL), or -1.
int FindConfigByName(const CMonitorConfig& config, const std::string& name);

// Reads the file at `path` and switches the desktop from the layout there now
// to the saved configuration of that name, through the dialog's road. The
// file is only read.
ApplyByNameResult ApplySavedConfigByName(const std::string& path, const std::string& name,
                                         IDisplayServices& display, IMonitorServices& monitors);

// One block per configuration, numbered from 1 as the dialog's rows are:
//   1: 会議室
//      \\.\DISPLAY1  1024 x 768  (0,0)-(1024,768)
std::string ListSavedConfigs(const CMonitorConfig& config);

}  // namespace vantry
