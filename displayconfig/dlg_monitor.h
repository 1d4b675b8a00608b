// "画面設定": the user records, names, orders, deletes and applies display
// configurations. Element 0 of m_config is the live configuration; the rows
// below it are the saved ones from MonitorInfo.dat, which is written only
// when the dialog is closed with 閉じる(&X).
#pragma once

#include <string>

#include "displayconfig/dlg_name.h"
#include "displayconfig/monitor_config.h"
#include "monitors/monitor_info.h"
#include "platform/dialog_controls.h"
#include "platform/display_services.h"
#include "platform/monitor_services.h"

// Names entered for a configuration are cut to this many bytes, on a
// character boundary, so that they always fit the 100-byte field.
constexpr std::size_t kConfigNameLimit = 90;

// `name` cut to at most `limit` bytes without splitting a double-byte character.
std::string CutNameOnCharacterBoundary(const std::string& name, std::size_t limit);

struct ScreenSettingsServices {
  vantry::IDisplayServices& display;
  vantry::IMonitorServices& monitors;
  vantry::INameDialogRunner& names;
  // The file as it is opened (relative to the current directory) and as the
  // user is told about it (the full path).
  std::string filePath = kMonitorInfoFileName;
  std::string shownFilePath = kMonitorInfoFileName;
};

class CDlgMonitor {
 public:
  // Reads the file, then puts a copy of the live configuration in front.
  CDlgMonitor(const CMonitorInfoArray& live, ScreenSettingsServices services);

  BOOL OnInitDialog(vantry::IDialogView& view);
  void OnCommand(int id, int notifyCode);
  // WM_NOTIFY from a control; true when handled (*result is then set).
  bool OnNotify(int id, int code, LRESULT* result);
  // Messages the dialog posted to itself; true when handled.
  bool OnPosted(UINT message, WPARAM wParam, LPARAM lParam);

  void FillConfigList();
  void FillMonitorList(const CMonitorInfoArray& config);
  void UpdateButtons();
  LRESULT OnUpdateMonitorList(WPARAM wParam, LPARAM lParam);
  void OnAddConfig();
  void OnRenameConfig();
  void OnMoveUp();
  void OnMoveDown();
  void OnDeleteConfig();
  void OnApplyConfig();
  void OnBnClickedOk();

  ConfigFileState loadState() const { return loadState_; }

  CMonitorConfig m_config;

 private:
  int SelectedConfig() const;
  bool FileNeedsCopyBeforeSaving() const;
  void TellUser(const std::string& text);

  ScreenSettingsServices services_;
  ConfigFileState loadState_;
  bool damagedCopyKept_ = false;
  vantry::IDialogView* view_ = nullptr;
};
