// This Vantry.exe's own path and folder, asked of the system through the wide
// functions so that a folder of any name is right whatever the ANSI code page
// is.
#pragma once

#include "platform/file_path.h"

namespace vantry {

// The full path of this Vantry.exe, exactly as the system names it.
FilePath ProgramPath();

// Makes this Vantry.exe's folder the current directory (for /startup: a
// program started from the Run key starts in the system folder). False when
// the system refused.
bool EnterProgramFolder();

}  // namespace vantry
