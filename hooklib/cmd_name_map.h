// The alias table read from command.tbl: readable names for command texts,
// translated in both directions. A command has at most one alias and an alias
// belongs to at most one command.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "hooklib/library_file_text.h"
#include "platform/file_path.h"

namespace vantry {

class CCmdNameMap {
 public:
  CCmdNameMap() = default;
  // Loads the file; an unreadable file leaves the table empty.
  explicit CCmdNameMap(const std::string& path);

  // Adds the lines of the file ("#" comments; each line "alias,command");
  // false when the file cannot be opened or read. A file written in UTF-8 is
  // converted to code page 932 (library_file_text.h); `report` (may be null)
  // says what the user must be told about its text.
  bool LoadFile(const std::string& path, FileTextReport* report = nullptr);
  bool LoadFile(const FilePath& path, FileTextReport* report = nullptr);
  // Adds one line of command.tbl's format.
  void AddLine(const std::string& line);

  // The command whose alias equals `alias` byte for byte.
  bool LookupAlias(const char* alias, std::string& command) const;
  // The alias of the command, or the command text itself when it has none.
  std::string GetAlias(const char* command) const;
  // Every line's alias in line order, repeated and orphaned names included.
  void GetAliasList(std::vector<std::string>& out) const;

 private:
  bool LoadBytes(const std::string& bytes, FileTextReport* report);

  std::unordered_map<std::string, std::string> aliasOfCommand_;
  std::unordered_map<std::string, std::string> commandOfAlias_;
  std::vector<std::string> m_aliasList;
};

}  // namespace vantry
