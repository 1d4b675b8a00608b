#include "displayconfig/dlg_monitor.h"

#include <cstdio>
#include <cstring>
#include <utility>

#include "displayconfig/display_switch.h"
#include "displayconfig/live_layout.h"
#include "displayconfig/pending_revert.h"
#include "displayconfig/screen_settings_ids.h"
#include "displayconfig/screen_settings_texts.h"
#include "platform/cp932.h"

namespace texts = screen_settings_texts;

namespace {

struct Column {
  const char* heading;
  int width;
};

// "モニター", "サイズ", "座標", "周波数", "BitParPal".
constexpr Column kMonitorColumns[] = {
    {"\x83\x82\x83\x6A\x83\x5E\x81\x5B", 100},
    {"\x83\x54\x83\x43\x83\x59", 100},
    {"\x8D\x80\x95\x57", 140},
    {"\x8E\xFC\x94\x67\x90\x94", 50},
    {"BitParPal", 70},  // wide enough for its heading
};
// "No.", "設定名".
constexpr Column kConfigColumns[] = {
    {"No.", 50},
    {"\x90\xDD\x92\xE8\x96\xBC", 350},
};

std::string NameOf(const CMonitorInfoArray& config) {
  return std::string(config.m_szName, strnlen(config.m_szName, CMonitorInfoArray::kNameSize));
}

std::string DeviceNameText(const MONITOR_INFO& record) {
  const char* name = record.displayDevice.DeviceName;
  return std::string(name, strnlen(name, sizeof record.displayDevice.DeviceName));
}

std::string Format(const char* format, int a, int b) {
  char text[64];
  std::snprintf(text, sizeof text, format, a, b);
  return text;
}

std::string RectText(const RECT& rect) {
  char text[96];
  std::snprintf(text, sizeof text, "(%d,%d)-(%d,%d)", static_cast<int>(rect.left), static_cast<int>(rect.top),
                static_cast<int>(rect.right), static_cast<int>(rect.bottom));
  return text;
}

}  // namespace

std::string CutNameOnCharacterBoundary(const std::string& name, std::size_t limit) {
  std::size_t kept = 0;
  while (kept < name.size()) {
    const std::size_t next = kept + vantry::cp932::CharLength(name.data(), kept, name.size());
    if (next > limit) break;
    kept = next;
  }
  return name.substr(0, kept);
}

CDlgMonitor::CDlgMonitor(const CMonitorInfoArray& live, ScreenSettingsServices services)
    : services_(std::move(services)) {
  loadState_ = m_config.Load(services_.filePath.c_str());
  // The live row is what is on the desktop as the dialog opens, not a list
  // read earlier; `live` gives only its name.
  CMonitorInfoArray now = live;
  EnumerateLiveLayout(services_.monitors, &now);
  m_config.InsertAt(0, now, 1);
}

BOOL CDlgMonitor::OnInitDialog(vantry::IDialogView& view) {
  view_ = &view;
  vantry::IListView& monitorList = view.ListView(IDC_MONITOR_LIST);
  vantry::IListView& configList = view.ListView(IDC_CONFIG_LIST);
  const DWORD extra = vantry::kLvsExGridLines | vantry::kLvsExFullRowSelect;
  monitorList.SetExtendedStyle(monitorList.GetExtendedStyle() | extra);
  configList.SetExtendedStyle(configList.GetExtendedStyle() | extra);
  int column = 0;
  for (const Column& c : kMonitorColumns) monitorList.InsertColumn(column++, c.heading, c.width);
  column = 0;
  for (const Column& c : kConfigColumns) configList.InsertColumn(column++, c.heading, c.width);
  FillConfigList();
  UpdateButtons();

  const std::string copyPath = services_.shownFilePath + kDamagedCopySuffix;
  if (loadState_ == ConfigFileState::kDamaged) {
    TellUser(texts::FillPlaceholders(texts::kDamagedFileMessage, {services_.shownFilePath, copyPath}));
  } else if (loadState_ == ConfigFileState::kUnreadable) {
    TellUser(texts::FillPlaceholders(texts::kUnreadableFileMessage, {services_.shownFilePath, copyPath}));
  }
  return TRUE;
}

