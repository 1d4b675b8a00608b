#include "platform/wide_text.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

using vantry::text::Cp932FromUtf16;
using vantry::text::Utf16FromCp932;

// Readable failures: every UTF-16 unit in hex.
std::string Hex(const std::u16string& text) {
  std::string out;
  char unit[8];
  for (char16_t c : text) {
    std::snprintf(unit, sizeof unit, "%04X ", static_cast<unsigned>(c));
    out += unit;
  }
  return out;
}

struct DecodeCase {
  const char* what;
  std::string cp932;
  std::u16string utf16;
};

const DecodeCase kDecodeCases[] = {
    {"empty", "", u""},
    {"ASCII with a backslash", "a:\\b c", u"a:\\b c"},
    {"kanji", "\x93\xFA\x96\x7B", u"\u65E5\u672C"},
    {"0x5C trail byte belongs to its character", "\x95\x5C\x83\x5C\\", u"\u8868\u30BD\\"},
    {"half-width katakana", "\xB1\xDF", u"\uFF71\uFF9F"},
    // Windows' own table, not JIS X 0208's: the wave dash is U+FF5E and the
    // NEC row 13 circled digits exist.
    {"code page 932's table", "\x81\x60\x87\x40", u"\uFF5E\u2460"},
    {"stray bytes", "a\x80" "b\xA0\xFD\xFF", u"a\uFFFDb\uFFFD\uFFFD\uFFFD"},
    {"lead byte at the end", "ab\x82", u"ab\uFFFD"},
    {"lead byte before a byte that cannot follow it", "\x81 x\x82\n", u"\uFFFD x\uFFFD\n"},
    {"well-formed pair the code page does not define", "\x85\x40" "a\xEB\x9F", u"\uFFFDa\uFFFD"},
    {"a bad byte does not hide the good ones after it", "\x80\x95\x5C", u"\uFFFD\u8868"},
};

TEST(WideTextTest, Utf16FromCp932_ConvertsEachCharacter_AndMarksEveryBadOne) {
  for (const DecodeCase& c : kDecodeCases) {
    const std::u16string got = Utf16FromCp932(c.cp932);
    EXPECT_EQ(got, c.utf16) << c.what << ": got " << Hex(got) << ", want " << Hex(c.utf16);
  }
}

struct EncodeCase {
  const char* what;
  std::u16string utf16;
  std::string cp932;
  std::size_t replaced;
};

const EncodeCase kEncodeCases[] = {
    {"empty", u"", "", 0},
    {"a configuration name", u"\u8A2D\u5B9A\u540D", "\x90\xDD\x92\xE8\x96\xBC", 0},
    {"0x5C trail byte", u"\u8868\u793A", "\x95\x5C\x8E\xA6", 0},
    {"emoji (a surrogate pair) is one '?'", u"a\U0001F642b", "a?b", 1},
    {"capital sharp s", u"\u1E9E", "?", 1},
    {"no best fit: accented letters are not stripped", u"caf\u00E9", "caf?", 1},
    {"lone surrogates", u"\xD83Dx\xDE42", "?x?", 2},
    {"every unheld character counted", u"\u8868\U0001F642\U0001F642", "\x95\x5C??", 2},
};

TEST(WideTextTest, Cp932FromUtf16_ReplacesWhatShiftJisCannotHold_ByOneQuestionMarkEach) {
  for (const EncodeCase& c : kEncodeCases) {
    const vantry::text::Cp932Text got = Cp932FromUtf16(c.utf16);
    EXPECT_EQ(got.bytes, c.cp932) << c.what;
    EXPECT_EQ(got.replaced, c.replaced) << c.what;
  }
}

// Every character the code page defines comes back as the same bytes, except
// the few pairs that are duplicates of another (NEC and IBM extensions), which
// come back as the one Windows writes: converting it again changes nothing.
TEST(WideTextTest, EveryDefinedPair_SurvivesTheRoundTrip) {
  int defined = 0;
  for (int lead = 0x81; lead <= 0xFC; ++lead) {
    if (lead > 0x9F && lead < 0xE0) continue;
    for (int trail = 0x40; trail <= 0xFC; ++trail) {
      if (trail == 0x7F) continue;
      const std::string pair{static_cast<char>(lead), static_cast<char>(trail)};
      const std::u16string wide = Utf16FromCp932(pair);
      ASSERT_EQ(wide.size(), 1u) << std::hex << lead << " " << trail;
      if (wide[0] == vantry::text::kUndecodable) continue;
      ++defined;
      const vantry::text::Cp932Text back = Cp932FromUtf16(wide);
      EXPECT_EQ(back.replaced, 0u) << std::hex << lead << " " << trail;
      EXPECT_EQ(Utf16FromCp932(back.bytes), wide) << std::hex << lead << " " << trail;
    }
  }
  // Code page 932 defines 7,915 double-byte characters (JIS X 0208, the NEC
  // rows and the IBM extensions) plus 1,880 user-defined ones (0xF040-0xF9FC).
  EXPECT_GT(defined, 7800);
}

}  // namespace
