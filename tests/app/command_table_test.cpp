// Every command message number decodes to one command and its argument; the
// numbers around them name none.
#include "app/command.h"

#include <gtest/gtest.h>

#include <string>

#include "hooklib/chord_msg.h"

using vantry::CHORD_MSG_TRAYNOTIFY;
using vantry::CMD_ALLMOVESCREEN;
using vantry::CMD_ALLMOVESCREENNUM0;
using vantry::CMD_ALLMOVESCREENNUM8;
using vantry::CMD_ICONIC;
using vantry::CMD_MAXIMIZE;
using vantry::CMD_MAXIMIZE_NORMAL;
using vantry::CMD_MINIMIZE_NORMAL;
using vantry::CMD_MOVENEXTSCREEN;
using vantry::CMD_MOVEPREVSCREEN;
using vantry::CMD_MOVESCREENNUM0;
using vantry::CMD_MOVESCREENNUM8;
using vantry::CMD_NORMAL;
using vantry::WM_CHORD_COMMAND;

namespace vantry {
namespace {

// The first loop checks that each command number decodes to the expected command and argument. The
// second checks that the numbers around them, and the two other chord messages, decode to no
// command at all.
TEST(CommandFromMessage, DecodesEveryCommandNumber_AndNothingElse) {
  // Only CMD_ALLMOVESCREEN takes its argument from wParam: 2 gives 2, and -1 cast to WPARAM comes
  // back as -1. The numbered commands ignore wParam, so CMD_MOVESCREENNUM0 with wParam 5 still
  // gives 0.
  const struct {
    UINT message;
    WPARAM wParam;
    CommandType type;
    int argument;
  } cases[] = {
      {CMD_MOVENEXTSCREEN, 0, CommandType::kMoveToNeighbour, +1},
      {CMD_MOVEPREVSCREEN, 0, CommandType::kMoveToNeighbour, -1},
      {CMD_ALLMOVESCREEN, 2, CommandType::kMoveAllToMonitor, 2},
      {CMD_ALLMOVESCREEN, static_cast<WPARAM>(-1), CommandType::kMoveAllToMonitor, -1},
      {CMD_ICONIC, 0, CommandType::kShow, SW_SHOWMINIMIZED},
      {CMD_MAXIMIZE, 0, CommandType::kShow, SW_SHOWMAXIMIZED},
      {CMD_NORMAL, 0, CommandType::kShow, SW_SHOWNORMAL},
      {CMD_MAXIMIZE_NORMAL, 0, CommandType::kToggleMaximize, 0},
      {CMD_MINIMIZE_NORMAL, 0, CommandType::kToggleMinimize, 0},
      {CMD_MOVESCREENNUM0, 5, CommandType::kMoveToMonitor, 0},
      {CMD_MOVESCREENNUM8, 0, CommandType::kMoveToMonitor, 8},
      {CMD_ALLMOVESCREENNUM0, 0, CommandType::kMoveAllToMonitor, 0},
      {CMD_ALLMOVESCREENNUM8, 5, CommandType::kMoveAllToMonitor, 8},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.message));
    // The command is seeded with -99 so that a decoder that leaves the argument untouched fails
    // the comparison. For example, CMD_ICONIC must overwrite -99 with SW_SHOWMINIMIZED.
    Command command{CommandType::kShow, -99};
    // ASSERT_TRUE returns from the whole test on the first number that fails to decode, so later
    // rows go unchecked.
    ASSERT_TRUE(CommandFromMessage(c.message, c.wParam, &command));
    EXPECT_EQ(command.type, c.type);
    EXPECT_EQ(command.argument, c.argument);
  }
  for (UINT message : {0u, 32768u, static_cast<UINT>(WM_CHORD_COMMAND), static_cast<UINT>(CHORD_MSG_TRAYNOTIFY),
                       32797u, 32798u, 32799u, 0xFFFFFFFFu}) {
    Command command{};
    EXPECT_FALSE(CommandFromMessage(message, 0, &command)) << message;
  }
}

}  // namespace
}  // namespace vantry
