// Run from a copy beside a copy of Keyhold.dll: loads the key map that lies
// beside that library and reports through its exit code whether the chords
// the folder test wrote there are found.
//   0: both found, from the library in the program's own folder
//   1: a chord missing or wrong, 2: the library was loaded from elsewhere
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "hooklib/keyhold.h"

namespace {

std::string FolderOf(HMODULE module) {
  char path[MAX_PATH] = {};
  ::GetModuleFileNameA(module, path, MAX_PATH - 1);
  std::string folder = path;
  // The last separator: step over double-byte characters, whose second byte may be 0x5C.
  std::size_t end = 0;
  for (std::size_t i = 0; i < folder.size(); ++i) {
    if (::IsDBCSLeadByteEx(932, static_cast<BYTE>(folder[i])) && i + 1 < folder.size()) {
      ++i;
      continue;
    }
    if (folder[i] == '\\') end = i + 1;
  }
  folder.erase(end);
  return folder;
}

bool FindsCommand(UINT virtKey, bool shift, const char* expected) {
  LPCSTR text = nullptr;
  const bool found = SA_findCommand(virtKey, shift, false, false, false, &text);
  std::printf("key %u: %s\n", virtKey, found ? text : "(none)");
  return found && std::strcmp(text, expected) == 0;
}

}  // namespace

int main() {
  if (FolderOf(::GetModuleHandleA("Keyhold.dll")) != FolderOf(nullptr)) return 2;
  sa_initCmdTextMap();
  const bool ok = FindsCommand(VK_F7, true, "CMD_ICONIC") && FindsCommand(VK_F8, false, "CMD_MAXIMIZE");
  sa_termCmdTextMap();
  return ok ? 0 : 1;
}