void CDlgMonitor::OnCommand(int id, int notifyCode) {
  if (view_ == nullptr || notifyCode != vantry::kBnClicked) return;
  switch (id) {
    case IDC_ADD_CONFIG: OnAddConfig(); break;
    case IDC_RENAME_CONFIG: OnRenameConfig(); break;
    case IDC_MOVE_UP: OnMoveUp(); break;
    case IDC_MOVE_DOWN: OnMoveDown(); break;
    case IDC_DELETE_CONFIG: OnDeleteConfig(); break;
    case IDC_APPLY_CONFIG: OnApplyConfig(); break;
    case IDOK: OnBnClickedOk(); break;
    case IDCANCEL: view_->End(IDCANCEL); break;
    default: break;
  }
}

bool CDlgMonitor::OnNotify(int id, int code, LRESULT* result) {
  if (view_ == nullptr || id != IDC_CONFIG_LIST) return false;
  switch (code) {
    case vantry::kLvnItemChanged:
    case vantry::kLvnKeyDown:
    case vantry::kNmClick:
    case vantry::kNmRClick:
    case vantry::kNmKillFocus:
      view_->Post(WM_UPDATE_MONITOR_LIST, 0, 0);
      *result = 0;
      return true;
    case vantry::kNmDblClk:
      *result = 0;
      OnApplyConfig();
      return true;
    default:
      return false;
  }
}

bool CDlgMonitor::OnPosted(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_UPDATE_MONITOR_LIST) return false;
  OnUpdateMonitorList(wParam, lParam);
  return true;
}

int CDlgMonitor::SelectedConfig() const {
  return view_ == nullptr ? -1 : view_->ListView(IDC_CONFIG_LIST).GetNextSelected(-1);
}

void CDlgMonitor::FillConfigList() {
  vantry::IListView& list = view_->ListView(IDC_CONFIG_LIST);
  int selected = SelectedConfig();
  list.DeleteAllItems();
  const int count = m_config.GetSize();
  for (int i = 0; i < count; ++i) {
    const int row = list.InsertItem(i, std::to_string(i));
    list.SetItemText(row, 1, NameOf(m_config.ElementAt(i)));
  }
  if (list.GetItemCount() > 0) {
    if (selected <= 0) selected = 0;
    // After the last row was deleted, its old index is gone: the new last row
    // takes the selection instead of leaving the list without one.
    if (selected >= list.GetItemCount()) selected = list.GetItemCount() - 1;
    list.SetSelected(selected, true);
    list.SetFocus();
  }
}

void CDlgMonitor::FillMonitorList(const CMonitorInfoArray& config) {
  vantry::IListView& list = view_->ListView(IDC_MONITOR_LIST);
  list.DeleteAllItems();
  for (int j = 0; j < config.GetSize(); ++j) {
    const MONITOR_INFO& record = config[j];
    const RECT& rect = record.rcMonitor;
    const int row = list.InsertItem(j, DeviceNameText(record));
    list.SetItemText(row, 1, Format("%d x %d", static_cast<int>(rect.right - rect.left),
                                    static_cast<int>(rect.bottom - rect.top)));
    list.SetItemText(row, 2, RectText(rect));
    list.SetItemText(row, 3, std::to_string(record.devMode.dmDisplayFrequency));
    list.SetItemText(row, 4, std::to_string(record.devMode.dmBitsPerPel));
  }
  if (list.GetItemCount() > 0) list.SetSelected(0, true);
}

void CDlgMonitor::UpdateButtons() {
  const int s = SelectedConfig();
  const int n = m_config.GetSize();
  // Without a selection no button has anything to work on.
  const bool saved = s >= 1 && s < n;
  view_->Control(IDC_DELETE_CONFIG).Enable(saved);
  view_->Control(IDC_RENAME_CONFIG).Enable(saved);
  view_->Control(IDC_MOVE_UP).Enable(saved && s != 1);
  view_->Control(IDC_MOVE_DOWN).Enable(saved && s < n - 1);
}

LRESULT CDlgMonitor::OnUpdateMonitorList(WPARAM, LPARAM) {
  const int s = SelectedConfig();
  if (s < 0) return 0;
  if (s < m_config.GetSize()) {
    FillMonitorList(m_config.ElementAt(s));
    UpdateButtons();
  }
  return 0;
}

