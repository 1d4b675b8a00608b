// "設定名": asks for a configuration's name. The text goes in and comes out
// through m_name; Cancel leaves it as it was.
#pragma once

#include <string>

#include "platform/dialog_controls.h"

class CDlgName {
 public:
  explicit CDlgName(std::string name) : m_name(std::move(name)) {}

  BOOL OnInitDialog(vantry::IDialogView& view);
  void OnCommand(int id, int notifyCode);

  std::string m_name;

 private:
  vantry::IDialogView* view_ = nullptr;
};

namespace vantry {

// Runs the name dialog modally over *name; returns IDOK or IDCANCEL. The
// screen settings dialog asks through this, so that its tests can answer.
class INameDialogRunner {
 public:
  virtual ~INameDialogRunner() = default;
  virtual int RunNameDialog(std::string* name) = 0;
};

}  // namespace vantry
