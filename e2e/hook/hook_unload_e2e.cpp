// Keyhold.dll loaded by LoadLibrary and freed while its hook runs: the hook's
// thread keeps the library in the process, so the thread never runs in
// unloaded code; its chords keep working, and KH_termHook still ends it.
#include <windows.h>

#include <cstdio>
#include <string>

#include "e2e/hook/hook_test_window.h"
#include "e2e/support/beside_files.h"
#include "e2e/support/checks.h"
#include "e2e/support/message_pump.h"

namespace {

using e2e::Down;
using e2e::Up;

template <typename Function>
Function Export(HMODULE library, const char* name) {
  return reinterpret_cast<Function>(reinterpret_cast<void*>(::GetProcAddress(library, name)));
}

}  // namespace

int main() {
  using namespace hooke2e;
  std::setvbuf(stdout, nullptr, _IONBF, 0);
  const e2e::ReplacedFile keyMap(e2e::ProgramFolder() + "keymap.dat", "F6,0,0,0,0,CMD_ICONIC\r\n");
  if (!E2E_CHECK(keyMap.written())) return e2e::ExitCode("hook_unload_e2e");

  HMODULE library = ::LoadLibraryW(L"Keyhold.dll");
  if (!E2E_CHECK(library != nullptr)) return e2e::ExitCode("hook_unload_e2e");
  const auto initMaps = Export<void (*)()>(library, "sa_initCmdTextMap");
  const auto termMaps = Export<void (*)()>(library, "sa_termCmdTextMap");
  const auto initHook = Export<int (*)(HWND)>(library, "KH_initHook");
  const auto termHook = Export<BOOL (*)()>(library, "KH_termHook");
  if (!E2E_CHECK(initMaps && termMaps && initHook && termHook)) return e2e::ExitCode("hook_unload_e2e");

  HookNotifyWindow window;
  FocusWindow focus(window.hwnd());
  if (!E2E_CHECK(window.hwnd() != nullptr && focus.active())) return e2e::ExitCode("hook_unload_e2e");
  initMaps();
  if (!E2E_CHECK(initHook(window.hwnd()) == 1)) return e2e::ExitCode("hook_unload_e2e");

  // The program's only reference goes; the running hook thread keeps the library.
  E2E_CHECK(::FreeLibrary(library));
  E2E_CHECK_THAT(::GetModuleHandleW(L"Keyhold.dll") == library, "the library stays while its hook runs");
  e2e::PumpFor(3500);  // the watchdog's timer has run on the hook's thread by now
  window.ClearEvents();
  E2E_CHECK(Type(window, {Down(VK_F6), Up(VK_F6)}));
  E2E_CHECK_THAT(window.Commands().size() == 1, "the chord still works (%zu commands)", window.Commands().size());

  E2E_CHECK(termHook() != 0);
  termMaps();
  window.ClearEvents();
  E2E_CHECK(Type(window, {Down(VK_F6), Up(VK_F6)}));
  E2E_CHECK_THAT(window.Commands().empty(), "no hook after KH_termHook");
  return e2e::ExitCode("hook_unload_e2e");
}
