// "設定名": asks for a configuration's name. The name offered goes in at
// construction; name() is what the user entered once the dialog ended with
// OK, and the name offered otherwise.
#pragma once

#include <string>

#include "platform/dialog_controls.h"
#include "platform/dialog_logic.h"

namespace vantry {

class CDlgName final : public IDialogLogic {
 public:
  CDlgName(IDialogView& view, std::string name) : view_(view), m_name(std::move(name)) {}

  const std::string& name() const { return m_name; }

 private:
  BOOL OnInitDialog() override;
  void OnCommand(int id, int notifyCode) override;

  IDialogView& view_;
  std::string m_name;
};

// Runs the name dialog modally over *name, owned by `owner` (which stays
// disabled meanwhile); returns IDOK or IDCANCEL. The screen settings dialog
// asks through this, so that its tests can answer.
class INameDialogRunner {
 public:
  virtual ~INameDialogRunner() = default;
  virtual int RunNameDialog(HWND owner, std::string* name) = 0;
};

}  // namespace vantry
