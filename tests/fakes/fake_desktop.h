// A simulated Windows desktop for the unit tests: monitors, display devices
// with their current and registry modes, top-level windows in z-order with
// styles, placement, owner, visibility and title, the foreground window, and
// an ordered log of every window call that changes something, so that a test
// can check an exact call sequence. The display-settings calls, their
// simulation and their own log are described with DisplayCall below and in
// fake_desktop_display.cpp.
//
// How the window calls are simulated (kept simple on purpose):
// - A window's show state is its style: WS_MAXIMIZE, WS_MINIMIZE or neither.
//   GetWindowPlacement reports it as showCmd SW_SHOWMAXIMIZED (3),
//   SW_SHOWMINIMIZED (2) or SW_SHOWNORMAL (1).
// - The restore ("normal") rectangle is kept in screen coordinates
//   (FakeWindow::normalRect). The placement gives and takes it in workspace
//   coordinates, as "WINDOWPLACEMENT structure (winuser.h)" documents for a
//   top-level window without WS_EX_TOOLWINDOW (learn.microsoft.com, Remarks:
//   workspace (0,0) is the top-left corner of the work area): reported less
//   the offset of the work area from the corner of the monitor that holds the
//   rectangle, taken plus the offset of the monitor that holds the rectangle
//   given (see monitors/workspace_coordinates.h for what that rests on). A
//   tool window's placement is in screen coordinates. A monitor holds a
//   rectangle as MonitorFromRect finds it: the largest share, else the nearest.
// - The window rectangle (GetWindowRect) is: the normal rectangle for a normal
//   window; the work area of the monitor that holds most of the normal
//   rectangle for a maximized one ("MONITORINFO structure (winuser.h)":
//   rcWork is the rectangle Windows uses to maximize an application on the
//   monitor; the normal rectangle when there are no monitors);
//   kMinimizedRect for a minimized one.
// - Show commands, as "ShowWindow function (winuser.h)" documents them:
//   SW_SHOWNORMAL, SW_SHOWNOACTIVATE and SW_RESTORE clear WS_MAXIMIZE and
//   WS_MINIMIZE and set WS_VISIBLE, except that a minimized window whose
//   placement has WPF_RESTORETOMAXIMIZED comes back maximized
//   ("WINDOWPLACEMENT structure": the restored window will be maximized);
//   SW_SHOW and SW_SHOWNA only set WS_VISIBLE; SW_SHOWMAXIMIZED maximizes;
//   SW_SHOWMINIMIZED, SW_MINIMIZE and SW_SHOWMINNOACTIVE minimize (a window
//   minimized from maximized gets WPF_RESTORETOMAXIMIZED, as the system
//   keeps it); SW_HIDE clears WS_VISIBLE. The window rectangle follows the
//   new state.
// - Activation: SW_SHOWNORMAL, SW_SHOWMINIMIZED, SW_SHOWMAXIMIZED, SW_SHOW and
//   SW_RESTORE activate the window (it becomes the foreground window and the
//   top of the z-order, and Activations() notes it); SW_SHOWNOACTIVATE,
//   SW_SHOWMINNOACTIVE and SW_SHOWNA do not; SW_MINIMIZE and SW_HIDE activate
//   the next visible, not minimized window in the z-order when the window was
//   the foreground window. SetWindowPlacement's showCmd activates as
//   ShowWindow's does.
// - MoveWindow sets the window rectangle to (x, y, x + width, y + height) and,
//   when the window is in the normal state, the normal rectangle too. The
//   show state does not change, nothing is activated.
// - SetWindowPlacement stores ptMinPosition, ptMaxPosition and
//   rcNormalPosition, applies showCmd as ShowWindow does, keeps the flags
//   given (WPF_RESTORETOMAXIMIZED only when the window ends minimized), and
//   recomputes the window rectangle from the new state.
// - Get/SetWindowPlacement fail when length is not 44, as a caller that forgot
//   to set it deserves.
// - A window marked refusesChanges fails ShowWindow, MoveWindow and
//   SetWindowPlacement with LastError 5, as an elevated window does for a
//   program that is not; one marked hung is reported by IsHungAppWindow.
// - A window made with placementOfOtherProcessUnderWine answers as Wine does
//   for a window of another process: GetWindowPlacement reports its window
//   rectangle as rcNormalPosition (flags 0, both points -1,-1, showCmd after
//   the style), and SetWindowPlacement fails and changes nothing.
// - Every call on a handle the desktop does not know (never added, or removed
//   with RemoveWindow) fails: false, 0, null or an empty text. ShowWindow,
//   MoveWindow and SetWindowPlacement are logged whether they succeed or not.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "platform/display_services.h"
#include "platform/monitor_services.h"
#include "platform/win_types.h"
#include "platform/window_services.h"

