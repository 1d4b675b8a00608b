#include "hooklib/library_state.h"

std::unique_ptr<CCmdTextMap> g_pCmdTextMap;
std::unique_ptr<CCmdNameMap> g_pCmdNameMap;
std::unique_ptr<CKeyCodeMap> g_pKeyCodeMap;

std::string AliasToCommand(const char* text) {
  if (!text) return std::string();
  std::string command;
  if (g_pCmdNameMap && g_pCmdNameMap->LookupAlias(text, command)) return command;
  return text;
}

std::string CommandToAlias(const char* command) {
  if (!command) return std::string();
  return g_pCmdNameMap ? g_pCmdNameMap->GetAlias(command) : std::string(command);
}

void GetCommandAliasList(std::vector<std::string>& aliases) {
  if (g_pCmdNameMap) {
    g_pCmdNameMap->GetAliasList(aliases);
  } else {
    aliases.clear();
  }
}
