#include "displayconfig/dlg_name.h"

#include "displayconfig/screen_settings_ids.h"

namespace vantry {

BOOL CDlgName::OnInitDialog() {
  IControl& edit = view_.Control(IDC_CONFIG_NAME_EDIT);
  edit.SetText(m_name);
  // The name box comes after OK and Cancel in the template: the dialog
  // manager would give OK the focus, and typing would go nowhere. The user
  // types at once, replacing the offered name.
  edit.SetFocus();
  edit.SelectAllText();
  return FALSE;
}

void CDlgName::OnCommand(int id, int notifyCode) {
  if (notifyCode != kBnClicked) return;
  if (id == IDOK) {
    m_name = view_.Control(IDC_CONFIG_NAME_EDIT).GetText();
    view_.End(IDOK);
  } else if (id == IDCANCEL) {
    view_.End(IDCANCEL);
  }
}

}  // namespace vantry
