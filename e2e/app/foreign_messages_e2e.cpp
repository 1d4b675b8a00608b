// Vantry under Wine while another program posts and sends it messages it
// never asked for: chord commands with pointers that are not Keyhold's (or
// that claim to be Vantry's own), command numbers out of range, the tray
// callback with odd values, the refusal message with a window in it, and
// WM_COPYDATA records of odd kinds and sizes. Vantry must keep running, stay
// responsive, and afterwards still move a window on a chord.
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "e2e/app/vantry_session.h"
#include "e2e/support/beside_files.h"
#include "e2e/support/checks.h"
#include "e2e/support/message_pump.h"
#include "e2e/support/monitor_rects.h"
#include "e2e/support/rects.h"

using namespace appe2e;
using namespace e2e;

namespace {

constexpr UINT kChordCommand = 32769;
constexpr UINT kTrayNotify = 32770;
constexpr UINT kAllMoveScreen = 32773;
constexpr UINT kWindowRefused = WM_APP + 0x100;
constexpr ULONG_PTR kCopyDataCommandText = 0x56434D44;  // "VCMD"

const char kKeymap[] = "F6,0,0,0,0,CMD_MOVENEXTSCREEN\r\n";

RECT PlaceOn(const RECT& monitor) { return RECT{monitor.left + 100, monitor.top + 50, monitor.left + 500, monitor.top + 350}; }

// Vantry answers a sent message within 2 s.
bool Responsive(HWND dialog) {
  DWORD_PTR answer = 0;
  return ::SendMessageTimeoutA(dialog, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 2000, &answer) != 0;
}

struct Posted {
  const char* name;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

}  // namespace

int main() {
  if (FindVantryDialog() != nullptr) {
    std::fprintf(stderr, "a Vantry is already running\n");
    return 1;
  }
  const ReplacedFile keymap(ProgramFolder() + "keymap.dat", kKeymap);
  if (!E2E_CHECK(keymap.written())) return ExitCode("foreign_messages_e2e");
  const std::vector<RECT> monitors = MonitorRects();
  if (!E2E_CHECK(monitors.size() >= 2)) return ExitCode("foreign_messages_e2e");

  VantryProcess vantry;
  if (!E2E_CHECK(vantry.Start() && vantry.WaitUntilReady(15000))) return ExitCode("foreign_messages_e2e");
  PumpFor(500);
  const HWND dialog = vantry.dialog();

  const Posted posted[] = {
      {"bogus text pointer", kChordCommand, 0xDEADBEEF, 0},
      {"null text", kChordCommand, 0, 0},
      {"bogus text claimed as Vantry's", kChordCommand, 0xDEADBEEF, 1},
      {"small pointer claimed as Vantry's", kChordCommand, 0x10000, 0x12345678},
      {"high pointer claimed as Vantry's", kChordCommand, static_cast<WPARAM>(~std::uintptr_t{0} - 15), -1},
      {"monitor number beyond int", kAllMoveScreen, static_cast<WPARAM>(~std::uintptr_t{0}), 0},
      {"monitor number beyond the list", kAllMoveScreen, 1000, 0},
      {"tray callback, all bits", kTrayNotify, ~WPARAM{0}, -1},
      {"tray callback, high word set", kTrayNotify, 1, 0x10205},
      {"tray callback, unknown code", kTrayNotify, 7, 0x7FFF},
      {"refusal with a bogus window", kWindowRefused, 0xDEADBEEF, 0},
      {"screen dialog's own message", 32797, 0xDEADBEEF, 0xDEADBEEF},
      {"key dialog's own message", 32799, 0xDEADBEEF, 0xDEADBEEF},
      {"the never-posted number", 32798, 0xDEADBEEF, 0xDEADBEEF},
  };
  for (const Posted& p : posted) {
    E2E_CHECK_THAT(::PostMessageA(dialog, p.message, p.wParam, p.lParam) != 0, "could not post: %s", p.name);
    PumpFor(100);
    E2E_CHECK_THAT(vantry.Running() && Responsive(dialog), "Vantry stopped answering after: %s", p.name);
  }

  // WM_COPYDATA is sent (the system copies the record into Vantry): odd kinds
  // and sizes are refused with FALSE.
  const std::string longText(40000, 'x');
  const char withNul[] = {'C', 'M', 'D', '\0', 'X'};
  const struct {
    const char* name;
    ULONG_PTR kind;
    const void* data;
    DWORD size;
  } copies[] = {
      {"empty", kCopyDataCommandText, nullptr, 0},
      {"beyond 32767 bytes", kCopyDataCommandText, longText.data(), static_cast<DWORD>(longText.size())},
      {"a NUL inside", kCopyDataCommandText, withNul, sizeof(withNul)},
      {"another kind", 0x1234, "CMD_ICONIC", 10},
  };
  for (const auto& c : copies) {
    COPYDATASTRUCT record{c.kind, c.size, const_cast<void*>(c.data)};
    DWORD_PTR answer = 1;
    const LRESULT sent = ::SendMessageTimeoutA(dialog, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&record),
                                               SMTO_ABORTIFHUNG, 3000, &answer);
    E2E_CHECK_THAT(sent != 0 && answer == FALSE, "WM_COPYDATA %s: sent %d answer %d", c.name, static_cast<int>(sent),
                   static_cast<int>(answer));
    E2E_CHECK_THAT(vantry.Running() && Responsive(dialog), "Vantry stopped answering after WM_COPYDATA %s", c.name);
  }

  // Nothing was opened by all that, and a chord still works.
  E2E_CHECK(VisibleWindowsOfClass("#32768").empty());  // no tray menu
  MovableWindow window("after foreign messages", PlaceOn(monitors[0]));
  if (E2E_CHECK(window.BringToForeground())) {
    PressChord(KeyChord{VK_F6, false});
    E2E_CHECK(PumpUntil([&] { return SameRect(window.NormalRect(), PlaceOn(monitors[1])); }, 3000));
  }
  E2E_CHECK(vantry.Running());
  E2E_CHECK(vantry.Exit(5000));
  return ExitCode("foreign_messages_e2e");
}