// Comparison and printing of the Win32 records, for EXPECT_EQ in the tests.
bool operator==(const RECT& a, const RECT& b);
bool operator!=(const RECT& a, const RECT& b);
bool operator==(const POINT& a, const POINT& b);
bool operator==(const WINDOWPLACEMENT& a, const WINDOWPLACEMENT& b);
void PrintTo(const RECT& rect, std::ostream* os);
void PrintTo(const WINDOWPLACEMENT& placement, std::ostream* os);

namespace vantry {

// Shorthand for a rectangle in tests: MakeRect(left, top, right, bottom).
RECT MakeRect(LONG left, LONG top, LONG right, LONG bottom);

// One logged window call.
struct WindowCall {
  enum class Kind { kShowWindow, kMoveWindow, kSetWindowPlacement };

  Kind kind = Kind::kShowWindow;
  HWND hwnd = nullptr;
  int showCmd = 0;                   // ShowWindow
  int x = 0, y = 0, width = 0, height = 0;  // MoveWindow
  bool repaint = false;              // MoveWindow
  WINDOWPLACEMENT placement{};       // SetWindowPlacement, as passed

  static WindowCall Show(HWND hwnd, int showCmd);
  static WindowCall Move(HWND hwnd, int x, int y, int width, int height, bool repaint = true);
  // MoveWindow to a rectangle: x = left, y = top, width = right - left, height = bottom - top.
  static WindowCall MoveTo(HWND hwnd, const RECT& rect, bool repaint = true);
  static WindowCall Place(HWND hwnd, const WINDOWPLACEMENT& placement);
};
bool operator==(const WindowCall& a, const WindowCall& b);
void PrintTo(const WindowCall& call, std::ostream* os);

// The process that makes the fake desktop's windows unless told otherwise.
constexpr DWORD kFakeProcessId = 4242;

// How a window is created on the fake desktop.
struct WindowSetup {
  std::string title;
  std::string className = "FakeWindowClass";
  DWORD processId = kFakeProcessId;
  RECT normalRect{0, 0, 0, 0};
  // Visible and with both boxes unless told otherwise. The show state is `state`,
  // not these bits: WS_MAXIMIZE / WS_MINIMIZE given here are ignored.
  LONG style = WS_VISIBLE | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
  LONG exStyle = 0;
  HWND owner = nullptr;
  int state = SW_SHOWNORMAL;  // SW_SHOWNORMAL, SW_SHOWMAXIMIZED or SW_SHOWMINIMIZED
  bool windowRectFails = false;  // GetWindowRect fails for this window
  bool placementOfOtherProcessUnderWine = false;
};

// A window as the desktop holds it; tests may read and change it directly.
struct FakeWindow {
  HWND hwnd = nullptr;
  std::string title;
  std::string className;
  DWORD processId = kFakeProcessId;
  LONG style = 0;
  LONG exStyle = 0;
  HWND owner = nullptr;
  bool windowRectFails = false;
  bool placementOfOtherProcessUnderWine = false;
  UINT placementFlags = 0;
  POINT minPosition{-1, -1};
  POINT maxPosition{-1, -1};
  RECT normalRect{0, 0, 0, 0};
  RECT windowRect{0, 0, 0, 0};
  // Its thread takes no messages: IsHungAppWindow says so (calls still work).
  bool hung = false;
  // Its process is elevated: ShowWindow, MoveWindow and SetWindowPlacement
  // fail with ERROR_ACCESS_DENIED (5) and change nothing.
  bool refusesChanges = false;

