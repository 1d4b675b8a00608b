// Paths of the library's files: the folder of the library's module file, and
// joining and splitting paths. The paths are UTF-16 as the system gives them,
// so a folder named in any script ("José", "简体", "表") is kept exactly.
#pragma once

#include <string>

#include "platform/file_path.h"

namespace vantry {

// The path of `name` in the folder of `moduleFile` (the folder itself,
// without its trailing backslash, for a null name). A bare name when the
// module's file is unknown (empty) or has no folder.
FilePath GetModulePath(const FilePath& moduleFile, const char* name);

// `dir` followed by `name`, with doubled backslashes made single (a leading
// UNC "\\" of the directory kept). A name that is itself a UNC path is
// returned as it stands.
FilePath JoinPath(const FilePath& dir, const FilePath& name);

// Drive ("C:") and directory (ending in its separator) of a path, like the
// runtime's path splitting.
FilePath DriveAndDirectory(const FilePath& path);

}  // namespace vantry
