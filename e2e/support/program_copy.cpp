#include "e2e/support/program_copy.h"

#include <windows.h>

#include <vector>

namespace e2e {

std::wstring WideProgramFolder() {
  std::vector<wchar_t> path(32768);
  const DWORD length = ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
  const std::wstring file(path.data(), length);
  return file.substr(0, file.find_last_of(L'\\') + 1);
}

void RemoveTree(const std::wstring& folder) {
  WIN32_FIND_DATAW found;
  HANDLE search = ::FindFirstFileW((folder + L"*").c_str(), &found);
  if (search != INVALID_HANDLE_VALUE) {
    do {
      const std::wstring name = found.cFileName;
      if (name == L"." || name == L"..") continue;
      const std::wstring path = folder + name;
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
  bytes->clear();
  char block[4096];
  DWORD got = 0;
  while (::ReadFile(file, block, sizeof block, &got, nullptr) && got > 0) bytes->append(block, got);
  ::CloseHandle(file);
  return true;
}

ProgramCopy::ProgramCopy(const std::wstring& prefix, const std::wstring& folderName) {
  wchar_t temp[MAX_PATH] = L"";
  ::GetTempPathW(MAX_PATH, temp);
  WIN32_FIND_DATAW found;
  HANDLE stale = ::FindFirstFileW((std::wstring(temp) + prefix + L"*").c_str(), &found);
  if (stale != INVALID_HANDLE_VALUE) {
    do {
      RemoveTree(std::wstring(temp) + found.cFileName + L"\\");
    } while (::FindNextFileW(stale, &found));
    ::FindClose(stale);
  }
  parent_ = std::wstring(temp) + prefix + std::to_wstring(::GetCurrentProcessId()) + L"\\";
  path_ = parent_ + folderName + L"\\";
  ::CreateDirectoryW(parent_.c_str(), nullptr);
  ::CreateDirectoryW(path_.c_str(), nullptr);
  const std::wstring from = WideProgramFolder();
  for (const wchar_t* name : {L"Vantry.exe", L"Keyhold.dll", L"keymap.dat", L"command.tbl"}) {
    copied_ = ::CopyFileW((from + name).c_str(), File(name).c_str(), FALSE) != FALSE && copied_;
  }
}

ProgramCopy::~ProgramCopy() { RemoveTree(parent_); }

}  // namespace e2e
