// The hook stays suspended while the dialog runs, so every key reaches the
// dialog and the key map is never replaced under a lookup.
#include "hooklib/show_command_list.h"

#include "hooklib/hook_control.h"
#include "hooklib/key_assignment.h"
#include "hooklib/load_notice_texts.h"
#include "platform/placeholders.h"

namespace vantry {
namespace {

class HookSuspension {
 public:
  explicit HookSuspension(KeyholdState& state) : state_(state) { SuspendHook(state_); }
  ~HookSuspension() { ResumeHook(state_); }
  HookSuspension(const HookSuspension&) = delete;
  HookSuspension& operator=(const HookSuspension&) = delete;

 private:
  KeyholdState& state_;
};

}  // namespace

bool ShowCommandList(KeyholdState& state, IKeyAssignmentUi* ui, const FilePath& keyMapPath,
                     int monitorCount) {
  HookSuspension suspended(state);
  if (!ui) return false;
  try {
    if (state.keymapUnholdableLine != 0) {
      // OK would write the key map without the lines it could not hold.
      ui->ShowError(FillPlaceholders(load_notice_texts::kKeymapNotSavable,
                                     {std::to_string(state.keymapUnholdableLine)}));
      return false;
    }
    // Held for the dialog's whole run: the maps it edits stay alive even if
    // they are withdrawn meanwhile.
    const std::shared_ptr<CommandMaps> maps = state.maps.Load();
    if (!maps) return EditKeyAssignments(nullptr, {}, keyMapPath, monitorCount, *ui);
    return EditKeyAssignments(&maps->keys, {&maps->aliases, &maps->texts}, keyMapPath, monitorCount, *ui);
  } catch (...) {
    // Out of memory: nothing crosses the library boundary; the key map keeps
    // what it held or was given.
    return false;
  }
}

}  // namespace vantry
