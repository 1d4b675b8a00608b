// The one way the program and the library read a module's own path: wide,
// grown until the whole path fits, so that a folder whose name Shift_JIS (or
// the ANSI code page) cannot hold is named exactly.
#pragma once

#include "platform/file_path.h"
#include "platform/win_types.h"

namespace vantry {

// GetModuleFileNameW: the full path of a module of this process (null: the
// program's own file); empty when the system gives none.
FilePath ModuleFileName(HMODULE module);

}  // namespace vantry
