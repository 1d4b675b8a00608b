// Converting UTF-8 text to code page 932 (Shift_JIS), the code page of every
// text of the key map, whatever the system's ANSI code page is.
#pragma once

#include <string>

namespace vantry {

// False, with *cp932 unchanged, when `utf8` is not valid UTF-8. A character
// Shift_JIS lacks becomes '?'.
bool Utf8ToCp932(const std::string& utf8, std::string* cp932);

}  // namespace vantry
