// Replacing a file's whole content so that a failure never costs what was
// saved before: the bytes go to a temporary file beside the target, are
// flushed to the disk, and only then does that file take the target's place.
#pragma once

#include <string>

namespace vantry {

// False on any error; the temporary file is then removed and the target left
// as it was.
bool ReplaceFileContents(const std::string& path, const std::string& bytes);

}  // namespace vantry
