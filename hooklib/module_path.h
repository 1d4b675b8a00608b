// Paths of the library's files: the folder of the library's module file, and
// joining and splitting paths. Every scan steps over double-byte characters, so
// a trail byte 0x5C of code page 932 is never taken for a separator.
#pragma once

#include <string>

// The path of `name` in the library module's directory (the directory itself,
// without its trailing backslash, for a null name).
std::string GetModulePath(const char* name);

// `dir` followed by `name`, with doubled backslashes made single (a leading
// UNC "\\" of the directory kept). A name that is itself a UNC path is
// returned as it stands.
std::string JoinPath(const std::string& dir, const std::string& name);

// Drive ("C:") and directory (ending in its separator) of a path, like the
// runtime's path splitting but with double-byte characters stepped over.
std::string DriveAndDirectory(const std::string& path);
