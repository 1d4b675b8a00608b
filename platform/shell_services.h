// The shell operations of the program: the tray icon, launching programs, and
// the icon and handles those need. The Win32 implementation only forwards;
// tests/fakes/fake_shell.h records every call.
#pragma once

#include <cstddef>

#include "platform/win_types.h"

#ifdef _WIN32
#include <objbase.h>
#include <shellapi.h>
#else

typedef long HRESULT;
constexpr HRESULT S_OK = 0;
constexpr HRESULT S_FALSE = 1;
constexpr HRESULT RPC_E_CHANGED_MODE = static_cast<HRESULT>(0x80010106L);
constexpr DWORD COINIT_MULTITHREADED = 0x0;
constexpr DWORD COINIT_APARTMENTTHREADED = 0x2;
constexpr DWORD COINIT_DISABLE_OLE1DDE = 0x4;

constexpr DWORD NIM_MODIFY = 0x00000001;
constexpr UINT NIF_INFO = 0x00000010;
constexpr DWORD NIIF_WARNING = 0x00000002;
constexpr UINT NIN_BALLOONHIDE = 0x0403;
constexpr UINT NIN_BALLOONTIMEOUT = 0x0404;
constexpr UINT NIN_BALLOONUSERCLICK = 0x0405;

struct GUID {
  DWORD Data1;
  WORD Data2;
  WORD Data3;
  BYTE Data4[8];
};

// The tray icon record, as <shellapi.h> lays it out.
struct NOTIFYICONDATAA {
  DWORD cbSize;
  HWND hWnd;
  UINT uID;
  UINT uFlags;
  UINT uCallbackMessage;
  HICON hIcon;
  CHAR szTip[128];
  DWORD dwState;
  DWORD dwStateMask;
  CHAR szInfo[256];
  union {
    UINT uTimeout;
    UINT uVersion;
  };
  CHAR szInfoTitle[64];
  DWORD dwInfoFlags;
  GUID guidItem;
  HICON hBalloonIcon;
};

struct HKEY__ {
  int unused;
};
typedef HKEY__* HKEY;

// The narrow launch request, as <shellapi.h> lays it out; the Windows build
// hands the shell its wide twin.
struct SHELLEXECUTEINFOA {
  DWORD cbSize;
  DWORD fMask;
  HWND hwnd;
  LPCSTR lpVerb;
  LPCSTR lpFile;
  LPCSTR lpParameters;
  LPCSTR lpDirectory;
  int nShow;
  HINSTANCE hInstApp;
  void* lpIDList;
  LPCSTR lpClass;
  HKEY hkeyClass;
  DWORD dwHotKey;
  union {
    HANDLE hIcon;
    HANDLE hMonitor;
  };
  HANDLE hProcess;
};

#endif  // _WIN32

namespace vantry {

// The tray record up to and including guidItem (the layout every shell since
// version 3 accepts), at this build's own pointer size.
constexpr DWORD kNotifyIconDataSize = static_cast<DWORD>(offsetof(NOTIFYICONDATAA, hBalloonIcon));
static_assert(sizeof(void*) != 8 || kNotifyIconDataSize == 520, "64-bit tray record layout");
static_assert(sizeof(void*) != 4 || kNotifyIconDataSize == 504, "32-bit tray record layout");
static_assert(sizeof(void*) != 8 || sizeof(SHELLEXECUTEINFOA) == 112, "64-bit launch record layout");
static_assert(sizeof(void*) != 4 || sizeof(SHELLEXECUTEINFOA) == 60, "32-bit launch record layout");

class IShellServices {
 public:
  virtual ~IShellServices() = default;

  // Shell_NotifyIconW with the record's texts converted from Shift_JIS.
  virtual bool NotifyIcon(DWORD message, NOTIFYICONDATAA* data) = 0;
  // ShellExecuteExW with the record's texts converted from Shift_JIS; on success with SEE_MASK_NOCLOSEPROCESS, info->hProcess
  // may hold a process handle that the caller must close.
  virtual bool LaunchWithShell(SHELLEXECUTEINFOA* info) = 0;
  // GetLastError right after a failed ShellExecuteEx: why it failed.
  virtual DWORD LastError() = 0;
  virtual void CloseHandle(HANDLE handle) = 0;
  // CoInitializeEx(nullptr, flags) on the calling thread: S_OK, S_FALSE when
  // the thread has COM in that model already, RPC_E_CHANGED_MODE when it has
  // it in the other (then nothing changed).
  virtual HRESULT InitializeCom(DWORD flags) = 0;
  // CoUninitialize on the calling thread: one for each successful InitializeCom.
  virtual void UninitializeCom() = 0;
  // LoadIconW from the program's own module: a shared icon, never destroyed.
  virtual HICON LoadProgramIcon(int resourceId) = 0;
};

}  // namespace vantry