  bool IsMaximized() const { return (style & WS_MAXIMIZE) != 0; }
  bool IsMinimized() const { return (style & WS_MINIMIZE) != 0; }
  bool IsVisible() const { return (style & WS_VISIBLE) != 0; }
  // SW_SHOWMAXIMIZED, SW_SHOWMINIMIZED or SW_SHOWNORMAL.
  int ShowState() const;
};

// A display device of the system's device list, with its modes.
struct FakeDisplayDevice {
  DISPLAY_DEVICEA device{};
  bool hasCurrentMode = false;
  DEVMODEA currentMode{};
  bool hasRegistryMode = false;
  DEVMODEA registryMode{};
  // The modes the device supports (EnumDisplaySettings by index); a change to
  // a size, depth or frequency not listed is refused with DISP_CHANGE_BADMODE.
  // Empty: every mode is supported.
  std::vector<DEVMODEA> modes;
  // Not DISP_CHANGE_SUCCESSFUL: every change of this device is refused with
  // this code and changes nothing.
  LONG refuseChangesWith = 0;
  // A driver that answers DISP_CHANGE_SUCCESSFUL to every change of this
  // device and changes nothing: the codes say accepted, the desktop does not.
  bool acceptsWithoutEffect = false;
  // Not DISP_CHANGE_SUCCESSFUL: a mode of this device that would take effect
  // (a change applied at once, or a commit of its registry mode) is refused
  // with this code; writing it to the registry alone is taken.
  LONG refuseTakingEffectWith = 0;
};

// One logged display-settings call, with its arguments and its result.
struct DisplayCall {
  enum class Kind {
    kEnumDisplayDevices,       // index
    kEnumDisplaySettings,      // device, modeNum in index
    kChangeDisplaySettingsEx,  // device, mode (when hasMode), flags
    kChangeDisplaySettings,    // mode (when hasMode), flags
    kGetPrimaryDisplayWidth,   // the width returned in result
    kOutputDebugString,        // the text in device
  };

  Kind kind = Kind::kEnumDisplayDevices;
  std::string device;
  DWORD index = 0;
  bool hasMode = false;
  DEVMODEA mode{};
  DWORD flags = 0;
  LONG result = 0;

  static DisplayCall DeviceQuery(DWORD index);
  static DisplayCall ModeQuery(const std::string& device, DWORD modeNum);
  static DisplayCall ChangeEx(const std::string& device, const DEVMODEA& mode, DWORD flags);
  // ChangeDisplaySettingsA(NULL, 0): the pending registry changes applied.
  static DisplayCall Commit();
  // ChangeDisplaySettingsExA(NULL, NULL, NULL, 0, NULL): the same, the way
  // that applies several devices' changes together.
  static DisplayCall JointCommit();
  static DisplayCall PrimaryWidth(int width);
  static DisplayCall Trace(const std::string& text);
};
// Equal in kind, device, index, flags and, for the changes, in the mode's
// dmFields, position, size, depth, display flags and frequency; the result of
// a query or change is not compared, that of GetPrimaryDisplayWidth is.
bool operator==(const DisplayCall& a, const DisplayCall& b);
void PrintTo(const DisplayCall& call, std::ostream* os);

class FakeDesktop : public IWindowServices, public IMonitorServices, public IDisplayServices {
 public:
  // Where a minimized window's rectangle lies, as Windows puts it.
  static constexpr RECT kMinimizedRect{-32000, -32000, -31840, -31972};

  FakeDesktop() = default;

  // ---- Monitors and display devices ----

  // Appends a monitor to the monitor enumeration, driven by the device named
  // `deviceName` (what GetMonitorInfoA reports). Returns its handle.
  HMONITOR AddMonitor(const RECT& rect, const std::string& deviceName);
  // Appends a device to the system's device list (DeviceString "Fake Display
  // Adapter", DeviceID and DeviceKey derived from the name). Returns its index.
  int AddDisplayDevice(const std::string& name, DWORD stateFlags);
  // The same with a current mode (EnumDisplaySettings with ENUM_CURRENT_SETTINGS);
  // the registry mode starts as the same mode.
  int AddDisplayDevice(const std::string& name, DWORD stateFlags, const DEVMODEA& currentMode);
  FakeDisplayDevice& DisplayDevice(int index);
  int DisplayDeviceCount() const { return static_cast<int>(devices_.size()); }
  // The usual case: one monitor and one attached device \\.\DISPLAY<n> per
  // rectangle, the first one primary, each with a 32-bit 60 Hz mode of the
  // monitor's size and position.
  void AddAttachedMonitors(const std::vector<RECT>& rects);
  // Gives the monitor whose rectangle is `monitorRect` the work area
  // `workArea` (by default a monitor's work area is the whole monitor). The
  // work area keeps its margins when the monitor is moved or resized.
  void SetMonitorWorkArea(const RECT& monitorRect, const RECT& workArea);
  // Takes the monitor driven by `deviceName` off the desktop, as when its
  // cable is pulled; the windows stay where they are.
  void RemoveMonitor(const std::string& deviceName);
  // Overrides one system metric (otherwise the virtual screen is the union of
  // the monitors, and SM_CXICON / SM_CYICON are 32).
  void SetSystemMetric(int index, int value) { metricOverrides_[index] = value; }
  // The metric indexes in the order they were queried.
  const std::vector<int>& MetricQueries() const { return metricQueries_; }

