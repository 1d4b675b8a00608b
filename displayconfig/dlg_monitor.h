// "画面設定": the user records, names, orders, deletes and applies display
// configurations. The live configuration (the top row) and the saved ones
// from MonitorInfo.dat (the rows below it) are held apart; the file is written
// only when the dialog is closed with 閉じる(&X).
#pragma once

#include <string>

#include "displayconfig/dlg_name.h"
#include "displayconfig/keep_display.h"
#include "displayconfig/monitor_config.h"
#include "displayconfig/screen_settings_dialog_rows.h"
#include "monitors/monitor_info.h"
#include "monitors/remember_window_layout.h"
#include "platform/dialog_controls.h"
#include "platform/dialog_logic.h"
#include "platform/display_services.h"
#include "platform/monitor_services.h"

namespace vantry {

// Names entered for a configuration are cut to this many bytes, on a
// character boundary, so that they always fit the 100-byte field.
constexpr std::size_t kConfigNameLimit = 90;

// `name` cut to at most `limit` bytes without splitting a double-byte character.
std::string CutNameOnCharacterBoundary(const std::string& name, std::size_t limit);

struct ScreenSettingsServices {
  IDisplayServices& display;
  IMonitorServices& monitors;
  INameDialogRunner& names;
  // The file as it is opened (relative to the current directory) and as the
  // user is told about it (the full path).
  std::string filePath = kMonitorInfoFileName;
  std::string shownFilePath = kMonitorInfoFileName;
  // Asked after an apply that changed something; without it a change is
  // kept as it is.
  IKeepDisplayQuestion* keepQuestion = nullptr;
  // Records the window layout before each switch; none: nothing is recorded.
  IWindowLayoutRecorder* layoutRecorder = nullptr;
};

class CDlgMonitor final : public IDialogLogic {
 public:
  // Reads the file; `live` is the monitor list as it is now.
  CDlgMonitor(IDialogView& view, const CMonitorInfoArray& live, ScreenSettingsServices services);

  // WM_DISPLAYCHANGE: the desktop changed while the dialog is open.
  void OnDisplayChange();

 private:
  BOOL OnInitDialog() override;
  void OnCommand(int id, int notifyCode) override;
  bool OnNotify(int id, int code, LRESULT* result) override;
  bool OnPrivateMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

  void FillConfigList();
  void FillMonitorList(const CMonitorInfoArray& config);
  void UpdateButtons();
  void OnUpdateMonitorList();
  void OnAddConfig();
  void OnRenameConfig();
  void OnMoveUp();
  void OnMoveDown();
  void OnDeleteConfig();
  void OnApplyConfig();
  void OnBnClickedOk();
  void EndDialog(int result);

  // The selected row, read from the list now; kNone without a selection.
  ConfigRow SelectedRow() const;
  // What a row shows; null for kNone.
  const CMonitorInfoArray* ConfigOf(const ConfigRow& row) const;
  bool FileNeedsCopyBeforeSaving() const;
  void TellUser(const std::string& text);
  void ShowLiveRow();

  IDialogView& view_;
  ScreenSettingsServices services_;
  CMonitorInfoArray live_;
  SavedConfigList saved_;
  ConfigFileState loadState_;
  bool damagedCopyKept_ = false;
  // Set once the dialog has been told to end: what a nested dialog brings
  // back afterwards has no list to go into.
  bool ended_ = false;
};

}  // namespace vantry
