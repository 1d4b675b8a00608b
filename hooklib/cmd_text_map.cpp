/*
 * Builds the lookup from each command text in kCommandTexts to its message number once, at
 * construction, then only reads it.
 */
#include "hooklib/cmd_text_map.h"

#include "hooklib/chord_msg.h"

namespace vantry {

CCmdTextMap::CCmdTextMap() {
  numbers_.reserve(sizeof(kCommandTexts) / sizeof(kCommandTexts[0]));
  // A later duplicate text overwrites the number of an earlier one.
  for (const CommandTextEntry& entry : kCommandTexts) numbers_[entry.text] = entry.msg;
}

int CCmdTextMap::TextToMsg(const char* text) const {
  if (!text) return CHORD_MSG_RUNPROGRAM;
  const auto found = numbers_.find(std::string_view(text));
  return found == numbers_.end() ? CHORD_MSG_RUNPROGRAM : found->second;
}

}  // namespace vantry
