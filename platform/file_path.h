// A file's path as the system takes it: UTF-16, whatever characters the
// names of its folders hold ("C:\Users\José\简体"). The files' contents may be
// Shift_JIS; their paths never pass through it, so that no folder name comes
// back with '?' in place of a character that Shift_JIS lacks.
#pragma once

#include <string>
#include <string_view>

namespace vantry {

using FilePath = std::u16string;

// The path as the user reads it inside a Shift_JIS text (a character that
// Shift_JIS lacks shows as '?'; the path itself is never taken from it).
std::string PathForUser(const FilePath& path);

// A Shift_JIS path (a relative name such as "MonitorInfo.dat", or a path
// typed by the user) as the system takes it.
FilePath PathFromCp932(std::string_view cp932);

// The path in the multibyte form the native build's C library opens (UTF-8).
std::string NativePathBytes(const FilePath& path);

}  // namespace vantry
