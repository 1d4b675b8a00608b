#include "hooklib/key_names.h"

namespace vantry {

// Several codes have two rows (190, 191, 186, 222); the first row is the name
// written back. Esc carries the Kanji key's code (25) and the punctuation rows
// use the codes of the Japanese keyboard layout. The comma key (188) is named
// "<" because the comma separates the fields of keymap.dat.
const KEYNAME_ENTRY g_KeyNameTable[kKeyNameCount] = {
    {13, "Enter"}, {25, "Esc"},   {37, "Left"},  {39, "Right"},  {38, "Up"},    {40, "Down"},
    {32, "Space"}, {46, "Del"},   {8, "Back"},   {9, "TAB"},     {112, "F1"},   {113, "F2"},
    {114, "F3"},   {115, "F4"},   {116, "F5"},   {117, "F6"},    {118, "F7"},   {119, "F8"},
    {120, "F9"},   {121, "F10"},  {122, "F11"},  {123, "F12"},   {96, "Num0"},  {97, "Num1"},
    {98, "Num2"},  {99, "Num3"},  {100, "Num4"}, {101, "Num5"},  {102, "Num6"}, {103, "Num7"},
    {104, "Num8"}, {105, "Num9"}, {106, "Num*"}, {107, "Num+"},  {108, "NumENT"}, {109, "Num-"},
    {110, "Num."}, {111, "Num/"}, {48, "0"},     {49, "1"},      {50, "2"},     {51, "3"},
    {52, "4"},     {53, "5"},     {54, "6"},     {55, "7"},      {56, "8"},     {57, "9"},
    {65, "a"},     {66, "b"},     {67, "c"},     {68, "d"},      {69, "e"},     {70, "f"},
    {71, "g"},     {72, "h"},     {73, "i"},     {74, "j"},      {75, "k"},     {76, "l"},
    {77, "m"},     {78, "n"},     {79, "o"},     {80, "p"},      {81, "q"},     {82, "r"},
    {83, "s"},     {84, "t"},     {85, "u"},     {86, "v"},      {87, "w"},     {88, "x"},
    {89, "y"},     {90, "z"},     {188, "<"},    {190, ">"},     {190, "."},    {191, "/"},
    {191, "?"},    {226, "_"},    {187, ";"},    {186, ":"},     {186, ":"},    {221, "]"},
    {192, "@"},    {219, "["},    {189, "-"},    {222, "^"},     {222, "~"},    {220, "\\"},
};

namespace {

char FoldAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsFoldingAscii(const char* a, const char* b) {
  for (; *a && *b; ++a, ++b) {
    if (FoldAscii(*a) != FoldAscii(*b)) return false;
  }
  return *a == *b;
}

}  // namespace

int KeyNameToCode(const char* name) {
  if (!name) return 0;
  for (const KEYNAME_ENTRY& row : g_KeyNameTable) {
    if (EqualsFoldingAscii(name, row.name)) return row.code;
  }
  return 0;
}

const char* KeyCodeToName(int code) {
  for (const KEYNAME_ENTRY& row : g_KeyNameTable) {
    if (row.code == code) return row.name;
  }
  return nullptr;
}

void GetKeyNameList(std::vector<std::string>& names) {
  names.clear();
  names.reserve(kKeyNameCount);
  for (const KEYNAME_ENTRY& row : g_KeyNameTable) names.emplace_back(row.name);
}

}  // namespace vantry
