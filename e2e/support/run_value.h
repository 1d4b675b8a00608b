// Vantry's value under HKCU\...\CurrentVersion\Run, which "Start with
// Windows" writes and removes; tests delete it before and after.
#pragma once

#include <windows.h>

#include <string>

namespace e2e {

// ERROR_SUCCESS with the value read, ERROR_FILE_NOT_FOUND when there is none.
LONG ReadRunValue(std::wstring* value);
void DeleteRunValue();

}  // namespace e2e
