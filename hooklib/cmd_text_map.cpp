#include "hooklib/cmd_text_map.h"

#include "hooklib/chord_msg.h"

CCmdTextMap::CCmdTextMap() {
  m_numbers.reserve(sizeof(kCommandTexts) / sizeof(kCommandTexts[0]));
  for (const CommandTextEntry& entry : kCommandTexts) m_numbers[entry.text] = entry.msg;
}

int CCmdTextMap::TextToMsg(const char* text) const {
  if (!text) return CHORD_MSG_RUNPROGRAM;
  const auto found = m_numbers.find(std::string_view(text));
  return found == m_numbers.end() ? CHORD_MSG_RUNPROGRAM : found->second;
}
