// Converting UTF-8 text to the system's ANSI code page, the code page of every
// text of the key map (code page 932 on the systems the program is made for).
#pragma once

#include <string>

namespace vantry {

// False, with *ansi unchanged, when `utf8` is not valid UTF-8. A character
// the ANSI code page lacks becomes the code page's default character.
bool Utf8ToAnsi(const std::string& utf8, std::string* ansi);

}  // namespace vantry
