// UTF-16 text in a test's messages: printable ASCII as it is, every other
// unit as \uXXXX, so a failure reads the same whatever the console's code page.
#pragma once

#include <string>

namespace e2e {

std::string Narrow(const std::wstring& text);

}  // namespace e2e
