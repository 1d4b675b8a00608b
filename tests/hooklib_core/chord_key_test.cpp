/*
 * Checks how CChordKey packs a key and its four modifiers into one number, compares chords, hashes
 * them and writes them as text.
 */
#include "hooklib/chord_key.h"

#include <gtest/gtest.h>

#include <unordered_set>

using vantry::CChordKey;
using vantry::ChordHash;

namespace {

constexpr int kF1 = 112;

TEST(ChordKey, PacksKeyCodeAboveTheFourModifierBits) {
  // The key goes at bit 7 and up, and the modifiers take bits 0 to 3: Shift 8, Ctrl 4, Alt 2, Win
  // 1. So Ctrl+F1 is 112 << 7 = 14336, plus 4, giving 14340.
  EXPECT_EQ(CChordKey(kF1, false, true, false, false).GetChordValue(), 14340u);
  EXPECT_EQ(CChordKey(kF1, true, false, false, false).GetChordValue(), 14344u);
  EXPECT_EQ(CChordKey(kF1, false, false, true, false).GetChordValue(), (112u << 7) | 2u);
  EXPECT_EQ(CChordKey(kF1, false, false, false, true).GetChordValue(), (112u << 7) | 1u);
  EXPECT_EQ(CChordKey(65, true, true, true, true).GetChordValue(), (65u << 7) | 15u);
  // The conversion to std::uint32_t gives the same value as GetChordValue.
  EXPECT_EQ(static_cast<std::uint32_t>(CChordKey(kF1, false, true, false, false)), 14340u);
}

TEST(ChordKey, DefaultIsKeyZeroWithoutModifiers) {
  const CChordKey chord;
  EXPECT_EQ(chord.m_nVirtKey, 0);
  EXPECT_FALSE(chord.m_bShift || chord.m_bCtrl || chord.m_bAlt || chord.m_bWin);
  EXPECT_EQ(chord.GetChordValue(), 0u);
}

TEST(ChordKey, ConstructorTakesShiftCtrlAltWinInThatOrder) {
  const CChordKey chord(90, true, false, true, false);
  EXPECT_TRUE(chord.m_bShift);
  EXPECT_FALSE(chord.m_bCtrl);
  EXPECT_TRUE(chord.m_bAlt);
  EXPECT_FALSE(chord.m_bWin);
  EXPECT_EQ(chord.m_nVirtKey, 90);
}

TEST(ChordKey, EqualsChordBuiltFieldByField_WhenKeyAndModifiersMatch) {
  CChordKey byFields;
  byFields.m_nVirtKey = kF1;
  byFields.m_bCtrl = true;
  EXPECT_EQ(byFields, CChordKey(kF1, false, true, false, false));
  EXPECT_NE(byFields, CChordKey(kF1, true, false, false, false));
  EXPECT_NE(byFields, CChordKey(113, false, true, false, false));
}

TEST(ChordKey, HashDependsOnTheKeyAlone) {
  const CChordKey ctrlF1(kF1, false, true, false, false);
  const CChordKey shiftF1(kF1, true, false, false, false);
  // Ctrl+F1 and Shift+F1 both hash to 896, so modifiers play no part in the hash; equality still
  // tells them apart.
  EXPECT_EQ(ChordHash(ctrlF1), 896u);
  EXPECT_EQ(ChordHash(shiftF1), 896u);
  EXPECT_EQ(std::hash<CChordKey>()(ctrlF1), 896u);
  std::unordered_set<CChordKey> set{ctrlF1, shiftF1, CChordKey(kF1, false, true, false, false)};
  // Three chords with two distinct values: the duplicate Ctrl+F1 is dropped, and the colliding
  // Shift+F1 stays.
  EXPECT_EQ(set.size(), 2u);
}

TEST(ChordKey, ToTextWritesFirstTableNameThenShiftCtrlAltWin) {
  // The text is the key's name followed by Shift, Ctrl, Alt and Win as 0 or 1, which is the same
  // field order the keymap file uses.
  EXPECT_EQ(CChordKey(kF1, false, true, false, false).ToText(), "F1,0,1,0,0");
  EXPECT_EQ(CChordKey(65, true, true, true, true).ToText(), "a,1,1,1,1");
  EXPECT_EQ(CChordKey(37, true, false, false, true).ToText(), "Left,1,0,0,1");
  // Shared codes come back under their first row's name.
  EXPECT_EQ(CChordKey(190, false, false, false, false).ToText(), ">,0,0,0,0");
  EXPECT_EQ(CChordKey(222, false, false, true, false).ToText(), "^,0,0,1,0");
}

TEST(ChordKey, ToTextLeavesNameEmpty_WhenCodeHasNoName) {
  // Code 27 has no name in the table, so the text starts with the comma.
  EXPECT_EQ(CChordKey(27, false, true, false, false).ToText(), ",0,1,0,0");
}

}  // namespace
