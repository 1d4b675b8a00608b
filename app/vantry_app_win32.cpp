// The application: one running copy, guarded by the named mutex, whose
// hidden main dialog runs its own loop until Exit.
#include "app/vantry_dlg_window_win32.h"
#include "platform/win_handle.h"
#include "platform/win_types.h"

#include <commctrl.h>

namespace {

constexpr char kMutexName[] = "---Vantry---";
constexpr DWORD kMutexWaitMs = 500;

// Ownership of the named mutex for the life of the running copy. Each
// acquisition has an owner that releases it on scope exit, so the next copy
// finds the mutex free.
class SingleInstance {
 public:
  SingleInstance() {
    mutex_.reset(::CreateMutexA(nullptr, TRUE, kMutexName));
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

 private:
  // Declared first: the handle outlives both releases.
  vantry::UniqueHandle mutex_;
  vantry::MutexOwnership created_;
  vantry::MutexOwnership waited_;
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
    if (!instance.Acquired()) return FALSE;  // another copy runs: end silently

    CVantryDlgWindow dialog(instance_);
    if (!dialog.Create(nullptr)) return FALSE;
    // The template is visible so the dialog is laid out; it is never shown again.
    ::ShowWindow(dialog.hwnd(), SW_HIDE);
    dialog.RunModalLoop();
    dialog.DestroyWindow();
    return FALSE;
  }

 private:
  HINSTANCE instance_;
};

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  CVantryApp app(instance);
  app.InitInstance();
  return 0;
}
