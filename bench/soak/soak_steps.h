// The soak run's pieces of work against a resident Vantry under Wine, each
// checked, and the tally of what was done, how long it took and what failed.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bench/soak/bench_channel.h"
#include "bench/soak/chord_times.h"
#include "e2e/app/vantry_session.h"

namespace soak {

struct Tally {
  int chords = 0;
  ChordTimes chordTimes;        // each chord checked, pressed until checked, and its kind
  // After each round of chords, the same round made by this program itself
  // (SetWindowPos, ShowWindow), each step until checked: how fast the
  // desktop answers at that moment without Vantry.
  ChordTimes directTimes;
  int launches = 0;
  int refocused = 0;            // the test window brought back to the foreground before a round
  // Rounds made without Vantry that did not come out: the measure's own
  // misses, told and counted, never a failure of Vantry's.
  int directMissed = 0;
  std::vector<double> applyMs, xrandrMs, returnMs;
  std::vector<double> aboutMs, screenSettingsMs, keyDialogMs;  // opened until gone again
  std::vector<double> keptMs, unansweredMs;  // the keep question: answered 維持する, left to count down
  int trayRemade = 0;
  std::vector<double> hookBackMs;
  int failures = 0;

  // Prints the failure and counts it.
  void Fail(const char* format, ...) __attribute__((format(gnu_printf, 2, 3)));
  // Takes in what another thread's tally counted.
  void Merge(const Tally& other);
  void PrintSummary() const;
};

// The key map of the run: every command kind on a chord of its own, and a
// launch of app_e2e_recorder.exe.
std::string SoakKeymap();

bool ThreeMonitorDesktop();
// The layout "three" back, when a failed switch left it otherwise.
void RestoreThreeMonitors();

// A folder of its own for Vantry's MonitorInfo.dat: "all" (the layout now)
// and "without-right" (the same without the 800 x 600 monitor).
class ConfigFolder {
 public:
  ConfigFolder();
  ~ConfigFolder();
  ConfigFolder(const ConfigFolder&) = delete;
  ConfigFolder& operator=(const ConfigFolder&) = delete;
  const std::string& path() const { return path_; }
  bool Write() const;

 private:
  std::string path_;
};

// Two test windows and a fixed cycle of chords over them that ends where it
// began: next, previous, to monitor N, all windows to N, the show commands;
// every hundredth chord a launch. After each round the same changes are made
// once more by this program itself, for the time they take without Vantry.
class ChordRound {
 public:
  ChordRound();
  ~ChordRound();
  // Presses chords until `tally->chords` reaches `until`; false when too many
  // failed to go on. Names the kinds of `tally->chordTimes`: the round's
  // steps in order, then the launch.
  bool Run(int until, Tally* tally);
  // The windows back at the cycle's start, the first one in the foreground.
  void Refocus();
  // The resident's keyboard hook dropped through `channel` (the test build
  // of Keyhold.dll), then chords pressed until the watchdog has it back and
  // the window moves.
  void DropHookAndTakeBack(BenchChannel& channel, Tally* tally);

 private:
  struct Step;
  bool Press(std::size_t stepIndex, Tally* tally);
  bool Launch(Tally* tally);
  // The round's changes once more, made directly, each timed until checked.
  bool RunDirectly(Tally* tally);

  std::vector<RECT> monitors_;
  std::unique_ptr<appe2e::MovableWindow> window_;
  std::unique_ptr<appe2e::MovableWindow> other_;
  std::vector<Step> steps_;
  std::size_t next_ = 0;
};

// The right monitor taken away and brought back, through Vantry.exe /apply
// (`byApply`) or xrandr, with a window of this program on it piled onto the
// primary meanwhile; then the window must be back. Runs on a thread of its
// own beside the dialogs, with a tally of its own.
void SwitchAndReturn(const ConfigFolder& configs, bool byApply, Tally* tally);

// About, 画面設定 (a configuration added, then renamed, then キャンセル) and
// the key assignment dialog (a row added and deleted, then OK), each opened
// and closed once.
void OpenAndCloseDialogs(appe2e::VantryProcess& vantry, Tally* tally);

// 画面設定's 適用 of the configuration without the right monitor, and the
// question "この表示設定を維持しますか？": `answered`, 維持する, and back to all
// three monitors with 適用 and 維持する again; else left to count down, which
// puts the three monitors back.
void KeepQuestion(appe2e::VantryProcess& vantry, bool answered, Tally* tally);

// The shell's "TaskbarCreated", as when Explorer's tray is made anew; Vantry
// must still answer afterwards.
void RemakeTray(appe2e::VantryProcess& vantry, Tally* tally);

}  // namespace soak
