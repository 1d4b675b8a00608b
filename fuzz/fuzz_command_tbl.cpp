// The command.tbl loader over arbitrary file bytes: one alias per command and
// one command per alias, whatever the lines say.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "hooklib/cmd_name_map.h"
#include "hooklib/library_file_text.h"

using vantry::CCmdNameMap;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using vantry::fuzz::Require;
  static const std::string path = vantry::fuzz::ScratchFile("command.tbl");
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  vantry::fuzz::WriteFile(path, bytes);
  CCmdNameMap map;
  Require(map.LoadFile(path), "an existing file loads");
  std::vector<std::string> aliases;
  map.GetAliasList(aliases);
  // The lines of the file's text as the library reads it (UTF-8 converted).
  const std::string text = vantry::LibraryFileText(bytes, nullptr);
  Require(aliases.size() == vantry::fuzz::LinesOf(text).size(), "one alias per line");
  for (const std::string& alias : aliases) {
    std::string command;
    if (map.LookupAlias(alias.c_str(), command)) {
      Require(map.GetAlias(command.c_str()) == alias, "an alias and its command agree");
    }
  }
  if (!aliases.empty()) {
    std::string command;
    Require(map.LookupAlias(aliases.back().c_str(), command), "the last line's alias resolves");
  }
  return 0;
}
