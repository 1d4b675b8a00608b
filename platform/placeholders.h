// The one way a text of the catalog takes its variable parts: {0}, {1}, ...
// stand for the arguments in order, in every text of both modules.
#pragma once

#include <string>
#include <vector>

namespace vantry {

// Replaces {0} to {9} in the Shift_JIS `text` by the arguments; a placeholder
// without an argument and every other byte are kept as they are. Whole
// characters only: a '{' that is the trail byte of a double-byte character
// starts no placeholder.
std::string FillPlaceholders(const char* text, const std::vector<std::string>& arguments);

}  // namespace vantry
