/*
 * Builds a disposable copy of the program in a fresh folder under the temporary folder, keeping
 * paths wide. ProgramCopy first removes leftovers matching its prefix. It then lets a
 * ScratchFolder create <prefix><pid> (removed along with it), makes the named subfolder inside,
 * and copies four files there from the running program's folder. RemoveTree deletes recursively,
 * and ReadWholeFileW reads a file into bytes.
 */
#include "e2e/support/program_copy.h"

#include <windows.h>

#include <vector>

namespace e2e {

std::wstring WideProgramFolder() {
  std::vector<wchar_t> path(32768);
  const DWORD length = ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
  const std::wstring file(path.data(), length);
  // Without any backslash, find_last_of gives npos, and npos + 1 wraps to 0, giving an empty
  // string.
  return file.substr(0, file.find_last_of(L'\\') + 1);
}

void RemoveTree(const std::wstring& folder) {
  WIN32_FIND_DATAW found;
  HANDLE search = ::FindFirstFileW((folder + L"*").c_str(), &found);
  if (search != INVALID_HANDLE_VALUE) {
    do {
      const std::wstring name = found.cFileName;
      // Each listing includes . and .., which would otherwise recurse into the folder itself and
      // its parent.
      if (name == L"." || name == L"..") continue;
      const std::wstring path = folder + name;
      // RemoveDirectoryW only removes empty folders, so contents go first. Read-only files get a
      // normal attribute because DeleteFileW refuses them.
      if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        RemoveTree(path + L"\\");
      } else {
        ::SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
        ::DeleteFileW(path.c_str());
      }
    } while (::FindNextFileW(search, &found));
    ::FindClose(search);
  }
  ::RemoveDirectoryW(folder.c_str());
}

bool ReadWholeFileW(const std::wstring& path, std::string* bytes) {
  HANDLE file = ::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  // bytes is cleared only once the open has succeeded. Reading stops at end of file (got is 0) or
  // on a read error.
  bytes->clear();
  char block[4096];
  DWORD got = 0;
  while (::ReadFile(file, block, sizeof block, &got, nullptr) && got > 0) bytes->append(block, got);
  ::CloseHandle(file);
  return true;
}

namespace {

// The temporary folder, once what an interrupted run left there is gone.
std::string TempFolderWithoutStale(const std::string& prefix) {
  const std::string temp = TempFolder();
  WIN32_FIND_DATAA found;
  HANDLE stale = ::FindFirstFileA((temp + prefix + "*").c_str(), &found);
  if (stale != INVALID_HANDLE_VALUE) {
    do {
      // Every <prefix>* match is removed as a folder. This run's <prefix><pid> is not created
      // until the ScratchFolder is built after this returns.
      RemoveTree(FromAnsi(temp + found.cFileName + "\\"));
    } while (::FindNextFileA(stale, &found));
    ::FindClose(stale);
  }
  return temp;
}

}  // namespace

// Members initialise in declaration order: parent_, then parentPath_ from its path, then path_
// from parentPath_. That order in the class is required for these initialisers.
ProgramCopy::ProgramCopy(const std::string& prefix, const std::wstring& folderName)
    : parent_(TempFolderWithoutStale(prefix), prefix),
      parentPath_(FromAnsi(parent_.path())),
      path_(parentPath_ + folderName + L"\\") {
  ::CreateDirectoryW(path_.c_str(), nullptr);
  const std::wstring from = WideProgramFolder();
  for (const wchar_t* name : {L"Vantry.exe", L"Keyhold.dll", L"keymap.dat", L"command.tbl"}) {
    // The CopyFileW call comes before `&& copied_`, so a failed copy does not skip the remaining
    // files. FALSE allows overwriting.
    copied_ = ::CopyFileW((from + name).c_str(), File(name).c_str(), FALSE) != FALSE && copied_;
  }
}

}  // namespace e2e
