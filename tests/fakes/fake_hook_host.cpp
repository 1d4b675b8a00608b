#include "tests/fakes/fake_hook_host.h"

namespace vantry {

void FakeHookHost::SetKeyState(int virtKey, SHORT state) {
  keyStates_.at(static_cast<std::size_t>(virtKey)) = state;
}

void FakeHookHost::ReleaseAll() { keyStates_.fill(0); }

void FakeHookHost::ClearRecords() {
  installCount = 0;
  removeCalls.clear();
  passed.clear();
  posted.clear();
  keyStateReads.clear();
}

HHOOK FakeHookHost::InstallKeyboardHook() {
  ++installCount;
  return hookToInstall;
}

BOOL FakeHookHost::RemoveHook(HHOOK hook) {
  removeCalls.push_back(hook);
  return removeResult;
}

LRESULT FakeHookHost::CallNextHook(HHOOK hook, int code, WPARAM wParam, LPARAM lParam) {
  passed.push_back({hook, code, wParam, lParam});
  return nextHookResult;
}

SHORT FakeHookHost::AsyncKeyState(int virtKey) {
  keyStateReads.push_back(virtKey);
  if (virtKey < 0 || virtKey >= static_cast<int>(keyStates_.size())) return 0;
  return keyStates_[static_cast<std::size_t>(virtKey)];
}

void FakeHookHost::PostWindowMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  posted.push_back({hwnd, message, wParam, lParam});
}

}  // namespace vantry
