#include "app/program_folder_win32.h"

#include "platform/module_file_win32.h"

namespace vantry {

FilePath ProgramPath() { return ModuleFileName(nullptr); }

bool EnterProgramFolder() {
  // The folder is cut from the wide path itself, so that it is right even
  // when Shift_JIS cannot hold its name.
  const FilePath path = ProgramPath();
  const std::size_t separator = path.find_last_of(u"\\/");
  if (separator == FilePath::npos) return false;
  std::wstring folder(path.begin(), path.begin() + static_cast<std::ptrdiff_t>(separator));
  if (folder.size() == 2 && folder[1] == L':') folder += L'\\';
  return ::SetCurrentDirectoryW(folder.c_str()) != FALSE;
}

}  // namespace vantry
