/*
 * Runs one edit of the key assignments: the map's assignments are copied out, the dialog changes
 * the copy, and only after OK does the copy replace the map's content and the file get written.
 */
#include "hooklib/key_assignment.h"

#include "hooklib/key_code_map.h"
#include "hooklib/key_dialog_texts.h"
#include "platform/atomic_file.h"
#include "platform/file_write_error_text.h"
#include "platform/placeholders.h"

namespace vantry {

bool EditKeyAssignments(CKeyCodeMap* keyMap, CommandTables tables, const FilePath& keyMapPath,
                        int monitors, IKeyAssignmentUi& ui) {
  if (!keyMap) return false;
  std::vector<KeyAssignment> assignments = keyMap->Assignments();
  // Cancel and the -1 of a dialog that could not be shown both return here, before the map is
  // touched.
  if (ui.RunDialog(monitors, assignments, tables) != IDOK) return false;
  keyMap->ReplaceAssignments(assignments);
  FileWriteError error;
  if (keyMap->SaveFile(keyMapPath, &error)) return true;
  ui.ShowError(SaveFailureMessage(PathForUser(keyMapPath), error));
  return false;
}

std::string SaveFailureMessage(const std::string& path, const FileWriteError& error) {
  return FillPlaceholders(keytext::kSaveFailedMessage, {path, FileWriteErrorText(error)});
}

}  // namespace vantry
