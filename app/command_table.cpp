/*
 * Maps a window message to a typed Command by scanning a constant table. Each row covers a closed
 * range of message numbers and names a command type. It also says whether the argument is the
 * row's own value, the message's distance from the range's first number, or wParam.
 * CommandFromMessage takes the first row whose range holds the message.
 */
#include "app/command.h"

#include <climits>

#include "hooklib/chord_msg.h"

namespace vantry {

namespace {

// How a row's argument is found.
enum class ArgumentFrom {
  kRow,            // the row's own value
  kOffset,         // the message's offset from the row's first number
  kWParam,         // the message's wParam
};

struct CommandRow {
  int first;
  int last;
  CommandType type;
  ArgumentFrom from;
  int argument;
};

constexpr CommandRow kCommandRows[] = {
    {CMD_MOVENEXTSCREEN, CMD_MOVENEXTSCREEN, CommandType::kMoveToNeighbour, ArgumentFrom::kRow, +1},
    {CMD_MOVEPREVSCREEN, CMD_MOVEPREVSCREEN, CommandType::kMoveToNeighbour, ArgumentFrom::kRow, -1},
    {CMD_ALLMOVESCREEN, CMD_ALLMOVESCREEN, CommandType::kMoveAllToMonitor, ArgumentFrom::kWParam, 0},
    {CMD_ICONIC, CMD_ICONIC, CommandType::kShow, ArgumentFrom::kRow, SW_SHOWMINIMIZED},
    {CMD_MAXIMIZE, CMD_MAXIMIZE, CommandType::kShow, ArgumentFrom::kRow, SW_SHOWMAXIMIZED},
    {CMD_NORMAL, CMD_NORMAL, CommandType::kShow, ArgumentFrom::kRow, SW_SHOWNORMAL},
    {CMD_MAXIMIZE_NORMAL, CMD_MAXIMIZE_NORMAL, CommandType::kToggleMaximize, ArgumentFrom::kRow, 0},
    {CMD_MINIMIZE_NORMAL, CMD_MINIMIZE_NORMAL, CommandType::kToggleMinimize, ArgumentFrom::kRow, 0},
    // The ninth monitor has its commands too: the moves take any number in the list.
    {CMD_MOVESCREENNUM0, CMD_MOVESCREENNUM8, CommandType::kMoveToMonitor, ArgumentFrom::kOffset, 0},
    {CMD_ALLMOVESCREENNUM0, CMD_ALLMOVESCREENNUM8, CommandType::kMoveAllToMonitor, ArgumentFrom::kOffset, 0},
};

}  // namespace

bool CommandFromMessage(UINT message, WPARAM wParam, Command* command) {
  for (const CommandRow& row : kCommandRows) {
    // Both bounds are inclusive, so a single-message row has first equal to last; the first
    // matching row wins and later rows are not looked at.
    if (message < static_cast<UINT>(row.first) || message > static_cast<UINT>(row.last)) continue;
    int argument = row.argument;
    switch (row.from) {
      case ArgumentFrom::kRow:
        break;
      case ArgumentFrom::kOffset:
        // The range check above keeps this difference between 0 and last minus first; for example
        // the message CMD_MOVESCREENNUM0 + 3 gives the argument 3.
        argument = static_cast<int>(message - static_cast<UINT>(row.first));
        break;
      case ArgumentFrom::kWParam:
        // A wParam too large for int becomes -1 rather than being narrowed into some other number.
        argument = wParam <= static_cast<WPARAM>(INT_MAX) ? static_cast<int>(wParam) : -1;
        break;
    }
    *command = Command{row.type, argument};
    return true;
  }
  // No row matched: *command is left as it was.
  return false;
}

}  // namespace vantry
