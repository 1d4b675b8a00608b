// Japanese texts as the code-page-932 bytes that the library sees. Each of
// these characters carries a backslash byte (0x5C) as its second byte.
#pragma once

namespace vantry::test {

inline constexpr char kHyou[] = "\x95\x5C";          // 表
inline constexpr char kSoftware[] = "\x83\x5C\x83\x74\x83\x67";  // ソフト
inline constexpr char kNou[] = "\x94\x5C";           // 能
inline constexpr char kJuu[] = "\x8F\x5C";           // 十
inline constexpr char kYo[] = "\x97\x5C";            // 予

}  // namespace vantry::test
