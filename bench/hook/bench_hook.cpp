// The hook's work per key event, with a key map of a realistic size: the
// modifier reads, the chord lookup and the post (hit) or the pass-on (miss).
#include <benchmark/benchmark.h>

#include <memory>

#include "hooklib/chord_key.h"
#include "hooklib/hook_control.h"
#include "hooklib/hook_handler.h"
#include "hooklib/library_state.h"
#include "tests/fakes/fake_hook_host.h"

using vantry::CChordKey;

namespace {

constexpr DWORD kF1 = 112;

// Forty assignments: F1 to F12 and the digits 0 to 9 with Ctrl and with
// Ctrl+Alt, and a few with Win, as a user with many hotkeys has them.
void FillKeyMap(vantry::KeyholdState& state) {
  auto maps = std::make_shared<vantry::CommandMaps>();
  for (int key = 112; key <= 123; ++key) {
    maps->keys.SetCommand(CChordKey(key, false, true, false, false), "CMD_MOVENEXTSCREEN");
    maps->keys.SetCommand(CChordKey(key, false, true, true, false), "CMD_ALLMOVESCREEN");
  }
  for (int key = '0'; key <= '9'; ++key) {
    maps->keys.SetCommand(CChordKey(key, false, true, true, false), "CMD_MOVESCREENNUM0");
  }
  for (int key = 'A'; key <= 'F'; ++key) {
    maps->keys.SetCommand(CChordKey(key, false, false, false, true), "notepad.exe,C:\\memo.txt");
  }
  state.maps.Store(std::move(maps));
}

class HookFixture {
 public:
  HookFixture() {
    FillKeyMap(library);
    vantry::InstallHook(library, &host, reinterpret_cast<HWND>(0x1234));
    host.Hold(VK_CONTROL);
  }

  void Run(benchmark::State& state, DWORD virtKey, LRESULT expected) {
    const vantry::KeyEvent event{HC_ACTION, WM_KEYDOWN, virtKey, 0};
    int sinceClear = 0;
    for (auto _ : state) {
      const LRESULT result = vantry::HandleKeyEvent(host, library, event);
      benchmark::DoNotOptimize(result);
      // Keep the fake's records small; their capacity stays, so no allocation.
      if (++sinceClear == 1024) {
        host.ClearRecords();
        sinceClear = 0;
      }
    }
    if (vantry::HandleKeyEvent(host, library, event) != expected) state.SkipWithError("unexpected result");
  }

  vantry::FakeHookHost host;
  vantry::KeyholdState library;
};

void BM_HookKeyDown_Hit(benchmark::State& state) {
  HookFixture fixture;
  fixture.Run(state, kF1, 1);
}
BENCHMARK(BM_HookKeyDown_Hit);

void BM_HookKeyDown_Miss(benchmark::State& state) {
  HookFixture fixture;
  fixture.Run(state, 'Q', fixture.host.nextHookResult);
}
BENCHMARK(BM_HookKeyDown_Miss);

void BM_HookKeyDown_Suspended(benchmark::State& state) {
  HookFixture fixture;
  vantry::SuspendHook(fixture.library);
  fixture.Run(state, kF1, fixture.host.nextHookResult);
}
BENCHMARK(BM_HookKeyDown_Suspended);

}  // namespace

BENCHMARK_MAIN();
