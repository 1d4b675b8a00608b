// Starting Vantry with Windows: the value "Vantry" of the current user's Run
// key holds the quoted full path of this Vantry.exe followed by /startup. The
// tray menu's check item shows whether that value starts this very copy, and
// choosing it writes or removes the value.
#pragma once

#include <string>

#include "platform/file_path.h"
#include "platform/registry_services.h"

namespace vantry {

constexpr char kRunKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";
constexpr char kRunValueName[] = "Vantry";

// The Run value that starts the program at `programPath`.
std::u16string RunValueFor(const FilePath& programPath);
// The program a Run value starts: the text inside its leading double quotes,
// or, unquoted, the text up to the first blank.
FilePath ProgramOfRunValue(const std::u16string& value);
// Whether two paths name the same file: ASCII letters without regard to case
// ('/' as '\'), every other character as it is (no '[' for '{').
bool SamePath(const FilePath& a, const FilePath& b);

class StartWithWindows {
 public:
  // `programPath` is this Vantry.exe's full path as the system gives it.
  StartWithWindows(IRegistryServices& registry, FilePath programPath);

  // The check of the menu item: the value exists and starts this copy.
  bool IsOn();
  // The menu item was chosen: registers this copy when it is off (replacing a
  // value that starts another copy), removes the value when it is on. Empty
  // when done; otherwise the message to show, and nothing changed.
  std::string Toggle();

 private:
  IRegistryServices& registry_;
  FilePath programPath_;
};

}  // namespace vantry
