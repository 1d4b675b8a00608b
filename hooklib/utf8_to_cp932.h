// Converting UTF-8 text to code page 932, the code page of every text of the
// key map and the alias table, whatever the system's ANSI code page is.
#pragma once

#include <string>

namespace vantry {

// False, with *cp932 unchanged, when `utf8` is not valid UTF-8. A character
// code page 932 lacks becomes '?' and sets *lossy (when given).
bool Utf8ToCp932(const std::string& utf8, std::string* cp932, bool* lossy);

}  // namespace vantry
