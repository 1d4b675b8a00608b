// Checks for the Windows test programs: every check is counted, a failed one
// is printed with its place, and the program's exit code is the verdict.
#pragma once

namespace e2e {

// Counts the check and, unless `ok`, reports the printf-style message as a
// failure at file:line. Returns `ok`.
bool Check(bool ok, const char* file, int line, const char* format, ...) __attribute__((format(gnu_printf, 4, 5)));

// Prints the program's summary; 0 when at least one check ran and none failed, else 1.
int ExitCode(const char* programName);

}  // namespace e2e

// The condition's own text is the message.
#define E2E_CHECK(condition) ::e2e::Check((condition), __FILE__, __LINE__, "%s", #condition)
// A printf-style message says what was found.
#define E2E_CHECK_THAT(condition, ...) ::e2e::Check((condition), __FILE__, __LINE__, __VA_ARGS__)
