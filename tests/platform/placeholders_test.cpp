#include "platform/placeholders.h"

#include <gtest/gtest.h>

namespace {

using vantry::FillPlaceholders;

TEST(PlaceholdersTest, Placeholders_AreFilled_AndTrailBytesAreNotTakenForThem) {
  EXPECT_EQ(FillPlaceholders("{0}: {1} {0} {5}", {"a", "b"}), "a: b a {5}");
  // 0x83 0x7B is a character whose second byte is '{'; "{0}" after its lead byte is no placeholder.
  EXPECT_EQ(FillPlaceholders("\x83{0}", {"x"}), "\x83{0}");
}

TEST(PlaceholdersTest, Arguments_AreTakenAsTheyAre) {
  struct Case {
    const char* text;
    std::vector<std::string> arguments;
    const char* filled;
  } const cases[] = {
      // An argument that looks like a placeholder is not filled again.
      {"{0} {1}", {"{1}", "b"}, "{1} b"},
      // Shift_JIS arguments and a text ending in a lone '{' or an unclosed one.
      {"\x81u{0}\x81v {", {"\x95\\"}, "\x81u\x95\\\x81v {"},
      {"{0", {"a"}, "{0"},
      {"{0}{0}", {""}, ""},
      // Values are taken in the order of their numbers, not of their places.
      {"{1}: {0}", {"a", "b"}, "b: a"},
      // Every digit is a placeholder, up to {9}; one at the very end too.
      {"{9}/{1}", {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"}, "9/1"},
      {"x{0}", {"y"}, "xy"},
  };
  for (const Case& c : cases) EXPECT_EQ(FillPlaceholders(c.text, c.arguments), c.filled) << c.text;
}

}  // namespace
