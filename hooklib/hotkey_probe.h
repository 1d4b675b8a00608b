// Asking the system whether a chord is already a hotkey of another program:
// the Windows build tries RegisterHotKey on a window of the dialog and
// releases it at once, the unit tests use a fake.
#pragma once

#include "platform/win_types.h"

namespace vantry {

// The modifier bits of RegisterHotKey.
constexpr UINT kHotkeyAlt = 0x0001;
constexpr UINT kHotkeyControl = 0x0002;
constexpr UINT kHotkeyShift = 0x0004;
constexpr UINT kHotkeyWin = 0x0008;

class IHotkeyProbe {
 public:
  virtual ~IHotkeyProbe() = default;
  // True when another program holds the chord as a registered hotkey. Any
  // other failure of the probe counts as free: the warning is a help, never
  // a reason to refuse.
  virtual bool IsTakenElsewhere(HWND window, UINT modifiers, UINT virtKey) = 0;
};

}  // namespace vantry
