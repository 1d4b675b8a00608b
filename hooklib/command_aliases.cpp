/*
 * Wraps an optional alias table so that each translation falls back to the text itself, and a null
 * text yields an empty string.
 */
#include "hooklib/command_aliases.h"

namespace vantry {

std::string AliasToCommand(const CCmdNameMap* aliases, const char* text) {
  if (!text) return std::string();
  std::string command;
  // When the lookup fails, the text itself is returned.
  if (aliases && aliases->LookupAlias(text, command)) return command;
  return text;
}

std::string CommandToAlias(const CCmdNameMap* aliases, const char* command) {
  if (!command) return std::string();
  return aliases ? aliases->GetAlias(command) : std::string(command);
}

void GetCommandAliasList(const CCmdNameMap* aliases, std::vector<std::string>& list) {
  if (aliases) {
    aliases->GetAliasList(list);
  } else {
    list.clear();
  }
}

}  // namespace vantry
