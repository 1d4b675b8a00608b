// Watching the session for the moments a keyboard hook is lost unnoticed:
// unlocking the session, connecting to it again and resuming from sleep
// have the library check its hook at once.
#pragma once

#include "app/keyhold_library.h"
#include "app/main_dialog_host.h"
#include "platform/win_types.h"

namespace vantry {

class SessionWatch {
 public:
  SessionWatch(IMainDialogHost& host, IKeyholdLibrary& library) : host_(host), library_(library) {}

  // WM_WTSSESSION_CHANGE reaches the main dialog from Start() to Stop().
  void Start();
  void Stop();
  // WM_WTSSESSION_CHANGE's wParam.
  void OnSessionChange(WPARAM event);
  // WM_POWERBROADCAST's wParam.
  void OnPowerBroadcast(WPARAM event);

 private:
  IMainDialogHost& host_;
  IKeyholdLibrary& library_;
  bool started_ = false;
};

}  // namespace vantry
