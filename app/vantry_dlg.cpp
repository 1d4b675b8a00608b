#include "app/vantry_dlg.h"

#include <string>
#include <utility>

#include "app/app_ids.h"
#include "app/command_text_copy.h"
#include "app/launch_notice.h"
#include "app/shell_commands.h"
#include "hooklib/chord_msg.h"
#include "monitors/monitor_enum.h"
#include "platform/private_messages.h"
#include "platform/random_seed.h"

namespace vantry {

CVantryDlg::CVantryDlg(IDialogView& view, IMainDialogHost& host,
                       IScreenSettingsDialogFactory& screenSettings, const ProgramServices& services)
    : view_(view),
      host_(host),
      screenSettings_(screenSettings),
      monitors_(services.monitors),
      shell_(services.shell),
      library_(services.library),
      session_(host, services.library),
      // A job's refusal reaches this thread as a message; the runner closes
      // this way out before the dialog goes.
      commands_(services.windows, services.windowJobs, services.shell, services.library, notices_,
                [&view] { view.Post(kMsgWindowRefused, 0, 0); }),
      handedOver_(RandomSeed()) {
  m_hIcon = shell_.LoadProgramIcon(IDR_MAINFRAME);
  AddMenuCommand(IDC_KEY_SETTINGS, [this] { OnKeySettings(); });
  AddMenuCommand(ID_MENU_KEY_SETTINGS, [this] { OnKeySettings(); });
  AddMenuCommand(IDC_EXIT, [this] { OnExit(); });
  AddMenuCommand(ID_MENU_EXIT, [this] { OnExit(); });
  AddMenuCommand(ID_MENU_SCREEN_SETTINGS, [this] { OnScreenSettings(); });
  AddMenuCommand(ID_MENU_DISPLAY_PROPERTIES, [this] { OnDisplayProperties(); });
}

void CVantryDlg::AddMenuCommand(int id, std::function<void()> handler, std::function<bool()> checked) {
  menuCommands_[id] = MenuCommand{std::move(handler), std::move(checked)};
}

void CVantryDlg::AddSystemMenuCommand(UINT command, UINT textId, std::function<void()> handler) {
  systemMenuCommands_.emplace_back(command, SystemMenuCommand{textId, std::move(handler)});
}

void CVantryDlg::AddMessageHandler(UINT message, std::function<void(WPARAM, LPARAM)> handler) {
  if (message != 0) messageHandlers_[message] = std::move(handler);
}

void CVantryDlg::AddLifeSteps(std::function<void()> start, std::function<void()> end) {
  if (start) startSteps_.push_back(std::move(start));
  if (end) endSteps_.push_back(std::move(end));
}

void CVantryDlg::AddTimerHandler(std::function<void(UINT_PTR)> handler) {
  timerHandlers_.push_back(std::move(handler));
}

void CVantryDlg::OnTimer(UINT_PTR id) {
  for (const auto& handler : timerHandlers_) handler(id);
}

void CVantryDlg::ShowWarning(const std::string& text, const std::string& caption) {
  view_.ShowMessage(text, caption, MB_OK | MB_ICONWARNING | MB_SETFOREGROUND);
}

BOOL CVantryDlg::OnInitDialog() {
  // The tables exist before the hook can look anything up in them.
  library_.InitCmdTextMap();

  for (const auto& [command, entry] : systemMenuCommands_) {
    const std::string text = host_.LoadText(entry.textId);
    if (!text.empty()) host_.AppendSystemMenuItem(command, text);
  }

  host_.SetIcon(m_hIcon, true);
  host_.SetIcon(m_hIcon, false);

  RefreshMonitors();
  // A window chord goes from the hook's thread straight to its window's job;
  // this thread sees only the other chords.
  library_.SetChordHandler(&vantry::WindowCommands::RunChord, &commands_.Windows());
  library_.InitHook(view_.Window());
  for (const auto& step : startSteps_) step();
  // What loading keymap.dat and command.tbl found wrong, now that there is an
  // icon to tell it on.
  Notice notice;
  while (library_.TakeLoadNotice(&notice.title, &notice.text)) notices_.Tell(notice);
  // Unlocking the session is when a hook dropped meanwhile is missed first.
  session_.Start();
  return TRUE;
}

void CVantryDlg::OnDestroy() {
  session_.Stop();
  // The hook's thread must let go of the commands before they go, and the
  // hook must be gone before the tables it looks chords up in.
  if (!sessionEnded_) {
    library_.SetChordHandler(nullptr, nullptr);
    library_.TermHook();
  }
  library_.TermCmdTextMap();
  // An end step runs once: the session's end may have run it already.
  if (!sessionEnded_) RunEndSteps();
}

void CVantryDlg::RunEndSteps() {
  for (const auto& step : endSteps_) step();
}

void CVantryDlg::OnEndSession(bool ending) {
  if (!ending || sessionEnded_) return;
  sessionEnded_ = true;
  library_.SetChordHandler(nullptr, nullptr);
  library_.TermHook();
  RunEndSteps();
  // Windows ends the process after this message; a system that does not
  // still finds it ending, with the single-instance mutex released.
  view_.End(IDCANCEL);
}

void CVantryDlg::OnCommand(int id, int) {
  // Enter, Esc and the close box (IDOK, IDCANCEL) have no entry: they must
  // not end the program.
  auto it = menuCommands_.find(id);
  if (it != menuCommands_.end()) it->second.handler();
}

bool CVantryDlg::OnSysCommand(WPARAM command) {
  // The low four bits are the system's own.
  const UINT entry = static_cast<UINT>(command & 0xFFF0);
  for (const auto& [id, systemCommand] : systemMenuCommands_) {
    if (id != entry) continue;
    systemCommand.handler();
    return true;
  }
  return false;
}

bool CVantryDlg::OnPaint() {
  if (!host_.IsMinimized()) return false;
  host_.PaintIcon(m_hIcon);
  return true;
}

void CVantryDlg::OnMenuPopup(HMENU menu) {
  if (menu == nullptr) return;
  for (const auto& [id, command] : menuCommands_) {
    if (command.checked) host_.SetMenuCheck(menu, id, command.checked());
  }
}

void CVantryDlg::OnDisplayChange() { RefreshMonitors(); }

void CVantryDlg::OnWorkAreaChange() { commands_.RefreshWorkAreas(); }

int CVantryDlg::RefreshMonitors() {
  CMonitorInfoArray current;
  RECT virtualScreen{};
  EnumerateMonitors(monitors_, &virtualScreen, &current);
  const int count = current.GetSize();
  view_.Control(IDC_MONITOR_COUNT).SetText(std::to_string(count));
  commands_.SetMonitors(current);
  return count;
}

void CVantryDlg::OnChordCommand(WPARAM text, LPARAM owner) {
  if (owner != 0) {
    // Only a pair this program posted is taken, once; any other is neither
    // read nor freed.
    std::string own;
    CommandOrigin origin = CommandOrigin::kCommandLine;
    if (!handedOver_.Take(text, owner, &own, &origin)) {
      host_.Trace("Vantry: WM_CHORD_COMMAND with a text Vantry did not hand out, ignored\n");
      return;
    }
    commands_.RunText(own.c_str(), origin);
    return;
  }
  // The hook's texts belong to the key map; any other pointer, posted by
  // another program, is not even read.
  const char* keyMapText = reinterpret_cast<const char*>(text);
  if (keyMapText == nullptr || !library_.IsCommandText(keyMapText)) {
    host_.Trace("Vantry: WM_CHORD_COMMAND with a text the key map did not hand out, ignored\n");
    return;
  }
  commands_.RunText(keyMapText, CommandOrigin::kChord);
}

void CVantryDlg::OnCommandMessage(const Command& command) { commands_.Run(command); }

bool CVantryDlg::PostCommandText(const std::string& text, CommandOrigin origin) {
  const HandedOverTexts::Posting posting = handedOver_.Keep(text, origin);
  if (view_.Post(WM_CHORD_COMMAND, posting.wParam, posting.lParam)) return true;
  handedOver_.Drop(posting);
  return false;
}

bool CVantryDlg::OnCopyData(ULONG_PTR kind, const void* data, DWORD size) {
  std::string text;
  if (!CommandTextFromCopyData(kind, data, size, &text)) return false;
  return PostCommandText(text, CommandOrigin::kCommandLine);
}

void CVantryDlg::OnIconLeftClick() {
  // While the screen settings dialog is open this brings it to the front.
  if (!m_bKeyDialogOpen) OnScreenSettings();
}

void CVantryDlg::OnWindowRefused() { commands_.TellRefusals(); }

void CVantryDlg::OnKeySettings() {
  if (m_bKeyDialogOpen) return;
  m_bKeyDialogOpen = true;
  if (library_.ShowCommandList(RefreshMonitors())) commands_.KeyMapSetInDialog();
  m_bKeyDialogOpen = false;
}

void CVantryDlg::OnScreenSettings() {
  if (m_pDlgMonitor != nullptr) {
    m_pDlgMonitor->BringToFront();
    return;
  }
  RefreshMonitors();
  std::unique_ptr<IScreenSettingsDialog> dialog =
      screenSettings_.CreateScreenSettingsDialog(commands_.Monitors());
  if (!dialog) return;
  m_pDlgMonitor = dialog.get();
  dialog->DoModal();
  m_pDlgMonitor = nullptr;
}

void CVantryDlg::OnDisplayProperties() {
  const char file[] = "control.exe";
  const LaunchOutcome outcome = LaunchProgram(shell_, file, "desk.cpl,,4");
  if (!outcome.launched()) {
    notices_.TellNow(LaunchFailureNotice(file, outcome, kOpenTheDisplaySettingsYourself));
  }
}

void CVantryDlg::OnExit() { view_.End(IDCANCEL); }

}  // namespace vantry
