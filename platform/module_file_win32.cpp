#include "platform/module_file_win32.h"

#include <vector>

namespace vantry {

FilePath ModuleFileName(HMODULE module) {
  // A long path (\\?\ or a long-path-aware system) may exceed MAX_PATH; the
  // call then fills the buffer to the brim and the buffer grows.
  std::vector<wchar_t> buffer(MAX_PATH);
  for (;;) {
    const DWORD length = ::GetModuleFileNameW(module, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (length == 0) return FilePath();
    if (length < buffer.size()) return FilePath(buffer.begin(), buffer.begin() + length);
    if (buffer.size() >= 32768) return FilePath();
    buffer.resize(buffer.size() * 2);
  }
}

}  // namespace vantry
