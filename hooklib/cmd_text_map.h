// The built-in map from a command text to the number of the window message
// that carries the command inside the program.
#pragma once

#include <string_view>
#include <unordered_map>

namespace vantry {

class CCmdTextMap {
 public:
  CCmdTextMap();
  // The command's CHORD_MSG number; CHORD_MSG_RUNPROGRAM (32798) for any text
  // not in the map (compared byte for byte) and for null.
  int TextToMsg(const char* text) const;

 private:
  // Keys view the static texts of kCommandTexts, so a lookup never allocates.
  std::unordered_map<std::string_view, int> numbers_;
};

}  // namespace vantry
