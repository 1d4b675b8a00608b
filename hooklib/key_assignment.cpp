#include "hooklib/key_assignment.h"

#include "hooklib/key_code_map.h"
#include "hooklib/key_dialog_texts.h"
#include "platform/atomic_file.h"
#include "platform/placeholders.h"

namespace vantry {

bool EditKeyAssignments(CKeyCodeMap* keyMap, CommandTables tables, const std::string& keyMapPath,
                        int monitors, IKeyAssignmentUi& ui) {
  if (!keyMap) return false;
  std::vector<std::string> lines;
  keyMap->ExportLines(lines);
  if (ui.RunDialog(monitors, lines, tables) != IDOK) return false;
  keyMap->ImportLines(lines);
  FileWriteError error;
  if (keyMap->SaveFile(keyMapPath, &error)) return true;
  ui.ShowError(SaveFailureMessage(keyMapPath, error));
  return false;
}

std::string SaveFailureMessage(const std::string& path, const FileWriteError& error) {
  using namespace keytext;
  std::string reason;
  switch (error.kind) {
    case FileWriteFailure::kAccessDenied:
      reason = kReasonAccessDenied;
      break;
    case FileWriteFailure::kReadOnly:
      reason = kReasonReadOnly;
      break;
    case FileWriteFailure::kFolderMissing:
      reason = kReasonFolderMissing;
      break;
    case FileWriteFailure::kDiskFull:
      reason = kReasonDiskFull;
      break;
    case FileWriteFailure::kInUse:
      reason = kReasonInUse;
      break;
    case FileWriteFailure::kNone:
    case FileWriteFailure::kOther:
      reason = FillPlaceholders(kReasonOther, {std::to_string(error.code)});
      break;
  }
  return FillPlaceholders(kSaveFailedMessage, {path, reason});
}

}  // namespace vantry
