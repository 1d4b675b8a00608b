#include "displayconfig/dlg_name.h"

#include "displayconfig/screen_settings_ids.h"

BOOL CDlgName::OnInitDialog() {
  view_.Control(IDC_CONFIG_NAME_EDIT).SetText(m_name);
  return TRUE;
}

void CDlgName::OnCommand(int id, int notifyCode) {
  if (notifyCode != vantry::kBnClicked) return;
  if (id == IDOK) {
    m_name = view_.Control(IDC_CONFIG_NAME_EDIT).GetText();
    view_.End(IDOK);
  } else if (id == IDCANCEL) {
    view_.End(IDCANCEL);
  }
}
