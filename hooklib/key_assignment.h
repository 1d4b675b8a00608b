// Editing the key assignments: the key map's assignments go out to the key
// assignment dialog, and after OK the dialog's assignments replace them and
// keymap.dat is rewritten. A failed save is told to the user; the new assignments work
// until the program ends.
#pragma once

#include <string>
#include <vector>

#include "hooklib/key_assignment_entry.h"
#include "hooklib/key_command_dlg.h"
#include "platform/file_path.h"

namespace vantry {

class CKeyCodeMap;

struct FileWriteError;

// What editing needs of the user interface.
class IKeyAssignmentUi {
 public:
  virtual ~IKeyAssignmentUi() = default;
  // Runs the dialog modally over `assignments` (the key map's; the dialog's
  // after OK). Returns IDOK, IDCANCEL, or -1 when it could not be shown.
  virtual int RunDialog(int monitors, std::vector<KeyAssignment>& assignments, CommandTables tables) = 0;
  // A message box of its own (the dialog is gone by then).
  virtual void ShowError(const std::string& text) = 0;
};

// Hands `keyMap`'s assignments to the dialog; after OK replaces them with the
// dialog's and saves to `keyMapPath`. True when the user pressed OK and the file was
// written; false on Cancel (nothing changes), without a key map, and when the
// save failed (the map holds the new assignments, the user was told).
// The caller keeps the hook suspended around the call.
bool EditKeyAssignments(CKeyCodeMap* keyMap, CommandTables tables, const FilePath& keyMapPath,
                        int monitors, IKeyAssignmentUi& ui);

// The message for a failed save of `path`.
std::string SaveFailureMessage(const std::string& path, const FileWriteError& error);

}  // namespace vantry
