/*
 * Provides ANSI folder paths, their wide conversion, and ScratchFolder: a per-process folder
 * created in its constructor and removed by the wide RemoveTree in its destructor.
 */
#include "e2e/support/scratch_folder.h"

#include <windows.h>

#include "e2e/support/program_copy.h"

namespace e2e {

std::string CurrentFolder() {
  char current[MAX_PATH] = "";
  ::GetCurrentDirectoryA(sizeof current, current);
  // GetTempPathA already ends in a backslash. GetCurrentDirectoryA does not, except at a drive
  // root, so one is added here.
  return std::string(current) + "\\";
}

std::string TempFolder() {
  char temp[MAX_PATH] = "";
  ::GetTempPathA(sizeof temp, temp);
  return temp;
}

std::wstring FromAnsi(const std::string& path) {
  std::wstring wide(path.size(), L'\0');
  // An ANSI string never needs more UTF-16 units than it has bytes, so the buffer is sized by
  // bytes, then shrunk to what was converted. A result of 0 leaves it empty.
  wide.resize(static_cast<std::size_t>(::MultiByteToWideChar(CP_ACP, 0, path.data(), static_cast<int>(path.size()),
                                                             &wide[0], static_cast<int>(wide.size()))));
  return wide;
}

// The process id in the name keeps concurrent runs in separate folders.
ScratchFolder::ScratchFolder(const std::string& parent, const std::string& prefix)
    : path_(parent + prefix + std::to_string(::GetCurrentProcessId()) + "\\") {
  ::CreateDirectoryA(path_.c_str(), nullptr);
}

ScratchFolder::~ScratchFolder() { RemoveTree(FromAnsi(path_)); }

}  // namespace e2e