  // A display mode with the given size, depth, frequency and position; dmSize
  // 156, dmFields with position, depth, size and frequency.
  static DEVMODEA MakeMode(DWORD width, DWORD height, DWORD bitsPerPel, DWORD frequency, LONG x, LONG y);
  // The index of the device of that name in the device list, or -1.
  int FindDisplayDevice(const std::string& name) const;
  // The monitors' rectangles in enumeration order, and the device driving each.
  std::vector<RECT> MonitorRects() const;
  std::vector<std::string> MonitorDevices() const;

  // The logged display-settings calls, in order (IDisplayServices, and the
  // device and mode queries of IMonitorServices, which are the same calls).
  const std::vector<DisplayCall>& DisplayCalls() const { return displayCalls_; }
  // Only the calls of these kinds, in order.
  std::vector<DisplayCall> DisplayCallsOf(const std::vector<DisplayCall::Kind>& kinds) const;
  void ClearDisplayCalls() { displayCalls_.clear(); }
  // Not DISP_CHANGE_SUCCESSFUL: ChangeDisplaySettings refuses with this code
  // and applies nothing.
  void RefuseCommitWith(LONG code) { refuseCommitWith_ = code; }
  // Not DISP_CHANGE_SUCCESSFUL: ChangeDisplaySettingsEx with no device and no
  // mode refuses with this code and applies nothing; the registry keeps what
  // was written to it.
  void RefuseJointCommitWith(LONG code) { refuseJointCommitWith_ = code; }
  // How many times the desktop's layout was reset: each change applied at
  // once, and each commit of the registry's changes.
  int Resets() const { return resets_; }
  // Another process holds the display switch lock: every wait for it runs out.
  void HoldDisplaySwitchLockElsewhere(bool held) { switchLockHeldElsewhere_ = held; }
  // How often the lock is held by this process now, and each wait asked for.
  int DisplaySwitchLockDepth() const { return switchLockDepth_; }
  const std::vector<DWORD>& DisplaySwitchLockWaits() const { return switchLockWaits_; }

  // ---- Windows ----

  // Adds a top-level window at the bottom of the z-order. Returns its handle.
  HWND AddWindow(const WindowSetup& setup);
  // A visible normal window with both boxes.
  HWND AddWindow(const std::string& title, const RECT& normalRect);
  // The window of that handle; the test fails with an exception if it is unknown.
  FakeWindow& Window(HWND hwnd);
  const FakeWindow& Window(HWND hwnd) const;
  bool HasWindow(HWND hwnd) const;
  // Destroys a window: every later call on its handle fails.
  void RemoveWindow(HWND hwnd);
  // The top-level windows, top of the z-order first.
  std::vector<HWND> ZOrder() const { return zOrder_; }
  void SetForeground(HWND hwnd) { foreground_ = hwnd; }
  HWND Foreground() const { return foreground_; }
  // The windows that a show command activated, in order (see the header).
  const std::vector<HWND>& Activations() const { return activations_; }

  // The logged ShowWindow, MoveWindow and SetWindowPlacement calls, in order.
  const std::vector<WindowCall>& Calls() const { return calls_; }
  void ClearCalls() { calls_.clear(); }

  // The placement as GetWindowPlacement reports it (length 44).
  WINDOWPLACEMENT PlacementOf(HWND hwnd) const;

