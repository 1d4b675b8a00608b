#pragma once

namespace vantry {

// Copies the first token of `source` into `destination` (at least as long as
// the source plus its terminator) and returns the number of source bytes
// consumed, so that the rest begins at source + result. The token ends at
// `separator` or a line feed, which is consumed but not copied; with
// `quotes`, single quotes protect separators and stay in the token.
// Double-byte characters (code page 932) are stepped over as one unit.
int SplitFirstToken(const char* source, char* destination, char separator, bool quotes);

}  // namespace vantry
