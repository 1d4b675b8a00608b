// The library's entry point and its low-level hook procedures: the entry
// point fills the process's one owner of the library's state; the procedures
// only turn the system's event into a KeyEvent for the handler.
#include <memory>
#include <new>

#include "hooklib/dll_hook_options.h"
#include "hooklib/hook_handler.h"
#include "hooklib/key_command_dlg_win32.h"
#include "hooklib/keyhold_process.h"
#include "platform/hook_host_win32.h"
#include "platform/module_file_win32.h"
#include "platform/ui_language_win32.h"
#include "platform/win_types.h"

namespace vantry {

namespace {

LRESULT CALLBACK KeyboardHookProc(int code, WPARAM wParam, LPARAM lParam) {
  const KeyholdProcess& process = TheKeyholdProcess();
  if (!process.hookHost) return ::CallNextHookEx(nullptr, code, wParam, lParam);
  const auto* record = reinterpret_cast<const KBDLLHOOKSTRUCT*>(lParam);
  const DWORD virtKey = (code == HC_ACTION && record) ? record->vkCode : 0;
  return HandleKeyEvent(*process.hookHost, process.state,
                                KeyEvent{code, wParam, virtKey, lParam});
}

LRESULT CALLBACK MouseHookProc(int code, WPARAM wParam, LPARAM lParam) {
  const KeyholdProcess& process = TheKeyholdProcess();
  if (!process.hookHost) return ::CallNextHookEx(nullptr, code, wParam, lParam);
  return HandleMouseEvent(*process.hookHost, process.state, code, wParam, lParam);
}

bool Attach(HINSTANCE instance) {
  KeyholdProcess& process = TheKeyholdProcess();
  try {
    process.ownedHookHost = std::make_unique<Win32HookHost>(KeyboardHookProc, MouseHookProc, instance);
    process.ownedKeyAssignmentUi = std::make_unique<Win32KeyAssignmentUi>(instance);
  } catch (const std::bad_alloc&) {
    return false;  // the library refuses to load rather than run without them
  }
  process.module = instance;
  process.hookHost = process.ownedHookHost.get();
  process.keyAssignmentUi = process.ownedKeyAssignmentUi.get();
  process.hookOptions = DllHookOptions();
  // keymap.dat and command.tbl lie beside the library, wherever it was loaded from.
  process.moduleFile = ModuleFileName(instance);
  return true;
}

}  // namespace

}  // namespace vantry

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  switch (reason) {
    case DLL_PROCESS_ATTACH:
      ::DisableThreadLibraryCalls(instance);
      // The library's texts in the user's language, as the program's are.
      vantry::SelectUsersLanguage();
      return vantry::Attach(instance) ? TRUE : FALSE;
    case DLL_PROCESS_DETACH: {
      // No hook thread runs here. Starting one pins the library in the
      // process (IHookHost::PinModule), so FreeLibrary never unloads it while
      // a thread may run its code; after that only the process's end detaches
      // it, once the system has ended every other thread. The services stay
      // until the state that uses them is destroyed with the process's statics.
      break;
    }
    default:
      break;
  }
  return TRUE;
}
