// Starting Vantry with Windows: the value "Vantry" of the current user's Run
// key holds the quoted full path of this Vantry.exe followed by /startup. The
// tray menu's check item shows whether that value starts this very copy, and
// choosing it writes or removes the value.
#pragma once

#include <string>

#include "platform/registry_services.h"

namespace vantry {

constexpr char kRunKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";
constexpr char kRunValueName[] = "Vantry";

// The Run value that starts the program at `programPath`.
std::string RunValueFor(const std::string& programPath);
// The program a Run value starts: the text inside its leading double quotes,
// or, unquoted, the text up to the first blank.
std::string ProgramOfRunValue(const std::string& value);
// Whether two Shift_JIS paths name the same file as Windows compares names:
// ASCII letters without regard to case ('/' as '\'); the bytes of a
// double-byte character only as they are, so "ソ" (0x83 0x5C) is never "ス" (0x83 0x58).
bool SamePath(const std::string& a, const std::string& b);

class StartWithWindows {
 public:
  // `programPath` is this Vantry.exe's full path in Shift_JIS.
  StartWithWindows(IRegistryServices& registry, std::string programPath);

  // The check of the menu item: the value exists and starts this copy.
  bool IsOn();
  // The menu item was chosen: registers this copy when it is off (replacing a
  // value that starts another copy), removes the value when it is on. Empty
  // when done; otherwise the message to show, and nothing changed.
  std::string Toggle();

 private:
  IRegistryServices& registry_;
  std::string programPath_;
};

}  // namespace vantry
