// Translating between command texts and their readable names (aliases) with
// a given alias table. Without a table (null) every text is its own name.
#pragma once

#include <string>
#include <vector>

#include "hooklib/cmd_name_map.h"

namespace vantry {

// The command of the alias, or the text itself when it is no alias.
std::string AliasToCommand(const CCmdNameMap* aliases, const char* text);
// The alias of the command, or the command text itself when it has none.
std::string CommandToAlias(const CCmdNameMap* aliases, const char* command);
// Every alias of command.tbl in line order (empty without an alias table).
void GetCommandAliasList(const CCmdNameMap* aliases, std::vector<std::string>& list);

}  // namespace vantry
