// The library's one state per process and the hook host it installs its hook
// through. Only the exports and the library's entry point reach for these;
// everything they call is handed what it needs.
#pragma once

#include "hooklib/hook_thread.h"
#include "hooklib/library_state.h"
#include "platform/hook_host.h"

namespace vantry {

class IKeyAssignmentUi;

struct KeyholdProcess {
  KeyholdState state;
  // The Win32 host while the library is loaded, a fake in the unit tests of
  // the exports. Null: no hook can be installed.
  IHookHost* hookHost = nullptr;
  // The key assignment dialog: the Windows one while the library is loaded,
  // a fake in the unit tests. Null: SA_showCommandList shows nothing.
  IKeyAssignmentUi* keyAssignmentUi = nullptr;
  // How the hook's thread runs; the entry point may set the test-only drop.
  HookThreadOptions hookOptions;
};

KeyholdProcess& TheKeyholdProcess();

}  // namespace vantry
