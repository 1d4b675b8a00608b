/*
 * SplitFirstToken copies the leading bytes of a source into a destination, up to the first
 * separator or line feed outside single quotes. It returns how many bytes it consumed, the
 * separator included. A Shift_JIS lead byte carries the next byte with it, so a trail byte equal
 * to the separator does not split the token. For example, "notepad.exe,D:\memo.txt" gives an
 * 11-byte token and 12 consumed bytes. With no separator, consumed equals the token length. With
 * quotes off, a quote is an ordinary byte.
 */
#include "app/split_first_token.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using vantry::SplitFirstToken;

struct SplitCase {
  const char* name;
  std::string source;
  char separator;
  bool quotes;
  std::string token;
  // For example, "x," consumes 2 while "x" alone would consume 1. An empty source consumes 0.
  int consumed;
};

class SplitFirstTokenTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitFirstTokenTest, SplitsFileFromParameters) {
  const SplitCase& c = GetParam();
  // One byte more than the contract asks, poisoned, to catch writes past the token.
  std::vector<char> destination(c.source.size() + 2, '#');
  // In LoneLeadByteAtEnd the final lead byte has no trail byte, yet it is kept and the source's
  // terminator ends the scan.
  const int consumed = SplitFirstToken(c.source.c_str(), destination.data(), c.separator, c.quotes);

  EXPECT_EQ(consumed, c.consumed);
  EXPECT_EQ(std::string(destination.data()), c.token);
  EXPECT_EQ(destination[c.source.size() + 1], '#') << "wrote past source length + 1";
  // The token keeps its positions: it is the source's first bytes.
  EXPECT_EQ(c.source.compare(0, c.token.size(), c.token), 0);
}

// "ソ" is 0x83 0x5C and "表" 0x95 0x5C: their trail bytes are a backslash.
// "あ" is 0x82 0xA0.
INSTANTIATE_TEST_SUITE_P(
    Table, SplitFirstTokenTest,
    ::testing::Values(
        SplitCase{"FileAndParameters", "notepad.exe,D:\\memo.txt", ',', true, "notepad.exe", 12},
        SplitCase{"FileAlone", "notepad.exe", ',', true, "notepad.exe", 11},
        SplitCase{"QuotedComma", "'x,y',z", ',', true, "'x,y'", 6},
        SplitCase{"QuotesOffSplitsInside", "'x,y',z", ',', false, "'x", 3},
        SplitCase{"OnlyFirstComma", "x,y,z", ',', true, "x", 2},
        SplitCase{"LineFeedSeparates", "x\ny", ',', true, "x", 2},
        SplitCase{"LeadingComma", ",x", ',', true, "", 1},
        SplitCase{"Empty", "", ',', true, "", 0},
        SplitCase{"TrailingComma", "x,", ',', true, "x", 2},
        SplitCase{"UnclosedQuoteTakesAll", "'x,y", ',', true, "'x,y", 4},
        SplitCase{"LineFeedInsideQuotes", "'a\nb',c", ',', true, "'a\nb'", 6},
        SplitCase{"DoubleByteFile", "\x83\x81\x83\x82.exe,\x82\xA0", ',', true, "\x83\x81\x83\x82.exe", 9},
        SplitCase{"TrailByteIsNotSeparator", "\x83\x5C\x95\x5C\\rest", '\\', false, "\x83\x5C\x95\x5C", 5},
        SplitCase{"LoneLeadByteAtEnd", "ab\x83", ',', true, "ab\x83", 3},
        SplitCase{"LoneLeadByteAfterComma", "a,\x83", ',', true, "a", 2}),
    [](const ::testing::TestParamInfo<SplitCase>& info) { return std::string(info.param.name); });

TEST(SplitFirstToken, RestStartsAfterTheSeparator_WhenParametersHoldCommas) {
  const char* source = "C:\\tools\\run.exe,a,b,'c'";
  char destination[64];
  const int consumed = SplitFirstToken(source, destination, ',', true);
  EXPECT_STREQ(destination, "C:\\tools\\run.exe");
  // source + consumed is where the parameters begin, so every later comma and quote stays in the
  // rest.
  EXPECT_STREQ(source + consumed, "a,b,'c'");
}

}  // namespace
