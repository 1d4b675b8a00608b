#include "e2e/displayconfig/xrandr_layout.h"

#include <windows.h>

#include <vector>

namespace displayconfig_e2e {

// In X's coordinates the root starts at the left-most monitor (DUMMY2).
const char kThreeLayout[] =
    "--output DUMMY0 --mode 1024x768 --pos 1280x0 --primary "
    "--output DUMMY1 --mode 800x600 --pos 2304x0 "
    "--output DUMMY2 --mode 1280x1024 --pos 0x0";

bool RunXrandr(const std::string& arguments) {
  std::string command = "/usr/bin/xrandr " + arguments;
  std::vector<char> line(command.begin(), command.end());
  line.push_back('\0');
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!::CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
    return false;
  }
  // A Unix program comes back without handles; a Windows one would not.
  if (process.hThread != nullptr) ::CloseHandle(process.hThread);
  if (process.hProcess != nullptr) {
    ::WaitForSingleObject(process.hProcess, 10000);
    ::CloseHandle(process.hProcess);
  }
  return true;
}

}  // namespace displayconfig_e2e
