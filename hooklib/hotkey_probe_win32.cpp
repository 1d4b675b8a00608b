#include "hooklib/hotkey_probe_win32.h"

namespace vantry {
namespace {

// An id of the application range (0 to 0xBFFF), held only for the probe.
constexpr int kProbeHotkeyId = 0x2002;

}  // namespace

bool Win32HotkeyProbe::IsTakenElsewhere(HWND window, UINT modifiers, UINT virtKey) {
  if (::RegisterHotKey(window, kProbeHotkeyId, modifiers, virtKey)) {
    ::UnregisterHotKey(window, kProbeHotkeyId);
    return false;
  }
  return ::GetLastError() == ERROR_HOTKEY_ALREADY_REGISTERED;
}

}  // namespace vantry
