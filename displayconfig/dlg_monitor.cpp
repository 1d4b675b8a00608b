#include "displayconfig/dlg_monitor.h"

#include <array>
#include <cstring>
#include <string>
#include <utility>

#include "displayconfig/display_switch.h"
#include "displayconfig/live_layout.h"
#include "displayconfig/pending_revert.h"
#include "displayconfig/rect_text.h"
#include "displayconfig/screen_settings_ids.h"
#include "displayconfig/screen_settings_texts.h"
#include "platform/cp932.h"
#include "platform/file_write_error_text.h"
#include "platform/placeholders.h"
#include "platform/private_messages.h"

namespace vantry {

namespace texts = screen_settings_texts;

namespace {

struct Column {
  const char* heading;
  int width;
};

// Made when the dialog opens: the headings are texts of the language the
// module chose when it started, which a table made at load time would miss.
std::array<Column, 5> MonitorColumns() {
  return {{
      {texts::kMonitorHeading, 100},
      {texts::kSizeHeading, 100},
      {texts::kPositionHeading, 140},
      {texts::kFrequencyHeading, 50},
      {"BitParPal", 70},  // wide enough for its heading
  }};
}
std::array<Column, 2> ConfigColumns() {
  return {{
      {"No.", 50},
      {texts::kConfigNameHeading, 350},
  }};
}

std::string NameOf(const CMonitorInfoArray& config) {
  return std::string(config.m_szName, strnlen(config.m_szName, CMonitorInfoArray::kNameSize));
}

std::string DeviceNameText(const MONITOR_INFO& record) {
  const char* name = record.displayDevice.DeviceName;
  return std::string(name, strnlen(name, sizeof record.displayDevice.DeviceName));
}

}  // namespace

std::string CutNameOnCharacterBoundary(const std::string& name, std::size_t limit) {
  return name.substr(0, cp932::FitLength(name.data(), name.size(), limit));
}

CDlgMonitor::CDlgMonitor(IDialogView& view, const CMonitorInfoArray& live, ScreenSettingsServices services)
    : view_(view), services_(std::move(services)), live_(live) {
  CMonitorConfig loaded;
  loadState_ = loaded.Load(services_.filePath.c_str());
  saved_ = SavedConfigList(loaded);
  // The live row is what is on the desktop as the dialog opens, not a list
  // read earlier; `live` gives only its name.
  EnumerateLiveLayout(services_.monitors, &live_);
}

void CDlgMonitor::OnDisplayChange() {
  if (ended_) return;
  // The live row is what is on the desktop now. Only the monitor list shows
  // it: the settings list and its selection stay as the user left them, and
  // the focus stays where it is (a question open over the dialog keeps it).
  EnumerateLiveLayout(services_.monitors, &live_);
  if (SelectedRow().kind == ConfigRow::Kind::kLive) FillMonitorList(live_);
}

BOOL CDlgMonitor::OnInitDialog() {
  IListView& monitorList = view_.ListView(IDC_MONITOR_LIST);
  IListView& configList = view_.ListView(IDC_CONFIG_LIST);
  const DWORD extra = kLvsExGridLines | kLvsExFullRowSelect;
  monitorList.SetExtendedStyle(monitorList.GetExtendedStyle() | extra);
  configList.SetExtendedStyle(configList.GetExtendedStyle() | extra);
  int column = 0;
  for (const Column& c : MonitorColumns()) monitorList.InsertColumn(column++, c.heading, c.width);
  column = 0;
  for (const Column& c : ConfigColumns()) configList.InsertColumn(column++, c.heading, c.width);
  FillConfigList();
  UpdateButtons();

  const std::string copyPath = services_.shownFilePath + kDamagedCopySuffix;
  if (loadState_ == ConfigFileState::kDamaged) {
    TellUser(FillPlaceholders(texts::kDamagedFileMessage, {services_.shownFilePath, copyPath}));
  } else if (loadState_ == ConfigFileState::kUnreadable) {
    TellUser(FillPlaceholders(texts::kUnreadableFileMessage, {services_.shownFilePath, copyPath}));
  }
  return TRUE;
}

void CDlgMonitor::OnCommand(int id, int notifyCode) {
  if (notifyCode != kBnClicked) return;
  switch (id) {
    case IDC_ADD_CONFIG: OnAddConfig(); break;
    case IDC_RENAME_CONFIG: OnRenameConfig(); break;
    case IDC_MOVE_UP: OnMoveUp(); break;
    case IDC_MOVE_DOWN: OnMoveDown(); break;
    case IDC_DELETE_CONFIG: OnDeleteConfig(); break;
    case IDC_APPLY_CONFIG: OnApplyConfig(); break;
    case IDOK: OnBnClickedOk(); break;
    case IDCANCEL: EndDialog(IDCANCEL); break;
    default: break;
  }
}

bool CDlgMonitor::OnNotify(int id, int code, LRESULT* result) {
  if (id != IDC_CONFIG_LIST) return false;
  switch (code) {
    case kLvnItemChanged:
    case kLvnKeyDown:
    case kNmClick:
    case kNmRClick:
    case kNmKillFocus:
      view_.Post(kMsgRefreshMonitorList, 0, 0);
      *result = 0;
      return true;
    case kNmDblClk:
      *result = 0;
      OnApplyConfig();
      return true;
    default:
      return false;
  }
}

bool CDlgMonitor::OnPrivateMessage(UINT message, WPARAM, LPARAM) {
  if (message != kMsgRefreshMonitorList) return false;
  OnUpdateMonitorList();
  return true;
}

ConfigRow CDlgMonitor::SelectedRow() const {
  return ConfigRow::At(view_.ListView(IDC_CONFIG_LIST).GetNextSelected(-1), saved_.Size());
}

const CMonitorInfoArray* CDlgMonitor::ConfigOf(const ConfigRow& row) const {
  switch (row.kind) {
    case ConfigRow::Kind::kLive: return &live_;
    case ConfigRow::Kind::kSaved: return saved_.Find(row.saved);
    case ConfigRow::Kind::kNone: break;
  }
  return nullptr;
}

void CDlgMonitor::FillConfigList() {
  IListView& list = view_.ListView(IDC_CONFIG_LIST);
  int selected = list.GetNextSelected(-1);
  list.DeleteAllItems();
  const auto addRow = [&list](int row, const std::string& name) {
    const int at = list.InsertItem(row, std::to_string(row));
    list.SetItemText(at, 1, name);
  };
  // The live row is never stored, so it reads in the user's language; the
  // saved ones show their names as they were typed.
  addRow(kLiveRow, texts::kLiveRowName);
  for (int i = 0; i < saved_.Size(); ++i) addRow(RowOfSaved(i), NameOf(*saved_.Find(i)));
  if (selected <= kLiveRow) selected = kLiveRow;
  // After the last row was deleted, its old index is gone: the new last row
  // takes the selection instead of leaving the list without one.
  if (selected >= list.GetItemCount()) selected = list.GetItemCount() - 1;
  list.SetSelected(selected, true);
  list.SetFocus();
}

void CDlgMonitor::FillMonitorList(const CMonitorInfoArray& config) {
  IListView& list = view_.ListView(IDC_MONITOR_LIST);
  list.DeleteAllItems();
  for (int j = 0; j < config.GetSize(); ++j) {
    const MONITOR_INFO& record = config[j];
    const RECT& rect = record.rcMonitor;
    const int row = list.InsertItem(j, DeviceNameText(record));
    list.SetItemText(row, 1, SizeText(rect));
    list.SetItemText(row, 2, CornersText(rect));
    list.SetItemText(row, 3, std::to_string(record.devMode.dmDisplayFrequency));
    list.SetItemText(row, 4, std::to_string(record.devMode.dmBitsPerPel));
  }
  if (list.GetItemCount() > 0) list.SetSelected(0, true);
}

void CDlgMonitor::UpdateButtons() {
  const ConfigRow row = SelectedRow();
  // Only a saved row can be applied, deleted, renamed or moved, and only
  // among the saved rows.
  const bool saved = row.IsSaved();
  view_.Control(IDC_APPLY_CONFIG).Enable(saved);
  view_.Control(IDC_DELETE_CONFIG).Enable(saved);
  view_.Control(IDC_RENAME_CONFIG).Enable(saved);
  view_.Control(IDC_MOVE_UP).Enable(saved && row.saved > 0);
  view_.Control(IDC_MOVE_DOWN).Enable(saved && row.saved < saved_.Size() - 1);
}

void CDlgMonitor::OnUpdateMonitorList() {
  // Without a selection the monitor list keeps what it showed; the buttons
  // follow the selection either way.
  if (const CMonitorInfoArray* config = ConfigOf(SelectedRow())) FillMonitorList(*config);
  UpdateButtons();
}

void CDlgMonitor::OnAddConfig() {
  const ConfigRow row = SelectedRow();
  if (ConfigOf(row) == nullptr) return;
  const SavedConfigList::Id source = saved_.IdAt(row.saved);
  std::string name = texts::kNameDialogDefault;
  if (services_.names.RunNameDialog(view_.Window(), &name) != IDOK || ended_) return;
  // The list may have changed while the name was asked for: the source is
  // found again, and a saved one that was deleted meanwhile adds nothing.
  const CMonitorInfoArray* from = row.IsSaved() ? saved_.Find(saved_.IndexOf(source)) : &live_;
  if (from == nullptr) return;
  CMonitorInfoArray copy = *from;
  copy.SetName(CutNameOnCharacterBoundary(name, kConfigNameLimit).c_str());
  saved_.Add(std::move(copy));
  FillConfigList();
  UpdateButtons();
}

void CDlgMonitor::OnRenameConfig() {
  const ConfigRow row = SelectedRow();
  const CMonitorInfoArray* config = ConfigOf(row);
  if (!row.IsSaved() || config == nullptr) return;
  const SavedConfigList::Id renamed = saved_.IdAt(row.saved);
  std::string name = NameOf(*config);
  if (services_.names.RunNameDialog(view_.Window(), &name) != IDOK || ended_) return;
  // The name belongs to the configuration it was asked for, wherever that
  // went meanwhile; a configuration deleted meanwhile is not renamed.
  CMonitorInfoArray* target = saved_.Find(saved_.IndexOf(renamed));
  if (target == nullptr) return;
  target->SetName(CutNameOnCharacterBoundary(name, kConfigNameLimit).c_str());
  FillConfigList();
  UpdateButtons();
}

void CDlgMonitor::OnMoveUp() {
  const ConfigRow row = SelectedRow();
  if (!row.IsSaved() || !saved_.Exchange(row.saved, row.saved - 1)) return;
  FillConfigList();
  view_.ListView(IDC_CONFIG_LIST).SetSelected(RowOfSaved(row.saved - 1), true);
  UpdateButtons();
}

void CDlgMonitor::OnMoveDown() {
  const ConfigRow row = SelectedRow();
  if (!row.IsSaved() || !saved_.Exchange(row.saved, row.saved + 1)) return;
  FillConfigList();
  view_.ListView(IDC_CONFIG_LIST).SetSelected(RowOfSaved(row.saved + 1), true);
  UpdateButtons();
}

void CDlgMonitor::OnDeleteConfig() {
  const ConfigRow row = SelectedRow();
  if (!row.IsSaved() || !saved_.Remove(row.saved)) return;
  FillConfigList();
  UpdateButtons();
}

void CDlgMonitor::OnApplyConfig() {
  const ConfigRow row = SelectedRow();
  const CMonitorInfoArray* selected = row.IsSaved() ? ConfigOf(row) : nullptr;
  if (selected == nullptr) return;
  // A copy: the question after the switch is a nested dialog, and the target
  // must not depend on the list staying as it is meanwhile.
  const CMonitorInfoArray target = *selected;
  DisplaySwitch road(DisplaySwitchServices{services_.display, services_.monitors, services_.keepQuestion,
                                          PendingRevertPath(services_.filePath), services_.layoutRecorder});
  bool reverted = false;
  const DisplaySwitchOutcome outcome = road.SwitchTo(target, [this, &reverted](const CMonitorInfoArray& live) {
    live_ = live;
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
  view_.ListView(IDC_CONFIG_LIST).SetSelected(kLiveRow, true);
  UpdateButtons();
}

bool CDlgMonitor::FileNeedsCopyBeforeSaving() const {
  return !damagedCopyKept_ &&
         (loadState_ == ConfigFileState::kDamaged || loadState_ == ConfigFileState::kUnreadable);
}

void CDlgMonitor::OnBnClickedOk() {
  if (FileNeedsCopyBeforeSaving()) {
    if (!KeepCopyOfDamagedFile(services_.filePath)) {
      TellUser(FillPlaceholders(texts::kBackupFailedMessage,
                                       {services_.shownFilePath + kDamagedCopySuffix}));
      return;
    }
    damagedCopyKept_ = true;
  }
  // Only the saved rows are stored; a refused save leaves the dialog as the
  // user left it.
  FileWriteError error;
  if (!saved_.Configs().Save(services_.filePath.c_str(), &error)) {
    TellUser(FillPlaceholders(texts::kSaveFailedMessage,
                                     {services_.shownFilePath, FileWriteErrorText(error)}));
    return;
  }
  EndDialog(IDOK);
}

void CDlgMonitor::EndDialog(int result) {
  ended_ = true;
  view_.End(result);
}

void CDlgMonitor::TellUser(const std::string& text) {
  view_.ShowMessage(text, texts::kScreenSettingsCaption, MB_OK | MB_ICONWARNING);
}

}  // namespace vantry
