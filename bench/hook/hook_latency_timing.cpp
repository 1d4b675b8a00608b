// The time from SendInput of an assigned key-down to the arrival of the
// command message at the window that installed the hook, under Wine, with
// the keys going to a focused window of another thread as in real use.
// Prints the median and the maximum of 100 presses.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "e2e/hook/hook_test_window.h"
#include "e2e/support/beside_files.h"
#include "e2e/support/keys.h"
#include "e2e/support/message_pump.h"
#include "e2e/support/performance_clock.h"
#include "hooklib/chord_msg.h"
#include "hooklib/keyhold.h"

using vantry::CMD_ICONIC;
using vantry::WM_CHORD_COMMAND;

namespace {

constexpr int kPresses = 100;
constexpr int kWarmUpPresses = 5;

// The microseconds from SendInput to the command's arrival, or a negative
// value when the command never came.
double TimeOnePress(hooke2e::HookNotifyWindow& window, double ticksPerMicrosecond) {
  window.ClearEvents();
  const LONGLONG sent = e2e::PerformanceNow();
  if (!e2e::SendKey(e2e::Down(VK_F6))) return -1;
  const bool arrived = e2e::PumpUntil([&] { return !window.Commands().empty(); }, 3000);
  const LONGLONG arrival = arrived ? window.Commands()[0].arrival : 0;
  // Release the key and let its key-up through before the next press.
  hooke2e::Type(window, {e2e::Up(VK_F6)});
  return arrived ? static_cast<double>(arrival - sent) / ticksPerMicrosecond : -1;
}

}  // namespace

int main() {
  using namespace hooke2e;
  LARGE_INTEGER frequency;
  ::QueryPerformanceFrequency(&frequency);
  const double ticksPerMicrosecond = static_cast<double>(frequency.QuadPart) / 1e6;

  const std::string folder = e2e::ProgramFolder();
  e2e::ReplacedFile keyMap(folder + "keymap.dat", "F6,0,0,0,0,CMD_ICONIC\r\n");
  e2e::ReplacedFile commandTable(folder + "command.tbl", "");
  sa_initCmdTextMap();

  std::vector<double> samples;
  bool ok = false;
  {
    HookNotifyWindow window;
    FocusWindow focus(window.hwnd());
    if (window.hwnd() && focus.active() && KH_initHook(window.hwnd()) == 1) {
      ok = true;
      for (int i = 0; i < kWarmUpPresses + kPresses && ok; ++i) {
        const double microseconds = TimeOnePress(window, ticksPerMicrosecond);
        ok = microseconds >= 0;
        if (i >= kWarmUpPresses) samples.push_back(microseconds);
      }
      KH_termHook();
    }
  }
  sa_termCmdTextMap();

  if (!ok || samples.empty()) {
    std::fprintf(stderr, "hook latency: the command did not arrive\n");
    return 1;
  }
  std::sort(samples.begin(), samples.end());
  const double median = (samples[samples.size() / 2] + samples[(samples.size() - 1) / 2]) / 2;
  std::printf("hook latency, SendInput to WM_CHORD_COMMAND, %zu presses: median %.0f us, min %.0f us, max %.0f us\n",
              samples.size(), median, samples.front(), samples.back());
  return 0;
}
