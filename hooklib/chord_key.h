// A key chord: one virtual key together with the state of Shift, Ctrl, Alt and
// the Windows key. The key under which the key map stores a command text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace vantry {

class CChordKey {
 public:
  CChordKey() = default;
  // The argument order (key, Shift, Ctrl, Alt, Win) differs from the field order.
  CChordKey(int virtKey, bool shift, bool ctrl, bool alt, bool win)
      : m_bCtrl(ctrl), m_bAlt(alt), m_bShift(shift), m_bWin(win), m_nVirtKey(virtKey) {}

  // Key code in bits 7 and up; Shift 8, Ctrl 4, Alt 2, Win 1; bits 4 to 6 clear.
  std::uint32_t GetChordValue() const noexcept {
    return (static_cast<std::uint32_t>(m_nVirtKey) << 7) | (m_bShift ? 8u : 0u) |
           (m_bCtrl ? 4u : 0u) | (m_bAlt ? 2u : 0u) | (m_bWin ? 1u : 0u);
  }
  operator std::uint32_t() const noexcept { return GetChordValue(); }
  bool operator==(const CChordKey& other) const noexcept {
    return GetChordValue() == other.GetChordValue();
  }
  bool operator!=(const CChordKey& other) const noexcept { return !(*this == other); }

  // "name,shift,ctrl,alt,win" with each flag as '1' or '0'; the name is the key
  // table's first name for the code (empty when the code has none).
  std::string ToText() const;

  bool m_bCtrl = false;
  bool m_bAlt = false;
  bool m_bShift = false;
  bool m_bWin = false;
  std::int32_t m_nVirtKey = 0;
};

// The key map's hash: the modifiers drop out, so every chord of one key shares it
// (the key code times 8).
constexpr std::uint32_t ChordHash(std::uint32_t chordValue) noexcept { return chordValue >> 4; }
inline std::uint32_t ChordHash(const CChordKey& chord) noexcept {
  return ChordHash(chord.GetChordValue());
}

}  // namespace vantry

namespace std {
template <>
struct hash<vantry::CChordKey> {
  std::size_t operator()(const vantry::CChordKey& chord) const noexcept { return vantry::ChordHash(chord); }
};
}  // namespace std
