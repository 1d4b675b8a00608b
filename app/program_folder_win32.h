// This Vantry.exe's own path and folder, asked of the system through the wide
// functions so that a folder with a Japanese name is right whatever the ANSI
// code page is.
#pragma once

#include <string>

// The full path of this Vantry.exe in Shift_JIS; a character Shift_JIS cannot
// hold comes back as '?'.
std::string ProgramPath();

// Makes this Vantry.exe's folder the current directory (for /startup: a
// program started from the Run key starts in the system folder). False when
// the system refused.
bool EnterProgramFolder();
