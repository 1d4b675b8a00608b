// One key assignment as the key assignment dialog edits it: the key by the
// name the user chose, the four modifiers and the command text. Only the key
// map's file code knows how keymap.dat writes it as a line.
#pragma once

#include <string>

namespace vantry {

struct KeyAssignment {
  std::string key;  // a name of the key name table ("F1", ">", "Num0")
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
  bool win = false;
  std::string command;  // the command text itself, never its alias

  bool operator==(const KeyAssignment& other) const {
    return key == other.key && shift == other.shift && ctrl == other.ctrl && alt == other.alt &&
           win == other.win && command == other.command;
  }
};

}  // namespace vantry
