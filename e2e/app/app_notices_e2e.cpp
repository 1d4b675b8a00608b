// What goes wrong is told, not swallowed: Vantry.exe and Keyhold.dll under
// Wine with a command text too long for the shell, a keymap.dat saved as
// UTF-8 with a byte order mark, one saved as UTF-8 without it (Notepad's
// default), and a keymap.dat that stops at a bad line.
// The tray balloon is looked for as the visible balloon tooltip that the
// shell opens over the tray.
//
//   app_notices_e2e.exe                  the tests
//   app_notices_e2e.exe show badline N   starts Vantry with a keymap.dat whose
//                                        line 2 is misspelt and keeps it for
//                                        N seconds, for a screenshot
#include <windows.h>
#include <commctrl.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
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

constexpr KeyChord kNext{VK_F1, false};
constexpr KeyChord kHugeLaunch{VK_F2, false};
constexpr KeyChord kLastChord{VK_F3, true};

// The balloons on screen: visible tooltip windows in the balloon style.
std::vector<HWND> VisibleBalloons() {
  std::vector<HWND> balloons;
  for (HWND hwnd : VisibleWindowsOfClass(TOOLTIPS_CLASSA)) {
    if ((::GetWindowLongA(hwnd, GWL_STYLE) & TTS_BALLOON) != 0) balloons.push_back(hwnd);
  }
  return balloons;
}

bool WaitForBalloon(DWORD timeoutMs) {
  return PumpUntil([] { return !VisibleBalloons().empty(); }, timeoutMs);
}

// A 400 x 300 rectangle 100 right of and 50 below the monitor's corner.
RECT On(const std::vector<RECT>& monitors, std::size_t i) {
  const RECT& m = monitors[i];
  return RECT{m.left + 100, m.top + 50, m.left + 500, m.top + 350};
}

bool PressAndExpectRect(const KeyChord& chord, MovableWindow& window, const RECT& expected) {
  PressChord(chord);
  return PumpUntil([&] { return SameRect(window.NormalRect(), expected); }, 3000);
}

// A launch of 5 MB of command text: refused before the shell, told, and
// Vantry goes on answering chords.
void HugeCommandText(const std::vector<RECT>& monitors) {
  const std::string keymap = "F1,0,0,0,0,CMD_MOVENEXTSCREEN\r\n"
                             "F2,0,0,0,0," + ProgramFolder() + "app_e2e_recorder.exe," +
                             std::string(5 * 1024 * 1024, 'p') + "\r\n";
  const ReplacedFile file(ProgramFolder() + "keymap.dat", keymap);
  E2E_CHECK(file.written());
  const std::string record = ProgramFolder() + "app_e2e_args.txt";
  ::DeleteFileA(record.c_str());

  VantryProcess vantry;
  E2E_CHECK(vantry.Start());
  if (!E2E_CHECK(vantry.WaitUntilReady(20000))) return;
  PumpFor(1000);
  E2E_CHECK_THAT(VisibleBalloons().empty(), "no balloon before the launch");

  MovableWindow window("notices e2e", On(monitors, 0));
  E2E_CHECK(window.BringToForeground());
  PressChord(kHugeLaunch);
  E2E_CHECK_THAT(WaitForBalloon(8000), "a balloon tells that the program could not start");
  E2E_CHECK(vantry.Running());
  std::string content;
  E2E_CHECK_THAT(!ReadWholeFile(record, &content), "nothing was started");

  E2E_CHECK(window.BringToForeground());
  E2E_CHECK_THAT(PressAndExpectRect(kNext, window, On(monitors, 1)), "chords still work after the refused launch");
  E2E_CHECK(vantry.Exit(5000));
}

