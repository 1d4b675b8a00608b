#include "platform/cp932.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

namespace {

using vantry::cp932::CharLength;
using vantry::cp932::IsLeadByte;

struct LeadByteCase {
  unsigned char byte;
  bool lead;
};

// Both ends of both lead-byte ranges, and the single-byte areas around them
// (ASCII, 0x80, half-width katakana 0xA1-0xDF, 0xFD-0xFF).
const LeadByteCase kLeadByteCases[] = {
    {0x00, false}, {0x5C, false}, {0x7F, false}, {0x80, false}, {0x81, true},
    {0x82, true},  {0x9F, true},  {0xA0, false}, {0xA1, false}, {0xDF, false},
    {0xE0, true},  {0xEF, true},  {0xFC, true},  {0xFD, false}, {0xFF, false},
};

TEST(Cp932Test, IsLeadByte_MatchesTheLeadRanges_AtTheirBoundaries) {
  for (const LeadByteCase& c : kLeadByteCases) {
    EXPECT_EQ(IsLeadByte(c.byte), c.lead) << "byte 0x" << std::hex << int(c.byte);
    EXPECT_EQ(IsLeadByte(static_cast<char>(c.byte)), c.lead)
        << "byte 0x" << std::hex << int(c.byte) << " as a (signed) char";
  }
}

TEST(Cp932Test, IsLeadByte_CountsSixtyLeadBytes_OverAllByteValues) {
  int leads = 0;
  for (int b = 0; b < 256; ++b) {
    const bool lead = IsLeadByte(static_cast<unsigned char>(b));
    EXPECT_EQ(IsLeadByte(static_cast<char>(b)), lead) << "byte " << b;
    if (lead) ++leads;
  }
  EXPECT_EQ(leads, (0x9F - 0x81 + 1) + (0xFC - 0xE0 + 1));
}

TEST(Cp932Test, CharLength_IsTwoForLeadBytesAndOneOtherwise) {
  // "A", "日" (0x93 0xFA), half-width "ｱ" (0xB1), "本" (0x96 0x7B).
  const std::string text = "A\x93\xFA\xB1\x96\x7B";
  EXPECT_EQ(CharLength(text.data(), 0, text.size()), 1u);
  EXPECT_EQ(CharLength(text.data(), 1, text.size()), 2u);
  EXPECT_EQ(CharLength(text.data(), 3, text.size()), 1u);
  EXPECT_EQ(CharLength(text.data(), 4, text.size()), 2u);
}

TEST(Cp932Test, CharLength_IsOne_ForALeadByteAtTheVeryEnd) {
  // The byte after the text's end is a valid trail byte: it must not be taken.
  const char buffer[] = {'a', '\x82', '\xA0'};
  EXPECT_EQ(CharLength(buffer, 1, 2), 1u);
  EXPECT_EQ(CharLength(buffer, 1, 3), 2u);
  const char lone[] = {'\xE0'};
  EXPECT_EQ(CharLength(lone, 0, 1), 1u);
}

// The fault every double-byte scan must avoid: the trail byte of "表" (0x95 0x5C)
// and "ソ" (0x83 0x5C) is the byte of '\'.
TEST(Cp932Test, CharLength_StepsOverTrailBytesThatLookLikeBackslashes) {
  const std::string text = "\x95\x5C\\\x83\x5C" "a\\";
  std::vector<std::size_t> backslashes;
  for (std::size_t i = 0; i < text.size(); i += CharLength(text.data(), i, text.size())) {
    if (text[i] == '\\') backslashes.push_back(i);
  }
  EXPECT_EQ(backslashes, (std::vector<std::size_t>{2, 6}));
}

}  // namespace
