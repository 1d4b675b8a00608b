// A command as the program runs it: what to do and its one argument, decoded
// once from the command message number (and wParam) that names it. Every
// command message number of the protocol is decoded here and nowhere else.
#pragma once

#include "platform/win_types.h"

namespace vantry {

enum class CommandType {
  kMoveToNeighbour,   // the foreground window; argument +1 next, -1 previous monitor
  kMoveToMonitor,     // the foreground window; argument the monitor number
  kMoveAllToMonitor,  // every ordinary window; argument the monitor number
  kShow,              // the foreground window; argument the show command
  kToggleMaximize,    // maximized: restore, else maximize
  kToggleMinimize,    // minimized: restore, else minimize
};

struct Command {
  CommandType type;
  int argument;
};

// Where a command text came from: it decides what a failure tells the user
// to do.
enum class CommandOrigin {
  kChord,        // a hotkey of the key map
  kCommandLine,  // Vantry.exe /command, handed to the resident copy
};

// The command that `message` names; for CMD_ALLMOVESCREEN the monitor number
// is `wParam` (one beyond int names no monitor, -1). False for a number that
// names no command (the tray callback, the dialogs' own messages...).
bool CommandFromMessage(UINT message, WPARAM wParam, Command* command);

}  // namespace vantry
