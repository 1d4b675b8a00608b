// Entry point of the key assignment dialog. The hook stays suspended while
// the dialog runs, so the key map is never replaced under a lookup.
#include "hooklib/keyhold.h"

bool SA_showCommandList(int /*monitorCount*/) {
  sa_disableHook();
  // The key assignment dialog is not part of the library yet: nothing was
  // assigned, so the key map and keymap.dat stay as they are.
  sa_enableHook();
  return false;
}
