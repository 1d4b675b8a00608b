// A recording shell for the unit tests: tray icon calls with copies of the
// records, launch requests with their texts, closed handles and loaded icons.
#pragma once

#include <map>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/shell_services.h"

namespace vantry {

class FakeShell : public IShellServices {
 public:
  struct TrayCall {
    DWORD message;
    NOTIFYICONDATAA data;
  };
  // A launch request as the shell received it; the texts are copied.
  struct Launch {
    SHELLEXECUTEINFOA info;
    std::string verb;
    std::string file;
    std::string parameters;
    bool hasDirectory;
    // The COM flags of the launching thread's apartment; kNoCom when that
    // thread had not initialized COM.
    long comFlags;
  };
  static constexpr long kNoCom = -1;

  // The handle a successful launch reports as the started process.
  static HANDLE ProcessHandle() { return reinterpret_cast<HANDLE>(0x7000); }
  // The handle LoadIcon returns for a resource number.
  static HICON IconHandle(int resourceId) { return reinterpret_cast<HICON>(0x9000 + resourceId); }

  // Whether launches succeed, and whether a successful one reports a process.
  bool launchSucceeds = true;
  bool launchReportsProcess = true;
  bool notifySucceeds = true;
  // Refuses the next so many tray calls of a kind (NIM_ADD, NIM_MODIFY, ...),
  // whatever notifySucceeds says: a shell too busy to answer at logon, or a
  // task bar that already holds the icon.
  std::map<DWORD, int> refuseNext;
  // What LastError reports after a refused launch (ERROR_FILE_NOT_FOUND).
  DWORD launchError = 2;
  // When set, every call is also appended here, for tests of call order.
  std::vector<std::string>* log = nullptr;

  std::vector<TrayCall> trayCalls;
  // The balloons asked for (NIM_MODIFY with NIF_INFO): title and text.
  std::vector<std::pair<std::string, std::string>> Balloons() const;
  std::vector<Launch> launches;
  std::vector<HANDLE> closedHandles;
  std::vector<int> loadedIcons;

  bool NotifyIcon(DWORD message, NOTIFYICONDATAA* data) override;
  bool LaunchWithShell(SHELLEXECUTEINFOA* info) override;
  DWORD LastError() override;
  void CloseHandle(HANDLE handle) override;
  HICON LoadProgramIcon(int resourceId) override;
  HRESULT InitializeCom(DWORD flags) override;
  void UninitializeCom() override;

  // The calls to InitializeCom, with their flags, in order.
  std::vector<DWORD> comInitializations;
  // Successful initializations not yet undone, on the calling thread.
  int ComCountOnThisThread() const;

 private:
  struct Apartment {
    DWORD flags = 0;
    int count = 0;
  };
  std::map<std::thread::id, Apartment> apartments_;
  void Log(const std::string& entry);
};

}  // namespace vantry
