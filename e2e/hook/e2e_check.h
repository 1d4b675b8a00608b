// Checks for the Windows test programs: a failed check is printed with its
// place and counted; the program's exit code is the count's verdict.
#pragma once

#include <cstdio>

namespace hooke2e {

inline int& FailureCount() {
  static int count = 0;
  return count;
}

inline bool Check(bool ok, const char* what, const char* file, int line) {
  if (!ok) {
    ++FailureCount();
    std::fprintf(stderr, "%s:%d: check failed: %s\n", file, line, what);
    std::fflush(stderr);
  }
  return ok;
}

inline int ExitCode() {
  std::printf("%s (%d failed checks)\n", FailureCount() == 0 ? "PASSED" : "FAILED", FailureCount());
  return FailureCount() == 0 ? 0 : 1;
}

}  // namespace hooke2e

#define E2E_CHECK(condition) ::hooke2e::Check((condition), #condition, __FILE__, __LINE__)
