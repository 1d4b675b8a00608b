// The Win32 types, structures and constants that the portable logic uses.
// In the Windows build they come from <windows.h>; natively they are declared
// here with the same names and byte layouts, so the logic compiles unchanged
// and records such as MonitorInfo.dat's are the same bytes in both builds.
#pragma once

#include <cstddef>
#include <cstdint>

#ifdef _WIN32
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else

// BOOL is int, not bool, so it is 4 bytes as in the Windows headers. The exact-width integers make
// the structures below match the Windows layouts, whose sizes are checked at the end.
typedef int BOOL;
typedef std::uint8_t BYTE;
typedef std::uint16_t WORD;
typedef std::uint32_t DWORD;
// LONG is 32-bit even on 64-bit Linux, where long would be 64 bits and RECT would no longer be 16
// bytes.
typedef std::int32_t LONG;
typedef std::uint32_t UINT;
typedef std::int16_t SHORT;
typedef char CHAR;
// The pointer-sized types follow the build's pointer width, as WPARAM and LPARAM do on Windows.
typedef std::uintptr_t WPARAM;
typedef std::intptr_t LPARAM;
typedef std::intptr_t LRESULT;
typedef std::intptr_t LONG_PTR;
typedef std::uintptr_t ULONG_PTR;
typedef std::uintptr_t UINT_PTR;
typedef std::intptr_t INT_PTR;
typedef const char* LPCSTR;
typedef char* LPSTR;
// HANDLE is an untyped pointer, as on Windows.
typedef void* HANDLE;

#ifndef TRUE
#define TRUE 1
#define FALSE 0
#endif

// Distinct pointer types for each kind of handle, as <windows.h> declares them.
#define VANTRY_DECLARE_HANDLE(name) \
  struct name##__ {                 \
    int unused;                     \
  };                                \
  typedef struct name##__* name
// Each use declares a tagged struct and a pointer to it, so an HWND cannot be passed where an
// HMENU is expected; the struct's member only makes the type complete.
VANTRY_DECLARE_HANDLE(HWND);
VANTRY_DECLARE_HANDLE(HMONITOR);
VANTRY_DECLARE_HANDLE(HDC);
VANTRY_DECLARE_HANDLE(HHOOK);
VANTRY_DECLARE_HANDLE(HINSTANCE);
VANTRY_DECLARE_HANDLE(HICON);
VANTRY_DECLARE_HANDLE(HMENU);
#undef VANTRY_DECLARE_HANDLE
// HMODULE is the same type as HINSTANCE, as on Windows.
typedef HINSTANCE HMODULE;

// Four 32-bit edges, with left and top before right and bottom: 16 bytes with no padding.
struct RECT {
  LONG left;
  LONG top;
  LONG right;
  LONG bottom;
};
struct POINT {
  LONG x;
  LONG y;
};
// POINTL is POINT here, since both are two LONGs.
typedef POINT POINTL;

// The offsets are length 0, flags 4, showCmd 8, ptMinPosition 12, ptMaxPosition 20 and
// rcNormalPosition 28, for 44 bytes in all, which matches the checks at the end.
struct WINDOWPLACEMENT {
  UINT length;
  UINT flags;
  UINT showCmd;
  POINT ptMinPosition;
  POINT ptMaxPosition;
  RECT rcNormalPosition;
};

// The ANSI display device record.
struct DISPLAY_DEVICEA {
  // A 4-byte cb, then names of 32 and 128 bytes, put StateFlags at 4 + 32 + 128 = 164, and 164 + 4
  // + 128 + 128 gives 424 bytes in all.
  DWORD cb;
  CHAR DeviceName[32];
  CHAR DeviceString[128];
  DWORD StateFlags;
  CHAR DeviceID[128];
  CHAR DeviceKey[128];
};

// The ANSI display mode record in its 156-byte form (ending with the panning
// size), with the display members of its unions.
struct DEVMODEA {
  // A 32-byte name and three WORDs put dmSize at 36, dmFields at 40 and dmPosition at 44.
  BYTE dmDeviceName[32];
  WORD dmSpecVersion;
  WORD dmDriverVersion;
  WORD dmSize;
  WORD dmDriverExtra;
  DWORD dmFields;
  POINTL dmPosition;
  DWORD dmDisplayOrientation;
  DWORD dmDisplayFixedOutput;
  SHORT dmColor;
  SHORT dmDuplex;
  SHORT dmYResolution;
  SHORT dmTTOption;
  SHORT dmCollate;
  BYTE dmFormName[32];
  // dmFormName ends at 102 and this WORD ends at 104, so dmBitsPerPel lands 4-aligned at 104 with
  // no padding.
  WORD dmLogPixels;
  DWORD dmBitsPerPel;
  DWORD dmPelsWidth;
  DWORD dmPelsHeight;
  DWORD dmDisplayFlags;
  DWORD dmDisplayFrequency;
  DWORD dmICMMethod;
  DWORD dmICMIntent;
  DWORD dmMediaType;
  DWORD dmDitherType;
  DWORD dmReserved1;
  DWORD dmReserved2;
  // The panning pair ends the record, with dmPanningHeight at 152 and 156 bytes in all.
  DWORD dmPanningWidth;
  DWORD dmPanningHeight;
};

