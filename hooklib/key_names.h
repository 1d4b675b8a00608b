// The fixed table between key names (as written in keymap.dat and offered in
// the key assignment dialog) and Windows virtual-key codes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vantry {

struct KEYNAME_ENTRY {
  std::int32_t code;
  char name[12];
};

constexpr int kKeyNameCount = 90;
extern const KEYNAME_ENTRY g_KeyNameTable[kKeyNameCount];

// The code of the first row whose name equals `name` with ASCII letters folded;
// 0 when none does (and for a null name).
int KeyNameToCode(const char* name);
// The name of the first row with this code (static storage), or null.
const char* KeyCodeToName(int code);
// Replaces the content of `names` with the 90 names in table order.
void GetKeyNameList(std::vector<std::string>& names);

}  // namespace vantry
