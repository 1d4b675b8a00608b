// Checks for the monitor test programs: each failed check is printed with
// its place, and the program's exit code says whether any failed.
#pragma once

#include "platform/win_types.h"

namespace monitors_e2e {

// Records a failure (printf-style message) unless `condition` holds; returns `condition`.
bool Check(bool condition, const char* file, int line, const char* format, ...);
// 0 when every check passed, 1 otherwise; prints a summary.
int Finish(const char* programName);
// "{l, t, r, b}" in a static buffer of its own per call slot (up to 4 live at once).
const char* RectText(const RECT& rect);
bool SameRect(const RECT& a, const RECT& b);

}  // namespace monitors_e2e

#define CHECK_THAT(condition, ...) ::monitors_e2e::Check((condition), __FILE__, __LINE__, __VA_ARGS__)
