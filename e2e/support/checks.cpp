#include "e2e/support/checks.h"

#include <cstdarg>
#include <cstdio>

namespace e2e {
namespace {

int g_checks = 0;
int g_failures = 0;

}  // namespace

bool Check(bool ok, const char* file, int line, const char* format, ...) {
  ++g_checks;
  if (ok) return true;
  ++g_failures;
  // What the program printed so far comes first, so the failure stands where it happened.
  std::fflush(stdout);
  std::fprintf(stderr, "%s:%d: check failed: ", file, line);
  va_list args;
  va_start(args, format);
  std::vfprintf(stderr, format, args);
  va_end(args);
  std::fputc('\n', stderr);
  std::fflush(stderr);
  return false;
}

int ExitCode(const char* programName) {
  const bool passed = g_failures == 0 && g_checks > 0;
  std::printf("%s: %s (%d checks, %d failed)\n", programName, passed ? "PASSED" : "FAILED", g_checks, g_failures);
  std::fflush(stdout);
  return passed ? 0 : 1;
}

}  // namespace e2e
