/*
 * Finds /startup or -startup in any letter case and strips every copy while keeping the other
 * arguments in order.
 */
#include "app/startup_switch.h"

#include <algorithm>

namespace vantry {

namespace {

bool IsStartupSwitch(const std::string& argument) {
  static constexpr char kName[] = "startup";
  // sizeof kName counts the terminator, so it equals the switch's length: "-StartUp" has 8 bytes
  // and lowers to startup.
  if (argument.size() != sizeof kName || (argument[0] != '/' && argument[0] != '-')) return false;
  for (std::size_t i = 1; i < argument.size(); ++i) {
    char c = argument[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != kName[i - 1]) return false;
  }
  return true;
}

}  // namespace

bool TakeStartupSwitch(std::vector<std::string>* arguments) {
  const auto kept = std::remove_if(arguments->begin(), arguments->end(), IsStartupSwitch);
  const bool found = kept != arguments->end();
  arguments->erase(kept, arguments->end());
  return found;
}

}  // namespace vantry
