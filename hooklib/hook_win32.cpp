// The library's entry point and its low-level keyboard hook procedure: the
// procedure only turns the system's event into a KeyEvent for the handler.
#include <optional>
#include <string>

#include "hooklib/hook_control.h"
#include "hooklib/hook_handler.h"
#include "hooklib/key_command_dlg_win32.h"
#include "hooklib/keyhold_process.h"
#include "platform/hook_host_win32.h"
#include "platform/module_file.h"
#include "platform/win_types.h"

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

// keymap.dat and command.tbl lie beside the library, wherever it was loaded from.
std::string LibraryModuleFileName() {
  char buffer[1000] = {};
  // One byte short of the buffer, so that a cut name is still terminated.
  ::GetModuleFileNameA(g_hModule, buffer, sizeof(buffer) - 1);
  return buffer;
}

}  // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved) {
  switch (reason) {
    case DLL_PROCESS_ATTACH:
      g_hModule = instance;
      ::DisableThreadLibraryCalls(instance);
      g_win32HookHost.emplace(KeyboardHookProc, instance);
      vantry::TheKeyholdProcess().hookHost = &*g_win32HookHost;
      g_win32KeyAssignmentUi.emplace(instance);
      vantry::TheKeyholdProcess().keyAssignmentUi = &*g_win32KeyAssignmentUi;
      vantry::SetModuleFileNameSource(LibraryModuleFileName);
      break;
    case DLL_PROCESS_DETACH:
      // Unloaded by FreeLibrary with the hook still in: the system would go on
      // calling a procedure that is no longer mapped.
      if (reserved == nullptr) {
        vantry::KeyholdProcess& process = vantry::TheKeyholdProcess();
        vantry::RemoveHook(process.state, process.hookHost);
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
