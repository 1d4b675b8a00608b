// The library's maps, alive from sa_initCmdTextMap to sa_termCmdTextMap, and the
// alias translations over them. Every function here is safe while the maps do
// not exist: lookups miss and texts come back unchanged.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "hooklib/cmd_name_map.h"
#include "hooklib/cmd_text_map.h"
#include "hooklib/key_code_map.h"

extern std::unique_ptr<CCmdTextMap> g_pCmdTextMap;
extern std::unique_ptr<CCmdNameMap> g_pCmdNameMap;
extern std::unique_ptr<CKeyCodeMap> g_pKeyCodeMap;

// The command of the alias, or the text itself when it is no alias.
std::string AliasToCommand(const char* text);
// The alias of the command, or the command text itself when it has none.
std::string CommandToAlias(const char* command);
// Every alias of command.tbl in line order (empty without an alias table).
void GetCommandAliasList(std::vector<std::string>& aliases);
