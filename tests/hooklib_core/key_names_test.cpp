/*
 * Checks the key name table and the lookups built on it. KeyNameToCode matches names regardless of
 * ASCII case and takes the first matching row, KeyCodeToName gives the name of the first row
 * holding a code, and GetKeyNameList copies every name in table order. Several codes have more
 * than one row, so names do not round-trip one by one, but codes do.
 */
#include "hooklib/key_names.h"

#include <gtest/gtest.h>

#include <cstring>

using vantry::GetKeyNameList;
using vantry::KEYNAME_ENTRY;
using vantry::KeyCodeToName;
using vantry::KeyNameToCode;
using vantry::g_KeyNameTable;

namespace {

TEST(KeyNameTable, HoldsNinetyRowsWithNamesOfAtMostElevenCharacters) {
  ASSERT_EQ(sizeof(g_KeyNameTable) / sizeof(g_KeyNameTable[0]), 90u);
  for (const KEYNAME_ENTRY& row : g_KeyNameTable) {
    EXPECT_LE(std::strlen(row.name), 11u) << row.name;
    EXPECT_EQ(std::strchr(row.name, ','), nullptr) << "a comma would split keymap.dat's fields";
  }
}

TEST(KeyNameTable, RowsSitAtTheirPlaces) {
  struct Row {
    int index;
    int code;
    const char* name;
  };
  // Rows 75 and 76 share code 190, rows 81 and 82 both read ":" with code 186, and Esc in row 1
  // has code 25.
  const Row rows[] = {{0, 13, "Enter"},  {1, 25, "Esc"},    {9, 9, "TAB"},    {21, 123, "F12"},
                      {22, 96, "Num0"},  {34, 108, "NumENT"}, {37, 111, "Num/"}, {38, 48, "0"},
                      {48, 65, "a"},     {73, 90, "z"},     {74, 188, "<"},   {75, 190, ">"},
                      {76, 190, "."},    {79, 226, "_"},    {80, 187, ";"},   {81, 186, ":"},
                      {82, 186, ":"},    {84, 192, "@"},    {88, 222, "~"},   {89, 220, "\\"}};
  for (const Row& row : rows) {
    EXPECT_EQ(g_KeyNameTable[row.index].code, row.code) << row.index;
    EXPECT_STREQ(g_KeyNameTable[row.index].name, row.name) << row.index;
  }
}

TEST(KeyNameToCode, FoldsAsciiCaseAndTakesFirstRow) {
  struct Case {
    const char* name;
    int code;
  };
  const Case cases[] = {{"a", 65},    {"A", 65},    {"num0", 96},   {"ESC", 25},  {"esc", 25},
                        {"nument", 108}, {"Tab", 9}, {".", 190},     {">", 190},   {"?", 191},
                        {"~", 222},   {":", 186},   {"\\", 220},    {"f10", 121}, {"", 0},
                        {",", 0},     {"Escape", 0}, {"Insert", 0}, {"F1 ", 0},   {"NumENTERKEYS", 0},
                        {"\x82\x60", 0}};
  // Names not in the table yield 0, including ones with a trailing space or extra letters, and so
  // does the empty name.
  for (const Case& c : cases) EXPECT_EQ(KeyNameToCode(c.name), c.code) << c.name;
  EXPECT_EQ(KeyNameToCode(nullptr), 0);
}

TEST(KeyCodeToName, GivesFirstRowsName_OrNullForUnnamedCodes) {
  // Code 190 has the rows > and . in that order, and the earlier row's name is returned.
  EXPECT_STREQ(KeyCodeToName(190), ">");
  EXPECT_STREQ(KeyCodeToName(191), "/");
  EXPECT_STREQ(KeyCodeToName(186), ":");
  EXPECT_STREQ(KeyCodeToName(222), "^");
  EXPECT_STREQ(KeyCodeToName(25), "Esc");
  // A code with no row gives null rather than any fallback name.
  EXPECT_EQ(KeyCodeToName(27), nullptr);
  EXPECT_EQ(KeyCodeToName(45), nullptr);
  EXPECT_EQ(KeyCodeToName(0), nullptr);
  EXPECT_EQ(KeyCodeToName(-1), nullptr);
}

TEST(KeyNameToCode, RoundTripsEveryRowThroughItsCode) {
  for (const KEYNAME_ENTRY& row : g_KeyNameTable) {
    EXPECT_EQ(KeyNameToCode(row.name), row.code) << row.name;
    // Going through the code returns the same code even where the name differs: the dot gives 190,
    // which names >, which gives 190 again.
    EXPECT_EQ(KeyNameToCode(KeyCodeToName(row.code)), row.code) << row.name;
  }
}

TEST(GetKeyNameList, ReplacesContentWithTheNinetyNamesInTableOrder) {
  // The stale entry shows that the vector's content is replaced rather than appended to.
  std::vector<std::string> names{"stale"};
  GetKeyNameList(names);
  ASSERT_EQ(names.size(), 90u);
  EXPECT_EQ(names[0], "Enter");
  EXPECT_EQ(names[81], ":");
  EXPECT_EQ(names[82], ":");
  EXPECT_EQ(names[89], "\\");
}

}  // namespace
