// The application: one running copy, guarded by the named mutex, whose
// hidden main dialog runs its own loop until Exit. The program is put
// together here, and only here: its services, the main dialog over them and
// the features that hang on the main dialog's menus.
#include "app/about_dlg_win32.h"
#include "app/app_ids.h"
#include "app/command_line.h"
#include "app/command_line_win32.h"
#include "app/keyhold_library_win32.h"
#include "app/main_dialog_features.h"
#include "app/main_dialog_host_win32.h"
#include "app/program_folder_win32.h"
#include "app/screen_settings_opener_win32.h"
#include "app/shell_commands.h"
#include "app/single_instance.h"
#include "app/single_instance_texts.h"
#include "app/start_with_windows.h"
#include "app/startup_switch.h"
#include "app/tray.h"
#include "app/single_instance_name.h"
#include "app/vantry_dlg.h"
#include "app/window_layout_win32.h"
#include "displayconfig/monitor_config.h"
#include "displayconfig/pending_revert.h"
#include "displayconfig/screen_settings_dialog_win32.h"
#include "platform/dialog_window_win32.h"
#include "platform/display_services_win32.h"
#include "monitors/window_jobs.h"
#include "platform/monitor_services_win32.h"
#include "platform/registry_services_win32.h"
#include "platform/shell_services_win32.h"
#include "platform/ui_language_win32.h"
#include "platform/wide_win32.h"
#include "platform/win_handle.h"
#include "platform/win_types.h"
#include "platform/window_services_win32.h"

#include <commctrl.h>

namespace vantry {

namespace {

constexpr DWORD kMutexWaitMs = 500;

// Ownership of the named mutex for the life of the running copy. Each
// acquisition has an owner that releases it on scope exit, so the next copy
// finds the mutex free.
class SingleInstance {
 public:
  SingleInstance() {
    mutex_.reset(::CreateMutexA(nullptr, TRUE, kVantryMutexName));
    if (!mutex_) return;
    // Created: owned already, through the initial-owner flag.
    if (::GetLastError() != ERROR_ALREADY_EXISTS) created_.reset(mutex_.get());
    const DWORD wait = ::WaitForSingleObject(mutex_.get(), kMutexWaitMs);
    // A copy that ended without releasing leaves the mutex abandoned: ours now.
    if (wait == WAIT_OBJECT_0 || wait == WAIT_ABANDONED) {
      waited_.reset(mutex_.get());
    } else {
      // Another copy holds it. (A mutex this thread created is its own and
      // never times out; nothing is released that was not acquired.)
      created_.release();
    }
  }
  SingleInstance(const SingleInstance&) = delete;
  SingleInstance& operator=(const SingleInstance&) = delete;

  bool Acquired() const { return static_cast<bool>(waited_); }
  // Waits once more for the mutex (held by a copy on its way out).
  bool WaitAgain(DWORD milliseconds) {
    if (!mutex_ || waited_) return static_cast<bool>(waited_);
    const DWORD wait = ::WaitForSingleObject(mutex_.get(), milliseconds);
    if (wait == WAIT_OBJECT_0 || wait == WAIT_ABANDONED) waited_.reset(mutex_.get());
    return static_cast<bool>(waited_);
  }

 private:
  // Declared first: the handle outlives both releases.
  UniqueHandle mutex_;
  MutexOwnership created_;
  MutexOwnership waited_;
};

// The copy that holds the mutex: its main dialog, and the mutex itself.
class Win32RunningCopy final : public IRunningCopy {
 public:
  explicit Win32RunningCopy(SingleInstance& instance) : instance_(instance) {}
  bool Answers() override { return resident_.Answers(); }
  bool WaitForMutex(unsigned long milliseconds) override { return instance_.WaitAgain(milliseconds); }

 private:
  SingleInstance& instance_;
  Win32ResidentCopy resident_;
};

}  // namespace

class CVantryApp {
 public:
  explicit CVantryApp(HINSTANCE instance) : instance_(instance) {}

  // Runs the program; FALSE always, as there is no loop of its own after the dialog's.
  BOOL InitInstance() {
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_WIN95_CLASSES};
    ::InitCommonControlsEx(&controls);

    SingleInstance instance;
    if (!instance.Acquired()) {
      Win32RunningCopy running(instance);
      switch (DecideSecondStart(running)) {
        case SecondStart::kEndQuietly:
          return FALSE;  // the copy the user has runs
        case SecondStart::kTellNotAnswering:
          ::MessageBoxW(nullptr, Wide(single_instance_texts::kNotAnswering).c_str(), L"Vantry",
                        MB_OK | MB_ICONWARNING | MB_SETFOREGROUND);
          return FALSE;
        case SecondStart::kRun:
          break;
      }
    }

