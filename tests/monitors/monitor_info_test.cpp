/*
 * Covers CMonitorInfoArray and its MONITOR_INFO records: the default name, the byte layout of a
 * record, and how names are cut to fit the 100-byte buffer on Shift_JIS character boundaries.
 * Copies and assignments duplicate every record and every name byte and stay independent of the
 * source. Add and InsertAt keep the order, InsertAt past the end appends, and InsertAt or RemoveAt
 * at an index outside the list does nothing. FindMonitorOfRect picks the largest overlap,
 * comparing areas that overflow 32 bits; TranslateRectBetweenMonitors shifts a rectangle by the
 * offset between two monitors' corners; GetNextIndex and GetPrevIndex wrap around the list.
 */
#include "monitors/monitor_info.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "tests/fakes/fake_desktop.h"
#include "tests/support/test_files.h"

using vantry::CMonitorInfoArray;
using vantry::MONITOR_INFO;
using vantry::kCurrentMonitorStateName;
using vantry::kEnumeratedDisplayFlags;

namespace {

using vantry::test::Utf8ToCp932;

using vantry::MakeRect;

MONITOR_INFO RecordAt(const RECT& rect, int index = 0) {
  // The whole record is zeroed, padding included, so the byte-for-byte comparisons of copies below
  // see defined bytes.
  MONITOR_INFO record;
  std::memset(&record, 0, sizeof record);
  record.nIndex = index;
  record.rcMonitor = rect;
  return record;
}

CMonitorInfoArray ListOf(const std::vector<RECT>& rects) {
  CMonitorInfoArray list;
  // Each record's nIndex is its position in the list.
  for (std::size_t i = 0; i < rects.size(); ++i) list.Add(RecordAt(rects[i], static_cast<int>(i)));
  return list;
}

// The desktop of the end-to-end tests: primary, one to its right, one to its left.
CMonitorInfoArray ThreeMonitors() {
  return ListOf({MakeRect(0, 0, 1024, 768), MakeRect(1024, 0, 1824, 600), MakeRect(-1280, 0, 0, 1024)});
}

TEST(MonitorInfoTest, DefaultName_IsCurrentMonitorStateInShiftJis) {
  const std::string expected = Utf8ToCp932("現在のモニタ状態");
  EXPECT_EQ(std::string(kCurrentMonitorStateName), expected);
  // Checked by hand against the code page table, in case the converter differs.
  const unsigned char table[16] = {0x8C, 0xBB, 0x8D, 0xDD, 0x82, 0xCC, 0x83, 0x82,
                                   0x83, 0x6A, 0x83, 0x5E, 0x8F, 0xF3, 0x91, 0xD4};
  ASSERT_EQ(std::strlen(kCurrentMonitorStateName), 16u);
  EXPECT_EQ(std::memcmp(kCurrentMonitorStateName, table, 16), 0);

  // A new list starts with this name and no records.
  CMonitorInfoArray list;
  EXPECT_STREQ(list.GetName(), expected.c_str());
  EXPECT_EQ(list.GetSize(), 0);
}

TEST(MonitorInfoTest, Record_HasTheStoredLayout) {
  MONITOR_INFO record;
  std::memset(&record, 0, sizeof record);
  record.nIndex = 0x11223344;
  record.devMode.dmDisplayFlags = kEnumeratedDisplayFlags;
  record.rcMonitor = MakeRect(-1280, 2, 3, 4);
  // Copies the first 600 bytes of the record. nIndex sits at offset 0 in little-endian order and
  // dmDisplayFlags at 544. rcMonitor starts at 584, so its left, -1280, occupies 584..587 and its
  // bottom is at 596.
  unsigned char bytes[600];
  std::memcpy(bytes, &record, sizeof bytes);
  EXPECT_EQ(bytes[0], 0x44);
  EXPECT_EQ(bytes[3], 0x11);
  EXPECT_EQ(bytes[544], 0x00);
  EXPECT_EQ(bytes[545], 0x00);
  EXPECT_EQ(bytes[546], 0x18);
  EXPECT_EQ(bytes[547], 0x00);
  EXPECT_EQ(bytes[584], 0x00);  // -1280 = 0xFFFFFB00, little-endian
  EXPECT_EQ(bytes[585], 0xFB);
  EXPECT_EQ(bytes[587], 0xFF);
  EXPECT_EQ(bytes[596], 4);
}

struct SetNameCase {
  const char* label;
  std::string name;
  std::string expected;
};

class SetNameTest : public ::testing::TestWithParam<SetNameCase> {};

// The buffer holds 100 bytes with the NUL, so at most 99 bytes of name are kept, and a double-byte
// character that would cross that limit is dropped whole.
TEST_P(SetNameTest, SetName_KeepsAtMost99BytesOnACharacterBoundary) {
  const SetNameCase& c = GetParam();
  CMonitorInfoArray list;
  list.SetName(c.name.c_str());
  EXPECT_EQ(std::string(list.GetName()), c.expected);
  EXPECT_LE(std::strlen(list.GetName()), 99u);
}

const std::string kKanji = "\x8C\xBB";  // 現, two bytes

// In trailLooksLikeLead the first character ends at byte 99 and the second would end at 101, so
// only the first is kept; the cut must walk characters from the start rather than test single
// bytes.
INSTANTIATE_TEST_SUITE_P(
    Names, SetNameTest,
    ::testing::Values(SetNameCase{"empty", "", ""}, SetNameCase{"short", "Office", "Office"},
                      SetNameCase{"shiftjis", kCurrentMonitorStateName, kCurrentMonitorStateName},
                      SetNameCase{"exactly99", std::string(99, 'a'), std::string(99, 'a')},
                      SetNameCase{"100cut", std::string(100, 'b'), std::string(99, 'b')},
                      SetNameCase{"long", std::string(500, 'c'), std::string(99, 'c')},
                      // 98 ASCII bytes then a two-byte character: it would end at byte 100.
                      SetNameCase{"kanjiAcrossEnd", std::string(98, 'd') + kKanji, std::string(98, 'd')},
                      // 97 bytes then the character: it ends exactly at byte 99 and fits.
                      SetNameCase{"kanjiFitsEnd", std::string(97, 'e') + kKanji, std::string(97, 'e') + kKanji},
                      // The second byte of a double-byte character may be a lead-byte value.
                      SetNameCase{"trailLooksLikeLead", std::string(97, 'f') + "\x83\x82" + "\x83\x82",
                                  std::string(97, 'f') + "\x83\x82"}),
    [](const ::testing::TestParamInfo<SetNameCase>& info) { return std::string(info.param.label); });

TEST(MonitorInfoTest, SetName_GivesEmptyName_WhenNameIsNull) {
  CMonitorInfoArray list;
  // A null name gives the empty string.
  list.SetName(nullptr);
  EXPECT_STREQ(list.GetName(), "");
}

TEST(MonitorInfoTest, SetName_LeavesTheNameIndependentOfTheRecords) {
  CMonitorInfoArray list = ThreeMonitors();
  list.SetName("Home");
  EXPECT_EQ(list.GetSize(), 3);
  // RemoveAll clears the records and leaves the name as it is.
  list.RemoveAll();
  EXPECT_STREQ(list.GetName(), "Home");
}

TEST(MonitorInfoTest, CopyAndAssignment_CopyRecordsAndAll100NameBytes) {
  CMonitorInfoArray source = ThreeMonitors();
  // All 100 name bytes get a pattern, with a NUL at index 5. Assignment and copy must carry the
  // whole buffer, not just the string before the NUL.
  for (std::size_t i = 0; i < CMonitorInfoArray::kNameSize; ++i) source.m_szName[i] = static_cast<char>(0x40 + i % 50);
  source.m_szName[5] = '\0';  // bytes after the NUL must travel too

  CMonitorInfoArray target = ListOf({MakeRect(7, 7, 8, 8)});
  target.SetName("old");
  target = source;
  EXPECT_EQ(std::memcmp(target.m_szName, source.m_szName, CMonitorInfoArray::kNameSize), 0);
  ASSERT_EQ(target.GetSize(), 3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(std::memcmp(&target[i], &source[i], sizeof(MONITOR_INFO)), 0) << i;

  const CMonitorInfoArray copy(source);
  EXPECT_EQ(std::memcmp(copy.m_szName, source.m_szName, CMonitorInfoArray::kNameSize), 0);
  EXPECT_EQ(copy.GetSize(), 3);

  // A value: changing the copy leaves the source alone.
  target[0].nIndex = 42;
  target.SetName("x");
  EXPECT_EQ(source[0].nIndex, 0);
  // Byte 6 of the source still holds its pattern, so SetName on the target wrote only into the
  // target's own buffer.
  EXPECT_EQ(source.m_szName[6], static_cast<char>(0x40 + 6));
}

TEST(MonitorInfoTest, AddInsertRemove_KeepOrderAndIgnoreIndexesOutsideTheList) {
  CMonitorInfoArray list;
  // Add returns the new record's index. Tracing the list: [10, 20]; InsertAt(0) gives [5, 10, 20];
  // InsertAt(99) appends, giving [5, 10, 20, 30]; InsertAt(-1) is ignored. RemoveAt(1) then gives
  // [5, 20, 30], and RemoveAt(4) and RemoveAt(-1) do nothing.
  EXPECT_EQ(list.Add(RecordAt(MakeRect(0, 0, 1, 1), 10)), 0);
  EXPECT_EQ(list.Add(RecordAt(MakeRect(0, 0, 1, 1), 20)), 1);
  list.InsertAt(0, RecordAt(MakeRect(0, 0, 1, 1), 5));
  list.InsertAt(99, RecordAt(MakeRect(0, 0, 1, 1), 30));
  list.InsertAt(-1, RecordAt(MakeRect(0, 0, 1, 1), 99));
  ASSERT_EQ(list.GetSize(), 4);
  EXPECT_EQ(list[0].nIndex, 5);
  EXPECT_EQ(list[1].nIndex, 10);
  EXPECT_EQ(list[2].nIndex, 20);
  EXPECT_EQ(list[3].nIndex, 30);
  list.RemoveAt(1);
  list.RemoveAt(4);
  list.RemoveAt(-1);
  ASSERT_EQ(list.GetSize(), 3);
  EXPECT_EQ(list[1].nIndex, 20);
}

struct FindCase {
  const char* label;
  RECT rect;
  int expected;
};

class FindMonitorOfRectTest : public ::testing::TestWithParam<FindCase> {};

TEST_P(FindMonitorOfRectTest, FindMonitorOfRect_PicksTheLargestOverlap) {
  // A fresh three-monitor list is built for each case, and the result is the number of the monitor
  // that covers the most of the rectangle.
  EXPECT_EQ(ThreeMonitors().FindMonitorOfRect(GetParam().rect), GetParam().expected);
}

// In hugeCoversAll the rectangle covers every monitor whole, and monitor 2's 1280 x 1024 = 1310720
// beats monitor 0's 786432 and monitor 1's 480000. A rectangle that overlaps nothing, an empty one
// or an inverted one gives 0.
INSTANTIATE_TEST_SUITE_P(
    Rects, FindMonitorOfRectTest,
    ::testing::Values(FindCase{"inside0", MakeRect(100, 50, 900, 650), 0},
                      FindCase{"inside1", MakeRect(1100, 10, 1200, 100), 1},
                      FindCase{"insideLeftNegative", MakeRect(-1000, 100, -200, 700), 2},
                      // 24 columns on monitor 0, 76 on monitor 1.
                      FindCase{"straddleMostlyOn1", MakeRect(1000, 100, 1100, 200), 1},
                      FindCase{"straddleMostlyOn0", MakeRect(950, 100, 1050, 200), 0},
                      // 50 columns each: the tie goes to the lower number.
                      FindCase{"tie0and1", MakeRect(974, 100, 1074, 200), 0},
                      FindCase{"tie2and0", MakeRect(-50, 100, 50, 200), 0},
                      // Below monitor 1's bottom: the part on 0 wins although more lies right of 1024.
                      FindCase{"belowMonitor1", MakeRect(1000, 650, 1400, 700), 0},
                      FindCase{"outsideEverything", MakeRect(5000, 5000, 5100, 5100), 0},
                      FindCase{"empty", MakeRect(1100, 100, 1100, 200), 0},
                      FindCase{"inverted", MakeRect(1200, 200, 1100, 100), 0},
                      // Huge rectangles: areas beyond 32 bits must still compare right.
                      FindCase{"hugeCoversAll", MakeRect(-2147483647 - 1, -2147483647 - 1, 2147483647, 2147483647), 2}),
    [](const ::testing::TestParamInfo<FindCase>& info) { return std::string(info.param.label); });

TEST(MonitorInfoTest, FindMonitorOfRect_ComparesAreasBeyond32Bits) {
  // 55000 x 40000 (2.2e9, beyond a signed 32-bit area) against 50000 x 40000 (2.0e9).
  const RECT smaller = MakeRect(0, 0, 50000, 40000);
  const RECT larger = MakeRect(50000, 0, 105000, 40000);
  const RECT both = MakeRect(0, 0, 105000, 40000);
  // Whichever order the two monitors are listed in, the larger overlap wins, so the choice rests
  // on area and not on position.
  EXPECT_EQ(ListOf({smaller, larger}).FindMonitorOfRect(both), 1);
  EXPECT_EQ(ListOf({larger, smaller}).FindMonitorOfRect(both), 0);
  // Overlaps wider than 2^31 in both directions.
  const RECT hugeLeft = MakeRect(-2147483647 - 1, -2147483647 - 1, 0, 2147483647);
  const RECT hugeRight = MakeRect(0, -2147483647 - 1, 2147483647, 2147483647);
  // The full height is 4294967295 rows. The overlap is 10 columns on hugeLeft against 2147483647
  // on hugeRight, so monitor 1 wins; both areas overflow 32 bits.
  EXPECT_EQ(ListOf({hugeLeft, hugeRight}).FindMonitorOfRect(MakeRect(-10, -2147483647 - 1, 2147483647, 2147483647)), 1);
}

TEST(MonitorInfoTest, FindMonitorOfRect_GivesZero_WithFewerThanTwoMonitors) {
  // An empty list and a single monitor both give 0, even when the rectangle misses that monitor.
  EXPECT_EQ(CMonitorInfoArray().FindMonitorOfRect(MakeRect(0, 0, 10, 10)), 0);
  EXPECT_EQ(ListOf({MakeRect(0, 0, 10, 10)}).FindMonitorOfRect(MakeRect(50, 50, 60, 60)), 0);
}

TEST(MonitorInfoTest, TranslateRect_ShiftsByTheOffsetBetweenTopLeftCorners) {
  const CMonitorInfoArray list = ThreeMonitors();
  // 800 x 600 at 100, 50 from monitor 0's corner.
  RECT rect = MakeRect(100, 50, 900, 650);
  // The shift is the destination's top-left minus the source's. From 0 to 1 it is +1024; from 0 to
  // 2 it is -1280; from 2 to 1 it is +2304, taking -1180 to 1124. The same monitor on both ends
  // gives no shift.
  list.TranslateRectBetweenMonitors(0, 1, &rect);
  EXPECT_EQ(rect, MakeRect(1124, 50, 1924, 650));  // past monitor 1's edge: never clipped

  rect = MakeRect(100, 50, 900, 650);
  list.TranslateRectBetweenMonitors(0, 2, &rect);
  EXPECT_EQ(rect, MakeRect(-1180, 50, -380, 650));

  rect = MakeRect(-1180, 50, -380, 650);
  list.TranslateRectBetweenMonitors(2, 1, &rect);
  EXPECT_EQ(rect, MakeRect(1124, 50, 1924, 650));

  rect = MakeRect(1, 2, 3, 4);
  list.TranslateRectBetweenMonitors(1, 1, &rect);
  EXPECT_EQ(rect, MakeRect(1, 2, 3, 4));
}

TEST(MonitorInfoTest, TranslateRect_ShiftsVertically_ForAMonitorAbove) {
  const CMonitorInfoArray list = ListOf({MakeRect(0, 0, 1024, 768), MakeRect(0, -600, 800, 0)});
  RECT rect = MakeRect(10, 20, 110, 120);
  // Monitor 1's top is at -600, so every y moves by -600: 20 becomes -580.
  list.TranslateRectBetweenMonitors(0, 1, &rect);
  EXPECT_EQ(rect, MakeRect(10, -580, 110, -480));
}

TEST(MonitorInfoTest, TranslateRect_LeavesRectUnchanged_WhenANumberIsInvalid) {
  const CMonitorInfoArray list = ThreeMonitors();
  // An out-of-range number on either side, or an empty list, leaves the rectangle untouched.
  for (const auto& pair : std::vector<std::pair<int, int>>{{-1, 0}, {0, -1}, {3, 0}, {0, 3}, {0, 100}}) {
    RECT rect = MakeRect(1, 2, 3, 4);
    list.TranslateRectBetweenMonitors(pair.first, pair.second, &rect);
    EXPECT_EQ(rect, MakeRect(1, 2, 3, 4)) << pair.first << " -> " << pair.second;
  }
  RECT rect = MakeRect(1, 2, 3, 4);
  CMonitorInfoArray().TranslateRectBetweenMonitors(0, 0, &rect);
  EXPECT_EQ(rect, MakeRect(1, 2, 3, 4));
}

TEST(MonitorInfoTest, NextAndPrev_WrapAroundTheList) {
  const CMonitorInfoArray three = ThreeMonitors();
  // Next from the last index wraps to 0, and prev from 0 wraps to the last index; with one monitor
  // both give 0.
  EXPECT_EQ(three.GetNextIndex(0), 1);
  EXPECT_EQ(three.GetNextIndex(1), 2);
  EXPECT_EQ(three.GetNextIndex(2), 0);
  EXPECT_EQ(three.GetPrevIndex(0), 2);
  EXPECT_EQ(three.GetPrevIndex(1), 0);
  EXPECT_EQ(three.GetPrevIndex(2), 1);

  const CMonitorInfoArray one = ListOf({MakeRect(0, 0, 10, 10)});
  EXPECT_EQ(one.GetNextIndex(0), 0);
  EXPECT_EQ(one.GetPrevIndex(0), 0);
}

TEST(MonitorInfoTest, NextAndPrev_GiveZero_ForAnEmptyList) {
  const CMonitorInfoArray empty;
  // An empty list answers 0 to both.
  EXPECT_EQ(empty.GetNextIndex(0), 0);
  EXPECT_EQ(empty.GetPrevIndex(0), 0);
}

}  // namespace
