// A hook host for the unit tests: a keyboard whose keys a test holds and
// releases, a hook handle to hand out (or null, to fail), and a record of
// every hook installed and removed, every event passed on and every message
// posted.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/hook_host.h"
#include "platform/win_types.h"

namespace vantry {

class FakeHookHost final : public IHookHost {
 public:
  struct PostedMessage {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
  };
  struct PassedEvent {
    HHOOK hook;
    int code;
    WPARAM wParam;
    LPARAM lParam;
  };

  // A handle value for tests: distinct, never dereferenced.
  static HHOOK HookHandle(std::uintptr_t value) { return reinterpret_cast<HHOOK>(value); }

  // The keyboard: GetAsyncKeyState's answer for a key (0 for every key at first).
  void SetKeyState(int virtKey, SHORT state);
  void Hold(int virtKey) { SetKeyState(virtKey, static_cast<SHORT>(0x8000)); }
  void Release(int virtKey) { SetKeyState(virtKey, 0); }
  void ReleaseAll();

  // What the next InstallKeyboardHook returns (null: installation fails).
  HHOOK hookToInstall = HookHandle(0x4B48);
  // What RemoveHook returns.
  BOOL removeResult = TRUE;
  // What the next hook in the chain returns for a passed event.
  LRESULT nextHookResult = 0x5A5A;

  int installCount = 0;
  std::vector<HHOOK> removeCalls;
  std::vector<PassedEvent> passed;
  std::vector<PostedMessage> posted;
  std::vector<int> keyStateReads;  // the virtual keys read, in order
  void ClearRecords();

  HHOOK InstallKeyboardHook() override;
  BOOL RemoveHook(HHOOK hook) override;
  LRESULT CallNextHook(HHOOK hook, int code, WPARAM wParam, LPARAM lParam) override;
  SHORT AsyncKeyState(int virtKey) override;
  void PostWindowMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  std::array<SHORT, 256> keyStates_{};
};

}  // namespace vantry
