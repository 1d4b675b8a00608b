/*
 * Writes a chord as text: the key's name, then four flags.
 */
#include "hooklib/chord_key.h"

#include "hooklib/key_names.h"

namespace vantry {

std::string CChordKey::ToText() const {
  const char* name = KeyCodeToName(m_nVirtKey);
  std::string text = name ? name : "";
  // Ctrl+Alt ends in ",0,1,1,0".
  for (bool flag : {m_bShift, m_bCtrl, m_bAlt, m_bWin}) {
    text += ',';
    text += flag ? '1' : '0';
  }
  return text;
}

}  // namespace vantry
