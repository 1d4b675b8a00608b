// The key assignment dialog as a Windows dialog (template 2002 of the
// library) and the message box of a failed save.
#pragma once

#include <string>
#include <vector>

#include "hooklib/key_assignment.h"
#include "platform/win_types.h"

namespace vantry {

class Win32KeyAssignmentUi final : public IKeyAssignmentUi {
 public:
  // `module`: the library, which holds the template, string 102 and icon 128.
  explicit Win32KeyAssignmentUi(HINSTANCE module) noexcept : module_(module) {}

  int RunDialog(int monitors, std::vector<KeyAssignment>& assignments, CommandTables tables) override;
  void ShowError(const std::string& text) override;

 private:
  HINSTANCE module_;
};

}  // namespace vantry
