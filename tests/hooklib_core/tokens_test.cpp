/*
 * Tests field splitting. GetToken copies one field up to a separator and returns the bytes
 * consumed, separator included. The buffer form writes a NUL-terminated field; the string form
 * starts at an offset. A code-page-932 lead byte takes the next byte with it, so a trail byte
 * equal to a separator or quote does not end the field. With honourQuotes, a quoted span protects
 * separators. StripQuotes removes a single enclosing pair.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "hooklib/text_utils.h"

using vantry::GetToken;
using vantry::StripQuotes;

namespace {

// consumed includes the separator: "a,b" consumes 2 and gives "a", while "ab," consumes 3 and
// gives "ab".
struct TokenCase {
  const char* what;
  std::string src;
  char separator;
  bool honourQuotes;
  int consumed;
  std::string field;
};

const TokenCase kTokenCases[] = {
    {"plain field", "a,b", ',', false, 2, "a"},
    {"last field", "abc", ',', false, 3, "abc"},
    {"empty source", "", ',', false, 0, ""},
    {"empty field", ",x", ',', false, 1, ""},
    {"separator at the end", "ab,", ',', false, 3, "ab"},
    {"quotes protect a comma", "\"x,y\",z", ',', true, 6, "\"x,y\""},
    {"quotes ignored", "\"x,y\",z", ',', false, 3, "\"x"},
    {"unclosed quote runs to the end", "\"x,y", ',', true, 4, "\"x,y"},
    // ソ is 0x83 0x5C: its second byte is no separator.
    {"trail byte equal to the separator", "\x83\x5C\\b", '\\', false, 3, "\x83\x5C"},
    // The byte after a lead byte belongs to it, even a quote or a comma.
    {"quote after a lead byte", "\x81\",x", ',', true, 3, "\x81\""},
    {"comma after a lead byte", "\x81,x", ',', false, 3, "\x81,x"},
    {"lone lead byte at the end", "ab\x95", ',', false, 3, "ab\x95"},
    {"double-byte text then separator", "\x95\x5C\x8E\xA6,1", ',', false, 5, "\x95\x5C\x8E\xA6"},
};

TEST(GetToken, CopiesNextFieldAndCountsConsumedBytes) {
  for (const TokenCase& c : kTokenCases) {
    // src plus one byte holds the longest possible field and its NUL. The '?' fill makes any byte
    // left unwritten stand out.
    std::vector<char> dst(c.src.size() + 1, '?');
    EXPECT_EQ(GetToken(c.src.c_str(), dst.data(), c.separator, c.honourQuotes), c.consumed)
        << c.what;
    EXPECT_EQ(std::string(dst.data()), c.field) << c.what;
  }
}

TEST(GetToken, StringFormAgreesWithBufferForm_FromAnyStart) {
  for (const TokenCase& c : kTokenCases) {
    // Reading from offset 2 of a prefixed string checks that the offset is honoured. The "stale"
    // start checks that the field is replaced, not appended to.
    std::string field = "stale";
    EXPECT_EQ(GetToken("xy" + c.src, 2, field, c.separator, c.honourQuotes),
              static_cast<std::size_t>(c.consumed))
        << c.what;
    EXPECT_EQ(field, c.field) << c.what;
  }
}

TEST(GetToken, WalksAllFieldsOfAKeymapLine) {
  const std::string line = "\"<\",1,0,0,1,notepad.exe,C:\\memo.txt";
  std::string field;
  // Only the first field is read with quotes on, so "<" stays whole with its quotes. The four
  // flags follow, and the remainder, commas included, is left for the caller.
  std::size_t pos = GetToken(line, 0, field, ',', true);
  EXPECT_EQ(field, "\"<\"");
  for (const char* flag : {"1", "0", "0", "1"}) {
    pos += GetToken(line, pos, field, ',', false);
    EXPECT_EQ(field, flag);
  }
  EXPECT_EQ(line.substr(pos), "notepad.exe,C:\\memo.txt");
}

TEST(StripQuotes, RemovesOneEnclosingPairOnly) {
  // A lone quote is unchanged, since a pair needs two characters; in "\"\"x\"\"" only the outer
  // pair goes.
  const std::pair<std::string, std::string> cases[] = {
      {"\"x\"", "x"},         {"\"\"", ""},     {"\"", "\""},        {"\"abc", "\"abc"},
      {"abc\"", "abc\""},     {"x", "x"},       {"", ""},            {"\"\"x\"\"", "\"x\""},
      {"\"a b\"", "a b"},     {"\"\"\"", "\""},
  };
  for (const auto& [text, stripped] : cases) EXPECT_EQ(StripQuotes(text), stripped) << text;
}

}  // namespace
