// The hook stays suspended while the dialog runs, so the key map is never
// replaced under a lookup.
#include "hooklib/show_command_list.h"

#include "hooklib/hook_control.h"

namespace vantry {

bool ShowCommandList(KeyholdState& state, int /*monitorCount*/) {
  SuspendHook(state);
  // The key assignment dialog is not part of the library yet: nothing was
  // assigned, so the key map and keymap.dat stay as they are.
  ResumeHook(state);
  return false;
}

}  // namespace vantry