    // A display change whose question was never answered (Vantry ended while
    // it was open) is taken back before anything else.
    const std::string pendingRevert = PendingRevertPath(kMonitorInfoFileName);
    Win32DisplayServices display;
    Win32MonitorServices monitors;
    const PendingRevertResult reverted = RevertPendingDisplayChange(pendingRevert, display, monitors);

    // The program's services. The window services are shared with the window
    // jobs, which may outlive everything here (a window that hangs while
    // Vantry ends); the jobs' queue outlives the dialog that gives it jobs.
    Win32ShellServices shell(instance_);
    // Programs are launched on this thread, which the main dialog runs on.
    const ShellComApartment shellCom(shell);
    Win32KeyholdLibrary library;
    WindowJobQueue windowJobs;
    const ProgramServices services{std::make_shared<Win32WindowServices>(), monitors, shell, library,
                                           windowJobs};

    // The features, made before the dialog that calls them and gone after it.
    // The About box and the screen settings dialog are owned by the main
    // dialog's window, which the host holds from its WM_INITDIALOG on.
    Win32MainDialogHost host(instance_);
    AboutBoxOpener aboutBox(host);
    // The window layout's keeper records before each switch of 画面設定.
    WindowLayoutKeeper windowLayout(instance_, services.windows, monitors, windowJobs);
    ScreenSettingsOpener screenSettings(host, windowLayout);
    Win32RegistryServices registry;
    StartWithWindows startWithWindows(registry, ProgramPath());

    DialogWindow<CVantryDlg> dialog(instance_, IDD_VANTRY_DIALOG, host, screenSettings, services);
    dialog.SetInitStep([&host](HWND window) { host.Attach(window); });
    CVantryDlg& mainDialog = dialog.logic();
    // The tray icon lives on the main dialog's window and goes before it.
    Tray tray(shell, host, dialog.view());
    AddTray(mainDialog, tray);
    AddAboutBox(mainDialog, aboutBox);
    AddStartWithWindows(mainDialog, startWithWindows);
    mainDialog.AddMenuCommand(
        ID_MENU_RESTORE_WINDOWS, [&windowLayout] { windowLayout.ToggleRestore(); },
        [&windowLayout] { return windowLayout.RestoresWindows(); });

    // Created hidden and never shown: a dialog shown and hidden again at each
    // start flashes on the screen, and under Wine showing and hiding a window
    // waits for the X server each time (two seconds before the first key
    // was taken).
    if (!dialog.Create(nullptr)) return FALSE;
    // Window layout memory, once the main dialog runs.
    windowLayout.Start(tray);

    const std::string notice = PendingRevertMessage(reverted, FullPathForUser(pendingRevert.c_str()));
    if (!notice.empty()) {
      // Told while the main dialog already runs: its hook and tray work meanwhile.
      ::MessageBoxW(nullptr, Wide(notice).c_str(), L"Vantry",
                    MB_OK | MB_ICONINFORMATION | MB_SETFOREGROUND | MB_TOPMOST);
    }
    dialog.RunModalLoop();
    dialog.DestroyWindow();
    return FALSE;
  }

 private:
  HINSTANCE instance_;
};

}  // namespace vantry

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  // Every text, menu and dialog in the user's language (Japanese on a Japanese
  // Windows, English on any other), decided before anything is shown or told.
  vantry::UseLanguageForResources(vantry::SelectUsersLanguage());
  // A request on the command line is carried out by this copy alone, before
  // and without the single-instance guard: it never becomes resident.
  // The wide command line, converted with code page 932: a Japanese name after
  // /apply arrives whole whatever the ANSI code page is.
  const wchar_t* const commandLine = ::GetCommandLineW();
  std::vector<std::string> arguments = vantry::SplitCommandLine(vantry::Cp932(commandLine).c_str());
  const std::wstring_view wideCommandLine(commandLine);
  const std::size_t unencodable =
      vantry::UnencodableInArguments(std::u16string(wideCommandLine.begin(), wideCommandLine.end()));
  // Started from the Run key: this program's own folder, where MonitorInfo.dat
  // belongs, becomes the current directory before anything else.
  if (vantry::TakeStartupSwitch(&arguments)) vantry::EnterProgramFolder();
  const vantry::CommandLineRequest request = vantry::ParseCommandLine(arguments, unencodable);
  if (request.kind != vantry::CommandLineRequest::Kind::kStart) return vantry::RunCommandLineRequest(request);

  vantry::CVantryApp app(instance);
  app.InitInstance();
  return 0;
}
