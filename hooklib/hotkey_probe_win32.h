// The hotkey probe over RegisterHotKey: a chord that cannot be registered
// because another window holds it is taken; a registered one is released at
// once.
#pragma once

#include "hooklib/hotkey_probe.h"

namespace vantry {

class Win32HotkeyProbe final : public IHotkeyProbe {
 public:
  bool IsTakenElsewhere(HWND window, UINT modifiers, UINT virtKey) override;
};

}  // namespace vantry