// WM_COPYDATA's record.
struct COPYDATASTRUCT {
  // dwData is pointer-sized, so on a 64-bit build 4 bytes of padding follow cbData before lpData.
  ULONG_PTR dwData;
  DWORD cbData;
  void* lpData;
};

// Messages.
constexpr UINT WM_NULL = 0x0000;
constexpr UINT WM_DESTROY = 0x0002;
constexpr UINT WM_PAINT = 0x000F;
constexpr UINT WM_CLOSE = 0x0010;
constexpr UINT WM_QUIT = 0x0012;
constexpr UINT WM_QUERYENDSESSION = 0x0011;
constexpr UINT WM_ENDSESSION = 0x0016;
constexpr UINT WM_DISPLAYCHANGE = 0x007E;
constexpr UINT WM_SETTINGCHANGE = 0x001A;
// SPI_SETWORKAREA and the WTS_ and PBT_ values are WPARAMs because they arrive as the wParam of
// WM_SETTINGCHANGE, WM_WTSSESSION_CHANGE and WM_POWERBROADCAST.
constexpr WPARAM SPI_SETWORKAREA = 0x002F;
constexpr UINT WM_POWERBROADCAST = 0x0218;
constexpr UINT WM_WTSSESSION_CHANGE = 0x02B1;
constexpr WPARAM WTS_CONSOLE_CONNECT = 0x1;
constexpr WPARAM WTS_REMOTE_CONNECT = 0x3;
constexpr WPARAM WTS_SESSION_UNLOCK = 0x8;
constexpr WPARAM PBT_APMRESUMESUSPEND = 0x7;
constexpr WPARAM PBT_APMRESUMEAUTOMATIC = 0x12;
constexpr UINT WM_QUERYDRAGICON = 0x0037;
constexpr UINT WM_COPYDATA = 0x004A;
constexpr UINT WM_INITMENUPOPUP = 0x0117;
constexpr UINT WM_ICONERASEBKGND = 0x0027;
constexpr UINT WM_KEYDOWN = 0x0100;
constexpr UINT WM_KEYUP = 0x0101;
constexpr UINT WM_SYSKEYDOWN = 0x0104;
constexpr UINT WM_SYSKEYUP = 0x0105;
constexpr UINT WM_INITDIALOG = 0x0110;
constexpr UINT WM_COMMAND = 0x0111;
constexpr UINT WM_SYSCOMMAND = 0x0112;
constexpr UINT WM_TIMER = 0x0113;
constexpr UINT WM_LBUTTONUP = 0x0202;
constexpr UINT WM_RBUTTONUP = 0x0205;
// The program's own messages are numbered from WM_APP upward.
constexpr UINT WM_APP = 0x8000;

// Hooks and keys.
constexpr int HC_ACTION = 0;
// Low-level keyboard and mouse hook kinds for SetWindowsHookEx.
constexpr int WH_KEYBOARD_LL = 13;
constexpr int WH_MOUSE_LL = 14;
constexpr int VK_BACK = 0x08;
constexpr int VK_TAB = 0x09;
constexpr int VK_RETURN = 0x0D;
constexpr int VK_SHIFT = 0x10;
constexpr int VK_CONTROL = 0x11;
// VK_MENU is the Alt key.
constexpr int VK_MENU = 0x12;
constexpr int VK_KANJI = 0x19;
constexpr int VK_ESCAPE = 0x1B;
constexpr int VK_LWIN = 0x5B;
constexpr int VK_RWIN = 0x5C;

// Show commands.
constexpr int SW_HIDE = 0;
constexpr int SW_SHOWNORMAL = 1;
constexpr int SW_SHOWMINIMIZED = 2;
constexpr int SW_SHOWMAXIMIZED = 3;
constexpr int SW_SHOWNOACTIVATE = 4;
constexpr int SW_MINIMIZE = 6;
constexpr int SW_SHOWMINNOACTIVE = 7;
constexpr int SW_SHOWNA = 8;
constexpr int SW_RESTORE = 9;
// A flag of WINDOWPLACEMENT::flags, so it is a UINT rather than an int like the show commands.
constexpr UINT WPF_RESTORETOMAXIMIZED = 0x0002;

