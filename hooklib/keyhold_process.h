// The one owner of the library's state in the process, and the services it
// installs its hook and shows its dialog through. Only the exports and the
// library's entry point reach for it; everything they call is handed what it
// needs.
#pragma once

#include <memory>

#include "hooklib/hook_thread.h"
#include "hooklib/key_assignment.h"
#include "hooklib/library_state.h"
#include "platform/file_path.h"
#include "platform/hook_host.h"
#include "platform/win_types.h"

namespace vantry {

struct KeyholdProcess {
  // The library's module while it is loaded (the entry point sets it); the
  // files keymap.dat and command.tbl lie beside it.
  HINSTANCE module = nullptr;
  // The library's own file as the system names it (UTF-16, whatever the
  // folder's name holds); keymap.dat and command.tbl are found beside it.
  FilePath moduleFile;
  // The Windows services, created by the entry point and owned here while the
  // library is loaded.
  std::unique_ptr<IHookHost> ownedHookHost;
  std::unique_ptr<IKeyAssignmentUi> ownedKeyAssignmentUi;
  // The host in use: the owned one, or a fake in the unit tests of the
  // exports. Null: no hook can be installed.
  IHookHost* hookHost = nullptr;
  // The key assignment dialog in use: the owned one, or a fake. Null:
  // SA_showCommandList shows nothing.
  IKeyAssignmentUi* keyAssignmentUi = nullptr;
  // How the hook's thread runs (only a test build of the library changes it).
  HookThreadOptions hookOptions;
  // Declared last, so destroyed first: its hook thread works through the host.
  KeyholdState state;
};

KeyholdProcess& TheKeyholdProcess();

}  // namespace vantry
