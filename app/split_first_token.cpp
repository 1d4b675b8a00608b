/*
 * Each byte goes to the same index of destination, so the terminator lands where the scan stopped.
 */
#include "app/split_first_token.h"

#include <cstring>

#include "platform/cp932.h"

namespace vantry {

int SplitFirstToken(const char* source, char* destination, char separator, bool quotes) {
  destination[0] = '\0';
  const std::size_t length = std::strlen(source);
  if (length == 0) return 0;

  std::size_t i = 0;
  bool inQuotes = false;
  bool stoppedAtSeparator = false;
  while (i < length) {
    const char c = source[i];
    if (cp932::IsLeadByte(c)) {
      destination[i] = c;
      if (i + 1 == length) {  // a lead byte without its trail byte
        ++i;
        break;
      }
      destination[i + 1] = source[i + 1];
      i += 2;
      continue;
    }
    if (quotes && c == '\'') inQuotes = !inQuotes;
    if (!inQuotes && (c == separator || c == '\n')) {
      stoppedAtSeparator = true;
      break;
    }
    destination[i] = c;
    ++i;
  }
  destination[i] = '\0';
  // Example: "a b" with separator ' ' copies "a" and returns 2; with quotes, "'x y' z" copies "'x
  // y'" and returns 6; without a separator the full length is returned, leaving the rest empty.
  return static_cast<int>(stoppedAtSeparator ? i + 1 : i);
}

}  // namespace vantry
