// Paths beside the library module, in UTF-16: every character is one unit
// here (or a surrogate pair, whose halves are never a separator), so no
// second byte of a double-byte character can be taken for a backslash.
#include "hooklib/module_path.h"

namespace vantry {
namespace {

bool IsSeparator(char16_t c) { return c == u'\\' || c == u'/'; }

// Every pair of backslashes made one, left to right without overlap, from `from` on.
FilePath CollapseDoubledBackslashes(const FilePath& text, std::size_t from) {
  FilePath result = text.substr(0, from);
  for (std::size_t i = from; i < text.size(); ++i) {
    result += text[i];
    if (text[i] == u'\\' && i + 1 < text.size() && text[i + 1] == u'\\') ++i;
  }
  return result;
}

bool IsDriveLetter(char16_t c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); }

}  // namespace

FilePath DriveAndDirectory(const FilePath& path) {
  std::size_t directoryEnd = 0;
  for (std::size_t i = 0; i < path.size(); ++i) {
    if (IsSeparator(path[i])) directoryEnd = i + 1;
  }
  // A drive letter without a directory ("C:x.dll") still keeps its drive.
  if (directoryEnd == 0 && path.size() >= 2 && path[1] == u':' && IsDriveLetter(path[0])) directoryEnd = 2;
  return path.substr(0, directoryEnd);
}

FilePath JoinPath(const FilePath& dir, const FilePath& name) {
  if (name.size() >= 2 && name[0] == u'\\' && name[1] == u'\\') return name;
  // A name starting with ".." is appended like any other: the system resolves
  // "C:\a\b\..\x" to C:\a\x itself, and "..x" is an ordinary file name.
  FilePath joined = dir;
  if (!joined.empty() && !name.empty() && !IsSeparator(joined.back()) && joined.back() != u':') joined += u'\\';
  joined += name;
  // The two backslashes that open a UNC directory are the only pair that stays.
  const bool unc = joined.size() >= 2 && joined[0] == u'\\' && joined[1] == u'\\';
  return CollapseDoubledBackslashes(joined, unc ? 2 : 0);
}

FilePath GetModulePath(const FilePath& moduleFile, const char* name) {
  FilePath path = DriveAndDirectory(moduleFile);
  if (name) path = JoinPath(path, FilePath(name, name + std::char_traits<char>::length(name)));
  // "C:\" stays whole: "C:" alone would mean the drive's current directory.
  const bool driveRoot = path.size() == 3 && path[1] == u':' && IsDriveLetter(path[0]);
  if (!driveRoot && !path.empty() && path.back() == u'\\') path.pop_back();
  return path;
}

}  // namespace vantry