// Notepad's two UTF-8 forms. "UTF-8 with BOM": every chord is loaded, the
// first and the last. "UTF-8" (no mark): the Japanese alias of command.tbl is
// found, so the chord moves the window. Either way a balloon says the file is UTF-8.
void KeymapInUtf8_LoadsItsChords_AndIsTold(const std::vector<RECT>& monitors) {
  struct Step {
    KeyChord chord;
    std::size_t monitor;
    const char* works;
  };
  const struct {
    const char* title;
    std::string keymap;
    std::vector<Step> steps;
  } cases[] = {
      {"bom e2e",
       "\xEF\xBB\xBF# \xE3\x82\xB3\xE3\x83\xA1\xE3\x83\xB3\xE3\x83\x88\r\n"  // # コメント
       "F1,0,0,0,0,CMD_MOVENEXTSCREEN\r\n"
       "F2,0,0,0,0,CMD_MOVEPREVSCREEN\r\n"
       "F3,1,0,0,0,CMD_MOVESCREENNUM2\r\n",
       {{kNext, 1, "the first chord of a BOM file works"}, {kLastChord, 2, "the last chord of a BOM file works"}}},
      // 次のモニタへ移動, the shipped alias of CMD_MOVENEXTSCREEN, in UTF-8
      {"utf-8 e2e",
       "F1,0,0,0,0,\xE6\xAC\xA1\xE3\x81\xAE\xE3\x83\xA2\xE3\x83\x8B\xE3\x82\xBF"
       "\xE3\x81\xB8\xE7\xA7\xBB\xE5\x8B\x95\r\n",
       {{kNext, 1, "the UTF-8 alias names its command"}}},
  };
  for (const auto& c : cases) {
    const ReplacedFile file(ProgramFolder() + "keymap.dat", c.keymap);
    E2E_CHECK(file.written());
    VantryProcess vantry;
    E2E_CHECK(vantry.Start());
    if (!E2E_CHECK(vantry.WaitUntilReady(20000))) continue;
    PumpFor(1000);

    MovableWindow window(c.title, On(monitors, 0));
    E2E_CHECK(window.BringToForeground());
    for (const Step& step : c.steps) {
      E2E_CHECK_THAT(PressAndExpectRect(step.chord, window, On(monitors, step.monitor)), "%s", step.works);
    }
    E2E_CHECK_THAT(WaitForBalloon(8000), "%s: a balloon says the file is UTF-8", c.title);
    E2E_CHECK(vantry.Exit(5000));
  }
}

std::string BadLineKeymap() {
  return "F1,0,0,0,0,CMD_MOVENEXTSCREEN\r\n"
         "Fl,0,0,0,0,CMD_MOVEPREVSCREEN\r\n"
         "F3,1,0,0,0,CMD_MOVESCREENNUM2\r\n";
}

// A misspelt key name: the lines before it work, the ones after it do not,
// and one balloon says so.
void KeymapWithABadLine(const std::vector<RECT>& monitors) {
  const ReplacedFile file(ProgramFolder() + "keymap.dat", BadLineKeymap());
  E2E_CHECK(file.written());
  VantryProcess vantry;
  E2E_CHECK(vantry.Start());
  if (!E2E_CHECK(vantry.WaitUntilReady(20000))) return;
  E2E_CHECK_THAT(WaitForBalloon(8000), "a balloon tells of the line that stopped keymap.dat");
  E2E_CHECK_THAT(VisibleBalloons().size() == 1, "one balloon (%zu)", VisibleBalloons().size());

  MovableWindow window("bad line e2e", On(monitors, 0));
  E2E_CHECK(window.BringToForeground());
  E2E_CHECK(PressAndExpectRect(kNext, window, On(monitors, 1)));
  const int before = window.KeyDowns(VK_F3);
  PressChord(kLastChord);
  E2E_CHECK_THAT(PumpUntil([&] { return window.KeyDowns(VK_F3) == before + 1; }, 3000),
                 "the chord after the bad line is not assigned");
  E2E_CHECK(vantry.Exit(5000));
}

int Show(int seconds) {
  const ReplacedFile file(ProgramFolder() + "keymap.dat", BadLineKeymap());
  VantryProcess vantry;
  if (!vantry.Start() || !vantry.WaitUntilReady(20000)) return 1;
  WaitForBalloon(8000);
  std::printf("shown\n");
  std::fflush(stdout);
  PumpFor(static_cast<DWORD>(seconds) * 1000);
  return vantry.Exit(5000) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::strcmp(argv[1], "show") == 0) return Show(std::atoi(argv[3]));
  const std::vector<RECT> monitors = MonitorRects();
  if (!E2E_CHECK_THAT(monitors.size() == 3, "the three-monitor desktop (%zu monitors)", monitors.size()))
    return ExitCode("app_notices_e2e");
  HugeCommandText(monitors);
  KeymapInUtf8_LoadsItsChords_AndIsTold(monitors);
  KeymapWithABadLine(monitors);
  return ExitCode("app_notices_e2e");
}