void CDlgMonitor::OnAddConfig() {
  const int s = SelectedConfig();
  if (s < 0 || s >= m_config.GetSize()) return;
  std::string name = texts::kNameDialogDefault;
  if (services_.names.RunNameDialog(&name) != IDOK) return;
  CMonitorInfoArray copy = m_config.ElementAt(s);
  copy.SetName(CutNameOnCharacterBoundary(name, kConfigNameLimit).c_str());
  m_config.Add(std::move(copy));
  FillConfigList();
  UpdateButtons();
}

void CDlgMonitor::OnRenameConfig() {
  const int s = SelectedConfig();
  if (s <= 0 || s >= m_config.GetSize()) return;
  std::string name = NameOf(m_config.ElementAt(s));
  if (services_.names.RunNameDialog(&name) != IDOK) return;
  m_config.ElementAt(s).SetName(CutNameOnCharacterBoundary(name, kConfigNameLimit).c_str());
  FillConfigList();
}

void CDlgMonitor::OnMoveUp() {
  const int s = SelectedConfig();
  if (s <= 1 || s >= m_config.GetSize()) return;
  m_config.Exchange(s, s - 1);
  FillConfigList();
  view_->ListView(IDC_CONFIG_LIST).SetSelected(s - 1, true);
  UpdateButtons();
}

void CDlgMonitor::OnMoveDown() {
  const int s = SelectedConfig();
  if (s <= 0 || s >= view_->ListView(IDC_CONFIG_LIST).GetItemCount() - 1) return;
  m_config.Exchange(s, s + 1);
  FillConfigList();
  view_->ListView(IDC_CONFIG_LIST).SetSelected(s + 1, true);
  UpdateButtons();
}

void CDlgMonitor::OnDeleteConfig() {
  const int s = SelectedConfig();
  if (s <= 0 || s >= m_config.GetSize()) return;
  m_config.RemoveAt(s, 1);
  FillConfigList();
  UpdateButtons();
}

void CDlgMonitor::OnApplyConfig() {
  const int s = SelectedConfig();
  if (s < 1 || s >= m_config.GetSize()) return;
  CDisplaySwitch road(DisplaySwitchServices{services_.display, services_.monitors, services_.keepQuestion,
                                           PendingRevertPath(services_.filePath)});
  bool reverted = false;
  const DisplaySwitchOutcome outcome = road.SwitchTo(m_config.ElementAt(s), [this, &reverted](const CMonitorInfoArray& live) {
    m_config.ElementAt(0) = live;
    FillConfigList();
    // After a revert the list shows what is there, not the configuration taken back.
    if (reverted) ShowLiveRow(); else UpdateButtons();
    reverted = true;
  });
  if (!outcome.AsAsked()) {
    ShowLiveRow();
    TellUser(DisplaySwitchMessage(outcome));
  }
}

void CDlgMonitor::ShowLiveRow() {
  view_->ListView(IDC_CONFIG_LIST).SetSelected(0, true);
  UpdateButtons();
}

bool CDlgMonitor::FileNeedsCopyBeforeSaving() const {
  return !damagedCopyKept_ &&
         (loadState_ == ConfigFileState::kDamaged || loadState_ == ConfigFileState::kUnreadable);
}

void CDlgMonitor::OnBnClickedOk() {
  if (FileNeedsCopyBeforeSaving()) {
    if (!KeepCopyOfDamagedFile(services_.filePath)) {
      TellUser(texts::FillPlaceholders(texts::kBackupFailedMessage,
                                       {services_.shownFilePath + kDamagedCopySuffix}));
      return;
    }
    damagedCopyKept_ = true;
  }
  // The live configuration is never stored; the list itself stays whole so
  // that a refused save leaves the dialog as the user left it.
  CMonitorConfig saved = m_config;
  saved.RemoveAt(0, 1);
  if (!saved.Save(services_.filePath.c_str())) {
    TellUser(texts::FillPlaceholders(texts::kSaveFailedMessage,
                                     {services_.shownFilePath, texts::kWriteFailedReason}));
    return;
  }
  view_->End(IDOK);
}

void CDlgMonitor::TellUser(const std::string& text) {
  view_->ShowMessage(text, texts::kScreenSettingsCaption, MB_OK | MB_ICONWARNING);
}
