// Paths beside the library module. Every scan here steps over double-byte
// characters: in code page 932 many characters (表 0x95 0x5C, ソ 0x83 0x5C) carry
// a backslash byte as their second byte, which must never be taken for a
// separator.
#include <cstddef>

#include "hooklib/module_path.h"
#include "platform/cp932.h"
#include "platform/module_file.h"

namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// Position of the last character of the text (a double-byte character counts
// from its first byte), or npos for an empty text.
std::size_t LastCharPosition(const std::string& text) {
  std::size_t last = std::string::npos;
  for (std::size_t i = 0; i < text.size(); i += vantry::cp932::CharLength(text.data(), i, text.size())) {
    last = i;
  }
  return last;
}

bool EndsWithSingleByte(const std::string& text, char c) {
  const std::size_t last = LastCharPosition(text);
  return last != std::string::npos && last + 1 == text.size() && text[last] == c;
}

bool EndsWithSeparatorOrDrive(const std::string& text) {
  const std::size_t last = LastCharPosition(text);
  return last != std::string::npos && last + 1 == text.size() &&
         (IsSeparator(text[last]) || text[last] == ':');
}

// Every pair of backslashes made one, left to right without overlap, from
// `from` on; double-byte characters are copied whole.
std::string CollapseDoubledBackslashes(const std::string& text, std::size_t from) {
  std::string result = text.substr(0, from);
  std::size_t i = from;
  while (i < text.size()) {
    const std::size_t charLength = vantry::cp932::CharLength(text.data(), i, text.size());
    if (charLength == 1 && text[i] == '\\' && i + 1 < text.size() && text[i + 1] == '\\') {
      result += '\\';
      i += 2;
      continue;
    }
    result.append(text, i, charLength);
    i += charLength;
  }
  return result;
}

}  // namespace

std::string DriveAndDirectory(const std::string& path) {
  std::size_t directoryEnd = 0;
  std::size_t i = 0;
  while (i < path.size()) {
    const std::size_t charLength = vantry::cp932::CharLength(path.data(), i, path.size());
    if (charLength == 1 && IsSeparator(path[i])) directoryEnd = i + 1;
    i += charLength;
  }
  // A drive letter without a directory ("C:x.dll") still keeps its drive.
  if (directoryEnd == 0 && path.size() >= 2 && path[1] == ':' &&
      !vantry::cp932::IsLeadByte(path[0])) {
    directoryEnd = 2;
  }
  return path.substr(0, directoryEnd);
}

std::string JoinPath(const std::string& dir, const std::string& name) {
  if (name.size() >= 2 && name[0] == '\\' && name[1] == '\\') return name;
  // A name starting with ".." is appended like any other: the system resolves
  // "C:\a\b\..\x" to C:\a\x itself, and "..x" is an ordinary file name.
  std::string joined = dir;
  if (!joined.empty() && !name.empty() && !EndsWithSeparatorOrDrive(joined)) joined += '\\';
  joined += name;
  // The two backslashes that open a UNC directory are the only pair that stays.
  const bool unc = joined.size() >= 2 && joined[0] == '\\' && joined[1] == '\\';
  return CollapseDoubledBackslashes(joined, unc ? 2 : 0);
}

std::string GetModulePath(const char* name) {
  std::string path = DriveAndDirectory(vantry::CurrentModuleFileName());
  if (name) path = JoinPath(path, name);
  // "C:\" stays whole: "C:" alone would mean the drive's current directory.
  const bool driveRoot = path.size() == 3 && path[1] == ':' && !vantry::cp932::IsLeadByte(path[0]);
  if (!driveRoot && EndsWithSingleByte(path, '\\')) path.pop_back();
  return path;
}
