/*
 * TakeStartupSwitch removes a "/startup" or "-startup" argument in any letter case from the list
 * and reports whether it found one. The other arguments keep their order. A longer word, a shorter
 * word, or one without the leading sign is left in place.
 */
#include "app/startup_switch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using vantry::TakeStartupSwitch;

TEST(StartupSwitchTest, TakeStartupSwitch_RemovesItInAnyCase_AndKeepsTheRest) {
  struct Case {
    std::vector<std::string> arguments;
    bool found;
    std::vector<std::string> left;
  };
  const Case cases[] = {
      {{}, false, {}},
      {{"/startup"}, true, {}},
      {{"-STARTUP"}, true, {}},
      {{"/StartUp", "/list"}, true, {"/list"}},
      {{"/apply", "/startup"}, true, {"/apply"}},
      {{"/startups"}, false, {"/startups"}},
      {{"startup"}, false, {"startup"}},
      {{"/start"}, false, {"/start"}},
  };
  // Each case works on its own copy, so the table stays intact for the message on failure.
  for (const Case& c : cases) {
    std::vector<std::string> arguments = c.arguments;
    EXPECT_EQ(TakeStartupSwitch(&arguments), c.found) << (c.arguments.empty() ? "" : c.arguments[0]);
    EXPECT_EQ(arguments, c.left);
  }
}

}  // namespace
