/*
 * Keeps two file-level counters for the whole test program. Each Check counts one check and, when
 * its condition is false, also counts a failure and prints a FAILED file:line message to stdout.
 * Finish prints the totals and turns them into the exit code. RectText formats a rectangle into
 * one of four static buffers, used in turn.
 */
#include "e2e/monitors/e2e_check.h"

#include <cstdarg>
#include <cstdio>

namespace monitors_e2e {
namespace {

int g_checks = 0;
int g_failures = 0;

}  // namespace

bool Check(bool condition, const char* file, int line, const char* format, ...) {
  ++g_checks;
  if (condition) return true;
  ++g_failures;
  std::fprintf(stdout, "FAILED %s:%d: ", file, line);
  va_list args;
  va_start(args, format);
  std::vfprintf(stdout, format, args);
  va_end(args);
  std::fputc('\n', stdout);
  std::fflush(stdout);
  return false;
}

int Finish(const char* programName) {
  std::printf("%s: %d checks, %d failed\n", programName, g_checks, g_failures);
  std::fflush(stdout);
  // A run that made no checks at all also exits with 1, so a program that skipped every test
  // cannot report success.
  return (g_failures == 0 && g_checks > 0) ? 0 : 1;
}

const char* RectText(const RECT& rect) {
  // The buffers are reused in turn, so a fifth call overwrites the text the first call returned.
  static char buffers[4][64];
  static int next = 0;
  char* buffer = buffers[next];
  next = (next + 1) % 4;
  std::snprintf(buffer, sizeof buffers[0], "{%ld, %ld, %ld, %ld}", static_cast<long>(rect.left),
                static_cast<long>(rect.top), static_cast<long>(rect.right), static_cast<long>(rect.bottom));
  return buffer;
}

bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

}  // namespace monitors_e2e