// Window styles and window data.
constexpr LONG WS_MAXIMIZEBOX = 0x00010000L;
constexpr LONG WS_MINIMIZEBOX = 0x00020000L;
constexpr LONG WS_MAXIMIZE = 0x01000000L;
constexpr LONG WS_VISIBLE = 0x10000000L;
constexpr LONG WS_MINIMIZE = 0x20000000L;
// Read through GWL_EXSTYLE, while the WS_ styles above come from GWL_STYLE.
constexpr LONG WS_EX_TOOLWINDOW = 0x00000080L;
constexpr int GWL_STYLE = -16;
constexpr int GWL_EXSTYLE = -20;
constexpr UINT GW_OWNER = 4;

// System metrics of the virtual screen.
constexpr int SM_CXICON = 11;
constexpr int SM_CYICON = 12;
// The virtual screen spans every monitor, and its left and top can be negative.
constexpr int SM_XVIRTUALSCREEN = 76;
constexpr int SM_YVIRTUALSCREEN = 77;
constexpr int SM_CXVIRTUALSCREEN = 78;
constexpr int SM_CYVIRTUALSCREEN = 79;

// Display settings.
constexpr DWORD ENUM_CURRENT_SETTINGS = static_cast<DWORD>(-1);
// ENUM_CURRENT_SETTINGS and ENUM_REGISTRY_SETTINGS are -1 and -2 as DWORD, passed where a mode
// index would go.
constexpr DWORD ENUM_REGISTRY_SETTINGS = static_cast<DWORD>(-2);
constexpr DWORD DISPLAY_DEVICE_ATTACHED_TO_DESKTOP = 0x00000001;
constexpr DWORD DISPLAY_DEVICE_PRIMARY_DEVICE = 0x00000004;
// The DM_ bits mark which DEVMODEA members dmFields says are valid.
constexpr DWORD DM_POSITION = 0x00000020;
constexpr DWORD DM_BITSPERPEL = 0x00040000;
constexpr DWORD DM_PELSWIDTH = 0x00080000;
constexpr DWORD DM_PELSHEIGHT = 0x00100000;
constexpr DWORD DM_DISPLAYFLAGS = 0x00200000;
constexpr DWORD DM_DISPLAYFREQUENCY = 0x00400000;

// Shell.
constexpr UINT NIF_MESSAGE = 0x00000001;
constexpr UINT NIF_ICON = 0x00000002;
constexpr UINT NIF_TIP = 0x00000004;
constexpr DWORD NIM_ADD = 0x00000000;
constexpr DWORD NIM_DELETE = 0x00000002;
constexpr unsigned long SEE_MASK_NOCLOSEPROCESS = 0x00000040;
constexpr unsigned long SEE_MASK_FLAG_NO_UI = 0x00000400;

constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

// Message boxes.
constexpr UINT MB_OK = 0x00000000;
constexpr UINT MB_OKCANCEL = 0x00000001;
constexpr UINT MB_YESNO = 0x00000004;
constexpr UINT MB_ICONERROR = 0x00000010;
constexpr UINT MB_ICONWARNING = 0x00000030;
constexpr UINT MB_ICONINFORMATION = 0x00000040;
constexpr UINT MB_SETFOREGROUND = 0x00010000;
// MAX_PATH counts characters including the terminating null.
constexpr int MAX_PATH = 260;

#endif  // _WIN32

// The byte layouts that stored files and the system rely on, checked in both builds.
static_assert(sizeof(RECT) == 16, "RECT is four 32-bit integers");
// These checks run in both builds, so a native struct that drifts from the Windows layout, or a
// Windows header that differs, stops the build.
static_assert(sizeof(WINDOWPLACEMENT) == 44, "WINDOWPLACEMENT is 44 bytes");
static_assert(offsetof(WINDOWPLACEMENT, rcNormalPosition) == 28, "rcNormalPosition offset");
static_assert(sizeof(DISPLAY_DEVICEA) == 424, "DISPLAY_DEVICEA is 424 bytes");
static_assert(offsetof(DISPLAY_DEVICEA, DeviceName) == 4, "DeviceName offset");
static_assert(offsetof(DISPLAY_DEVICEA, StateFlags) == 164, "StateFlags offset");
static_assert(sizeof(DEVMODEA) == 156, "DEVMODEA is the 156-byte form");
static_assert(offsetof(DEVMODEA, dmSize) == 36, "dmSize offset");
static_assert(offsetof(DEVMODEA, dmFields) == 40, "dmFields offset");
static_assert(offsetof(DEVMODEA, dmPosition) == 44, "dmPosition offset");
static_assert(offsetof(DEVMODEA, dmBitsPerPel) == 104, "dmBitsPerPel offset");
static_assert(offsetof(DEVMODEA, dmPelsWidth) == 108, "dmPelsWidth offset");
static_assert(offsetof(DEVMODEA, dmDisplayFlags) == 116, "dmDisplayFlags offset");
static_assert(offsetof(DEVMODEA, dmDisplayFrequency) == 120, "dmDisplayFrequency offset");
static_assert(offsetof(DEVMODEA, dmPanningHeight) == 152, "dmPanningHeight offset");
