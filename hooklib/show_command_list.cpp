// Entry point of the key assignment dialog. The hook stays suspended while
// the dialog runs, so every key reaches the dialog and the key map is never
// replaced under a lookup.
#include "hooklib/key_assignment.h"
#include "hooklib/keyhold.h"
#include "hooklib/library_state.h"
#include "hooklib/text_utils.h"

vantry::IKeyAssignmentUi* g_pKeyAssignmentUi = nullptr;

namespace {

class HookSuspension {
 public:
  HookSuspension() { sa_disableHook(); }
  ~HookSuspension() { sa_enableHook(); }
  HookSuspension(const HookSuspension&) = delete;
  HookSuspension& operator=(const HookSuspension&) = delete;
};

}  // namespace

bool SA_showCommandList(int monitorCount) {
  HookSuspension suspended;
  if (!g_pKeyAssignmentUi) return false;
  try {
    return vantry::EditKeyAssignments(g_pKeyCodeMap.get(), {g_pCmdNameMap.get(), g_pCmdTextMap.get()},
                                      GetModulePath("keymap.dat"), monitorCount, *g_pKeyAssignmentUi);
  } catch (...) {
    // Out of memory: nothing crosses the library boundary; the key map keeps
    // what it held or was given.
    return false;
  }
}
