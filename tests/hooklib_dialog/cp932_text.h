// UTF-8 spellings turned into the code-page-932 bytes the library works with.
#pragma once

#include <string>

namespace dialogtest {

std::string Sjis(const std::string& utf8);

}  // namespace dialogtest
