#include "app/program_folder_win32.h"

#include <vector>

#include "platform/wide_win32.h"

namespace {

std::wstring WideProgramPath() {
  std::vector<wchar_t> buffer(MAX_PATH);
  for (;;) {
    const DWORD length = ::GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (length == 0) return std::wstring();
    if (length < buffer.size()) return std::wstring(buffer.data(), length);
    if (buffer.size() >= 32768) return std::wstring();
    buffer.resize(buffer.size() * 2);
  }
}

}  // namespace

std::string ProgramPath() { return vantry::Cp932(WideProgramPath()); }

bool EnterProgramFolder() {
  // The folder is cut from the wide path itself, so that it is right even
  // when Shift_JIS cannot hold its name.
  const std::wstring path = WideProgramPath();
  const std::size_t separator = path.find_last_of(L"\\/");
  if (separator == std::wstring::npos) return false;
  std::wstring folder = path.substr(0, separator);
  if (folder.size() == 2 && folder[1] == L':') folder += L'\\';
  return ::SetCurrentDirectoryW(folder.c_str()) != FALSE;
}
