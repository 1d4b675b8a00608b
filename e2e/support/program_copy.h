// A copy of Vantry.exe, Keyhold.dll, keymap.dat and command.tbl in a folder
// of the test's choosing under %TEMP%, for tests about where the program is
// kept (a folder name in another script, a start from another directory).
// Paths stay UTF-16 throughout, so any folder name can be used.
#pragma once

#include <string>

#include "e2e/support/scratch_folder.h"

namespace e2e {

// The folder of the running program, ending in a backslash.
std::wstring WideProgramFolder();

// Removes `folder` (ending in a backslash) with everything in it, read-only files too.
void RemoveTree(const std::wstring& folder);

bool ReadWholeFileW(const std::wstring& path, std::string* bytes);

// %TEMP%\<prefix><pid>\<folderName>\ holding the copy, removed at the end;
// what an interrupted run left under %TEMP%\<prefix>* goes first.
class ProgramCopy {
 public:
  ProgramCopy(const std::string& prefix, const std::wstring& folderName);

  bool copied() const { return copied_; }
  // The folder holding the copy, ending in a backslash.
  const std::wstring& path() const { return path_; }
  // The folder above it: a current directory that is not the program's own.
  const std::wstring& parent() const { return parentPath_; }
  std::wstring File(const wchar_t* name) const { return path_ + name; }
  std::wstring Exe() const { return File(L"Vantry.exe"); }

 private:
  ScratchFolder parent_;
  std::wstring parentPath_;
  std::wstring path_;
  bool copied_ = true;
};

}  // namespace e2e
