// Shared by the fuzzers: the input as lines, as a file, and a check that
// aborts (so libFuzzer records the input) when a property does not hold.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "hooklib/key_code_map.h"
#include "hooklib/text_utils.h"

namespace vantry::fuzz {

inline void Require(bool holds, const char* what) {
  if (!holds) {
    std::fprintf(stderr, "property violated: %s\n", what);
    std::abort();
  }
}

inline std::vector<std::string> LinesOf(const std::string& bytes) {
  std::vector<std::string> lines;
  const char* pos = bytes.data();
  const char* end = pos + bytes.size();
  std::string line;
  while (ReadTextLine(pos, end, line, '#')) lines.push_back(line);
  Require(pos == end, "the line reader stops at the end of the data");
  return lines;
}

// A file of this process's own in the working directory, rewritten for each input.
inline std::string ScratchFile(const char* name) {
  return "scratch_" + std::to_string(::getpid()) + "_" + name;
}

inline void WriteFile(const std::string& path, const std::string& bytes) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  Require(file != nullptr, "scratch file opens");
  Require(std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size(), "scratch file written");
  std::fclose(file);
}

inline std::vector<std::string> Exported(const CKeyCodeMap& map) {
  std::vector<std::string> lines;
  map.ExportLines(lines);
  return lines;
}

}  // namespace vantry::fuzz