  // ---- IWindowServices ----
  HWND GetForegroundWindow() override;
  LONG ReadWindowLong(HWND hwnd, int index) override;
  bool GetWindowPlacement(HWND hwnd, WINDOWPLACEMENT* placement) override;
  bool SetWindowPlacement(HWND hwnd, const WINDOWPLACEMENT& placement) override;
  bool ShowWindow(HWND hwnd, int showCmd) override;
  bool MoveWindow(HWND hwnd, int x, int y, int width, int height, bool repaint) override;
  bool IsWindowVisible(HWND hwnd) override;
  HWND GetOwner(HWND hwnd) override;
  bool GetWindowRect(HWND hwnd, RECT* rect) override;
  std::string GetWindowTitle(HWND hwnd, int bufferSize) override;
  std::string GetWindowClassName(HWND hwnd) override;
  DWORD GetWindowProcessId(HWND hwnd) override;
  bool GetMonitorWorkArea(const RECT& monitorRect, RECT* workArea) override;
  void EnumWindows(const std::function<bool(HWND)>& callback) override;
  bool IsHungAppWindow(HWND hwnd) override;
  DWORD LastError() override;
  void ClearLastError() override;

  // ---- IMonitorServices ----
  void EnumDisplayMonitors(const std::function<bool(HMONITOR, const RECT&)>& callback) override;
  std::string GetMonitorDeviceName(HMONITOR monitor) override;
  bool GetDisplayDevice(DWORD index, DISPLAY_DEVICEA* device) override;
  bool GetDisplayMode(const char* deviceName, DWORD modeNum, DEVMODEA* mode) override;
  int GetSystemMetrics(int index) override;

  // ---- IDisplayServices (EnumDisplayDevices and EnumDisplaySettings above) ----
  LONG ChangeDisplayMode(const char* deviceName, DEVMODEA* mode, DWORD flags) override;
  LONG ApplyDisplayChanges(DEVMODEA* mode, DWORD flags) override;
  int GetPrimaryDisplayWidth() override;
  void Trace(const char* text) override;
  bool LockDisplaySwitch(DWORD waitMs) override;
  void UnlockDisplaySwitch() override;

 private:
  struct FakeMonitor {
    HMONITOR handle;
    RECT rect;
    std::string deviceName;
    // The work area's distance from each edge of the monitor.
    RECT workMargins{0, 0, 0, 0};
  };

  FakeWindow* Find(HWND hwnd);
  const FakeWindow* Find(HWND hwnd) const;
  void ApplyShowCommand(FakeWindow& window, int showCmd);
  static bool Activates(int showCmd);
  void Activate(HWND hwnd);
  void ActivateAnotherThan(HWND hwnd);
  void UpdateWindowRect(FakeWindow& window) const;
  RECT MaximizedRectFor(const RECT& normalRect) const;
  std::size_t MonitorHolding(const RECT& rect) const;
  static RECT WorkAreaOf(const FakeMonitor& monitor);
  RECT ScreenToWorkspace(const RECT& screen) const;
  RECT WorkspaceToScreen(const RECT& workspace) const;
  RECT VirtualScreen() const;
  LONG ChangeDevice(FakeDisplayDevice& entry, const DEVMODEA* mode, DWORD flags);
  LONG CommitRegistryModes();
  void MakeCurrent(FakeDisplayDevice& entry, const DEVMODEA& mode);
  bool PrimaryAfterCommit(const FakeDisplayDevice& entry) const;
  void MakePrimary(FakeDisplayDevice& entry);

  std::vector<FakeMonitor> monitors_;
  std::vector<FakeDisplayDevice> devices_;
  std::map<int, int> metricOverrides_;
  std::vector<int> metricQueries_;
  std::vector<DisplayCall> displayCalls_;
  LONG refuseCommitWith_ = 0;
  LONG refuseJointCommitWith_ = 0;
  int resets_ = 0;
  // The device written with CDS_SET_PRIMARY and CDS_NORESET, until a commit.
  int pendingPrimary_ = -1;
  bool switchLockHeldElsewhere_ = false;
  int switchLockDepth_ = 0;
  std::vector<DWORD> switchLockWaits_;

  std::map<HWND, FakeWindow> windows_;
  std::vector<HWND> zOrder_;
  HWND foreground_ = nullptr;
  std::vector<HWND> activations_;
  std::vector<WindowCall> calls_;
  DWORD lastError_ = 0;
  std::uintptr_t nextHandle_ = 0x1000;
};

}  // namespace vantry
