// The library's entry point and its low-level keyboard hook procedure: the
// procedure only turns the system's event into a KeyEvent for the handler.
#include <cstdlib>
#include <optional>
#include <string>
#include <iterator>

#include "hooklib/hook_control.h"
#include "hooklib/hook_handler.h"
#include "hooklib/key_command_dlg_win32.h"
#include "hooklib/keyhold_process.h"
#include "platform/hook_host_win32.h"
#include "platform/module_file.h"
#include "platform/ui_language_win32.h"
#include "platform/win_types.h"
#include "platform/wide_win32.h"

namespace {

HINSTANCE g_hModule = nullptr;
std::optional<vantry::Win32HookHost> g_win32HookHost;
std::optional<vantry::Win32KeyAssignmentUi> g_win32KeyAssignmentUi;

LRESULT CALLBACK KeyboardHookProc(int code, WPARAM wParam, LPARAM lParam) {
  const vantry::KeyholdProcess& process = vantry::TheKeyholdProcess();
  if (!process.hookHost) return ::CallNextHookEx(nullptr, code, wParam, lParam);
  const auto* record = reinterpret_cast<const KBDLLHOOKSTRUCT*>(lParam);
  const DWORD virtKey = (code == HC_ACTION && record) ? record->vkCode : 0;
  return vantry::HandleKeyEvent(*process.hookHost, process.state,
                                vantry::KeyEvent{code, wParam, virtKey, lParam});
}

LRESULT CALLBACK MouseHookProc(int code, WPARAM wParam, LPARAM lParam) {
  const vantry::KeyholdProcess& process = vantry::TheKeyholdProcess();
  if (!process.hookHost) return ::CallNextHookEx(nullptr, code, wParam, lParam);
  return vantry::HandleMouseEvent(*process.hookHost, process.state, code, wParam, lParam);
}

// The end-to-end tests have the hook dropped behind the watchdog's back by
// starting the program with KEYHOLD_TEST_DROP_HOOK_MS set to a delay.
UINT TestHookDropDelay() {
  char text[16] = {};
  const DWORD length = ::GetEnvironmentVariableA("KEYHOLD_TEST_DROP_HOOK_MS", text, sizeof(text));
  if (length == 0 || length >= sizeof(text)) return 0;
  const unsigned long value = std::strtoul(text, nullptr, 10);
  return value <= 600000 ? static_cast<UINT>(value) : 0;
}

// keymap.dat and command.tbl lie beside the library, wherever it was loaded from.
// Asked wide and converted with code page 932, so that a folder with a
// Japanese name is right whatever the system's ANSI code page is.
std::string LibraryModuleFileName() {
  wchar_t buffer[1000] = {};
  // One character short of the buffer, so that a cut name is still terminated.
  const DWORD length = ::GetModuleFileNameW(g_hModule, buffer, static_cast<DWORD>(std::size(buffer) - 1));
  return vantry::Cp932(std::wstring_view(buffer, length));
}

}  // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved) {
  switch (reason) {
    case DLL_PROCESS_ATTACH:
      g_hModule = instance;
      ::DisableThreadLibraryCalls(instance);
      // The library's texts in the user's language, as the program's are.
      vantry::SelectUsersLanguage();
      g_win32HookHost.emplace(KeyboardHookProc, MouseHookProc, instance);
      vantry::TheKeyholdProcess().hookHost = &*g_win32HookHost;
      g_win32KeyAssignmentUi.emplace(instance);
      vantry::TheKeyholdProcess().keyAssignmentUi = &*g_win32KeyAssignmentUi;
      vantry::TheKeyholdProcess().hookOptions.dropHookAfterMs = TestHookDropDelay();
      vantry::SetModuleFileNameSource(LibraryModuleFileName);
      break;
    case DLL_PROCESS_DETACH:
      // Unloaded by FreeLibrary with the hook still in (the program calls
      // KH_termHook first): the hook's thread cannot be waited for inside the
      // loader, so it is only asked to end; the hooks are removed from here so
      // that the system stops calling procedures that are no longer mapped.
      if (reserved == nullptr) {
        vantry::KeyholdProcess& process = vantry::TheKeyholdProcess();
        if (process.hookHost) {
          vantry::RemoveActivityHook(process.state, *process.hookHost);
          vantry::RemoveHook(process.state, process.hookHost);
        }
      }
      vantry::SetModuleFileNameSource(nullptr);
      vantry::TheKeyholdProcess().hookHost = nullptr;
      vantry::TheKeyholdProcess().keyAssignmentUi = nullptr;
      break;
    default:
      break;
  }
  return TRUE;
}
