#include "e2e/support/scratch_folder.h"

#include <windows.h>

namespace e2e {

std::string CurrentFolder() {
  char current[MAX_PATH] = "";
  ::GetCurrentDirectoryA(sizeof current, current);
  return std::string(current) + "\\";
}

std::string TempFolder() {
  char temp[MAX_PATH] = "";
  ::GetTempPathA(sizeof temp, temp);
  return temp;
}

ScratchFolder::ScratchFolder(const std::string& parent, const std::string& prefix)
    : path_(parent + prefix + std::to_string(::GetCurrentProcessId()) + "\\") {
  ::CreateDirectoryA(path_.c_str(), nullptr);
}

ScratchFolder::~ScratchFolder() {
  WIN32_FIND_DATAA found;
  HANDLE search = ::FindFirstFileA((path_ + "*").c_str(), &found);
  if (search != INVALID_HANDLE_VALUE) {
    do {
      if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
      const std::string file = path_ + found.cFileName;
      ::SetFileAttributesA(file.c_str(), FILE_ATTRIBUTE_NORMAL);
      ::DeleteFileA(file.c_str());
    } while (::FindNextFileA(search, &found));
    ::FindClose(search);
  }
  ::RemoveDirectoryA(path_.c_str());
}

}  // namespace e2e
