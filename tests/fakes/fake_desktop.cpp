/*
 * Simulates a desktop for tests and adds equality and googletest printing for the Win32 records.
 * Windows live in a map keyed by handle, with a separate z-order vector whose front is the top.
 * Monitors and display devices are vectors in enumeration order, and one handle counter serves
 * both windows and monitors. A changing window call first appends to the call log, then looks the
 * window up and checks refusesChanges. Only then does ApplyShowCommand adjust style bits,
 * placement flags and activation, after which UpdateWindowRect recomputes the window rectangle.
 * MonitorHolding's choice of monitor underlies maximizing, both workspace conversions and the
 * work-area query.
 */
#include "tests/fakes/fake_desktop.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <stdexcept>

// These operators are declared outside the namespace, as RECT itself is, so argument-dependent
// lookup finds them for EXPECT_EQ on Win32 records.
bool operator==(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
bool operator!=(const RECT& a, const RECT& b) { return !(a == b); }
bool operator==(const POINT& a, const POINT& b) { return a.x == b.x && a.y == b.y; }
bool operator==(const WINDOWPLACEMENT& a, const WINDOWPLACEMENT& b) {
  return a.length == b.length && a.flags == b.flags && a.showCmd == b.showCmd &&
         a.ptMinPosition == b.ptMinPosition && a.ptMaxPosition == b.ptMaxPosition &&
         a.rcNormalPosition == b.rcNormalPosition;
}
void PrintTo(const RECT& rect, std::ostream* os) {
  *os << "{" << rect.left << ", " << rect.top << ", " << rect.right << ", " << rect.bottom << "}";
}
void PrintTo(const WINDOWPLACEMENT& placement, std::ostream* os) {
  *os << "{length " << placement.length << ", flags " << placement.flags << ", showCmd "
      << placement.showCmd << ", min (" << placement.ptMinPosition.x << ", " << placement.ptMinPosition.y
      << "), max (" << placement.ptMaxPosition.x << ", " << placement.ptMaxPosition.y << "), normal ";
  PrintTo(placement.rcNormalPosition, os);
  *os << "}";
}

namespace vantry {
namespace {

// Show commands beyond the three that the logic names.
constexpr DWORD kAccessDenied = 5;  // ERROR_ACCESS_DENIED
constexpr int kShowShow = 5;
constexpr int kShowMinimize = 6;
constexpr int kShowShowMinNoActive = 7;
constexpr int kShowShowNa = 8;
constexpr int kShowRestore = 9;
constexpr int kShowMaximize = 3;  // SW_MAXIMIZE is SW_SHOWMAXIMIZED
// This is the only length that GetWindowPlacement and SetWindowPlacement accept, and the one
// PlacementOf writes. A zero-initialised WINDOWPLACEMENT passed without setting length fails.
constexpr UINT kPlacementLength = sizeof(WINDOWPLACEMENT);

// Works in 64 bits so large coordinates cannot overflow a LONG product, and an empty or negative
// extent yields 0. {0,0,100,100} with {50,50,200,200} gives 50 * 50 = 2500. With {100,0,200,100}
// the width is 0, so rectangles that only touch share nothing.
std::int64_t OverlapArea(const RECT& a, const RECT& b) {
  const std::int64_t width = std::int64_t{std::min(a.right, b.right)} - std::max(a.left, b.left);
  const std::int64_t height = std::int64_t{std::min(a.bottom, b.bottom)} - std::max(a.top, b.top);
  return (width > 0 && height > 0) ? width * height : 0;
}

// The square of the gap between two rectangles that do not overlap.
std::int64_t GapSquared(const RECT& a, const RECT& b) {
  // Each axis takes the larger of 0 and the two one-sided gaps. For a {0,0,100,100} and b
  // {150,120,200,200}, dx is 50 and dy is 20, giving 2500 + 400 = 2900.
  const std::int64_t dx = std::max<std::int64_t>({0, std::int64_t{b.left} - a.right, std::int64_t{a.left} - b.right});
  const std::int64_t dy = std::max<std::int64_t>({0, std::int64_t{b.top} - a.bottom, std::int64_t{a.top} - b.bottom});
  return dx * dx + dy * dy;
}

// Zero-fills the whole field, then copies at most size - 1 bytes, so the text always ends in a
// null and a long name is cut short. Callers pass sizeof of a char array.
void CopyText(char* dest, std::size_t size, const std::string& text) {
  std::memset(dest, 0, size);
  std::memcpy(dest, text.data(), std::min(text.size(), size - 1));
}

}  // namespace

RECT MakeRect(LONG left, LONG top, LONG right, LONG bottom) { return RECT{left, top, right, bottom}; }

// ---- WindowCall ----

WindowCall WindowCall::Show(HWND hwnd, int showCmd) {
  WindowCall call;
  call.kind = Kind::kShowWindow;
  call.hwnd = hwnd;
  call.showCmd = showCmd;
  return call;
}

WindowCall WindowCall::Move(HWND hwnd, int x, int y, int width, int height, bool repaint) {
  WindowCall call;
  call.kind = Kind::kMoveWindow;
  call.hwnd = hwnd;
  call.x = x;
  call.y = y;
  call.width = width;
  call.height = height;
  call.repaint = repaint;
  return call;
}

WindowCall WindowCall::MoveTo(HWND hwnd, const RECT& rect, bool repaint) {
  return Move(hwnd, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, repaint);
}

WindowCall WindowCall::Place(HWND hwnd, const WINDOWPLACEMENT& placement) {
  WindowCall call;
  call.kind = Kind::kSetWindowPlacement;
  call.hwnd = hwnd;
  call.placement = placement;
  return call;
}

bool operator==(const WindowCall& a, const WindowCall& b) {
  if (a.kind != b.kind || a.hwnd != b.hwnd) return false;
  switch (a.kind) {
    case WindowCall::Kind::kShowWindow:
      return a.showCmd == b.showCmd;
    case WindowCall::Kind::kMoveWindow:
      return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height && a.repaint == b.repaint;
    case WindowCall::Kind::kSetWindowPlacement:
      return a.placement == b.placement;
  }
  return false;
}

void PrintTo(const WindowCall& call, std::ostream* os) {
  const auto handle = reinterpret_cast<std::uintptr_t>(call.hwnd);
  switch (call.kind) {
    case WindowCall::Kind::kShowWindow:
      *os << "ShowWindow(0x" << std::hex << handle << std::dec << ", " << call.showCmd << ")";
      break;
    case WindowCall::Kind::kMoveWindow:
      *os << "MoveWindow(0x" << std::hex << handle << std::dec << ", " << call.x << ", " << call.y << ", "
          << call.width << ", " << call.height << ", " << (call.repaint ? "TRUE" : "FALSE") << ")";
      break;
    case WindowCall::Kind::kSetWindowPlacement:
      *os << "SetWindowPlacement(0x" << std::hex << handle << std::dec << ", ";
      ::PrintTo(call.placement, os);
      *os << ")";
      break;
  }
}

int FakeWindow::ShowState() const {
  if (IsMaximized()) return SW_SHOWMAXIMIZED;
  if (IsMinimized()) return SW_SHOWMINIMIZED;
  return SW_SHOWNORMAL;
}

// ---- Monitors and display devices ----

HMONITOR FakeDesktop::AddMonitor(const RECT& rect, const std::string& deviceName) {
  // Monitor and window handles come from one counter stepped by 0x10, so no monitor handle equals
  // a window handle. A new monitor's margins are zero, so its work area is the whole monitor.
  const HMONITOR handle = reinterpret_cast<HMONITOR>(nextHandle_);
  nextHandle_ += 0x10;
  monitors_.push_back(FakeMonitor{handle, rect, deviceName, RECT{0, 0, 0, 0}});
  return handle;
}

void FakeDesktop::SetMonitorWorkArea(const RECT& monitorRect, const RECT& workArea) {
  for (FakeMonitor& monitor : monitors_) {
    if (monitor.rect == monitorRect) {
      // Stores distances from the edges rather than the work area itself: monitor {0,0,1920,1080}
      // with work area {0,0,1920,1040} gives margins {0,0,0,40}. Only the first monitor whose
      // rectangle equals monitorRect exactly is changed.
      monitor.workMargins = RECT{workArea.left - monitorRect.left, workArea.top - monitorRect.top,
                                 monitorRect.right - workArea.right, monitorRect.bottom - workArea.bottom};
      return;
    }
  }
  throw std::out_of_range("SetMonitorWorkArea: no monitor at that rectangle");
}

void FakeDesktop::RemoveMonitor(const std::string& deviceName) {
  for (auto it = monitors_.begin(); it != monitors_.end(); ++it) {
    if (it->deviceName == deviceName) {
      // erase invalidates the iterator, so the loop returns right after it. deviceName is the
      // caller's argument, not the erased entry's, so it stays valid for the device lookup.
      monitors_.erase(it);
      const int device = FindDisplayDevice(deviceName);
      if (device >= 0) devices_[static_cast<std::size_t>(device)].device.StateFlags &= ~DISPLAY_DEVICE_ATTACHED_TO_DESKTOP;
      return;
    }
  }
  throw std::out_of_range("RemoveMonitor: no monitor driven by " + deviceName);
}

int FakeDesktop::AddDisplayDevice(const std::string& name, DWORD stateFlags) {
  FakeDisplayDevice entry;
  // The returned index is the device's position in devices_, which is the index GetDisplayDevice
  // takes.
  entry.device.cb = sizeof(DISPLAY_DEVICEA);
  CopyText(entry.device.DeviceName, sizeof entry.device.DeviceName, name);
  CopyText(entry.device.DeviceString, sizeof entry.device.DeviceString, "Fake Display Adapter");
  entry.device.StateFlags = stateFlags;
  CopyText(entry.device.DeviceID, sizeof entry.device.DeviceID, "PCI\\FAKE&" + name);
  CopyText(entry.device.DeviceKey, sizeof entry.device.DeviceKey,
           "\\Registry\\Machine\\System\\Video\\" + name);
  devices_.push_back(entry);
  return static_cast<int>(devices_.size()) - 1;
}

int FakeDesktop::AddDisplayDevice(const std::string& name, DWORD stateFlags, const DEVMODEA& currentMode) {
  const int index = AddDisplayDevice(name, stateFlags);
  FakeDisplayDevice& entry = devices_[index];
  entry.hasCurrentMode = true;
  entry.currentMode = currentMode;
  // The copied mode's dmDeviceName is replaced by the device name, and the registry mode is copied
  // only afterwards, so both modes carry that name.
  CopyText(reinterpret_cast<char*>(entry.currentMode.dmDeviceName), sizeof entry.currentMode.dmDeviceName, name);
  entry.hasRegistryMode = true;
  entry.registryMode = entry.currentMode;
  return index;
}

FakeDisplayDevice& FakeDesktop::DisplayDevice(int index) { return devices_.at(static_cast<std::size_t>(index)); }

void FakeDesktop::AddAttachedMonitors(const std::vector<RECT>& rects) {
  for (std::size_t i = 0; i < rects.size(); ++i) {
    const RECT& rect = rects[i];
    // Numbering continues from the devices already present: on an empty desktop the first
    // rectangle gets DISPLAY1, and after one earlier device it gets DISPLAY2. Only this call's
    // first rectangle is made primary.
    const std::string name = "\\\\.\\DISPLAY" + std::to_string(devices_.size() + 1);
    DWORD flags = DISPLAY_DEVICE_ATTACHED_TO_DESKTOP;
    if (i == 0) flags |= DISPLAY_DEVICE_PRIMARY_DEVICE;
    AddDisplayDevice(name, flags,
                     MakeMode(static_cast<DWORD>(rect.right - rect.left), static_cast<DWORD>(rect.bottom - rect.top),
                              32, 60, rect.left, rect.top));
    AddMonitor(rect, name);
  }
}

DEVMODEA FakeDesktop::MakeMode(DWORD width, DWORD height, DWORD bitsPerPel, DWORD frequency, LONG x, LONG y) {
  DEVMODEA mode{};
  mode.dmSpecVersion = 0x0401;
  mode.dmSize = sizeof(DEVMODEA);
  mode.dmFields = DM_POSITION | DM_BITSPERPEL | DM_PELSWIDTH | DM_PELSHEIGHT | DM_DISPLAYFREQUENCY;
  mode.dmPosition.x = x;
  mode.dmPosition.y = y;
  mode.dmBitsPerPel = bitsPerPel;
  mode.dmPelsWidth = width;
  mode.dmPelsHeight = height;
  mode.dmDisplayFrequency = frequency;
  return mode;
}

// ---- Windows ----

HWND FakeDesktop::AddWindow(const WindowSetup& setup) {
  const HWND hwnd = reinterpret_cast<HWND>(nextHandle_);
  nextHandle_ += 0x10;
  FakeWindow window;
  window.hwnd = hwnd;
  window.title = setup.title;
  window.className = setup.className;
  window.processId = setup.processId;
  // Any WS_MAXIMIZE or WS_MINIMIZE in setup.style is dropped, and the bit is set from state
  // instead. Any state other than SW_SHOWMAXIMIZED or SW_SHOWMINIMIZED leaves the window normal.
  window.style = setup.style & ~(WS_MAXIMIZE | WS_MINIMIZE);
  if (setup.state == SW_SHOWMAXIMIZED) window.style |= WS_MAXIMIZE;
  if (setup.state == SW_SHOWMINIMIZED) window.style |= WS_MINIMIZE;
  window.exStyle = setup.exStyle;
  window.owner = setup.owner;
  window.windowRectFails = setup.windowRectFails;
  window.placementOfOtherProcessUnderWine = setup.placementOfOtherProcessUnderWine;
  window.normalRect = setup.normalRect;
  // Computed from the monitors present now. Monitors added later affect this rectangle only when a
  // show command or SetWindowPlacement recomputes it.
  UpdateWindowRect(window);
  windows_[hwnd] = window;
  zOrder_.push_back(hwnd);
  return hwnd;
}

HWND FakeDesktop::AddWindow(const std::string& title, const RECT& normalRect) {
  WindowSetup setup;
  setup.title = title;
  setup.normalRect = normalRect;
  return AddWindow(setup);
}

FakeWindow& FakeDesktop::Window(HWND hwnd) {
  FakeWindow* window = Find(hwnd);
  if (window == nullptr) throw std::out_of_range("FakeDesktop: unknown window");
  return *window;
}

const FakeWindow& FakeDesktop::Window(HWND hwnd) const {
  const FakeWindow* window = Find(hwnd);
  if (window == nullptr) throw std::out_of_range("FakeDesktop: unknown window");
  return *window;
}

bool FakeDesktop::HasWindow(HWND hwnd) const { return Find(hwnd) != nullptr; }

// Erasing an unknown handle does nothing. The handle stays in Activations() and Calls(), and
// unlike SW_HIDE, no other window is activated: the foreground simply becomes null.
void FakeDesktop::RemoveWindow(HWND hwnd) {
  windows_.erase(hwnd);
  zOrder_.erase(std::remove(zOrder_.begin(), zOrder_.end(), hwnd), zOrder_.end());
  if (foreground_ == hwnd) foreground_ = nullptr;
}

WINDOWPLACEMENT FakeDesktop::PlacementOf(HWND hwnd) const {
  const FakeWindow& window = Window(hwnd);
  WINDOWPLACEMENT placement{};
  placement.length = kPlacementLength;
  placement.flags = window.placementFlags;
  placement.showCmd = static_cast<UINT>(window.ShowState());
  placement.ptMinPosition = window.minPosition;
  placement.ptMaxPosition = window.maxPosition;
  // For a non-tool window, monitor {0,0,1920,1080} with work area {0,40,1920,1080} turns
  // normalRect {100,140,500,440} into {100,100,500,400}.
  placement.rcNormalPosition =
      (window.exStyle & WS_EX_TOOLWINDOW) != 0 ? window.normalRect : ScreenToWorkspace(window.normalRect);
  return placement;
}

FakeWindow* FakeDesktop::Find(HWND hwnd) {
  const auto it = windows_.find(hwnd);
  return it == windows_.end() ? nullptr : &it->second;
}

const FakeWindow* FakeDesktop::Find(HWND hwnd) const {
  const auto it = windows_.find(hwnd);
  return it == windows_.end() ? nullptr : &it->second;
}

void FakeDesktop::ApplyShowCommand(FakeWindow& window, int showCmd) {
  // Taken before the switch changes the bits, because the restore-maximized choice and setting
  // WPF_RESTORETOMAXIMIZED depend on the prior state.
  const bool wasMaximized = window.IsMaximized();
  const bool wasMinimized = window.IsMinimized();
  switch (showCmd) {
    case SW_HIDE:
      window.style &= ~WS_VISIBLE;
      ActivateAnotherThan(window.hwnd);
      // Returns before the rectangle update and activation at the end, so a hidden window keeps
      // its window rectangle.
      return;
    case SW_SHOWNORMAL:
    case SW_SHOWNOACTIVATE:
    case kShowRestore:
      window.style &= ~(WS_MAXIMIZE | WS_MINIMIZE);
      // A minimized window flagged to be restored maximized is.
      if (wasMinimized && (window.placementFlags & WPF_RESTORETOMAXIMIZED) != 0) window.style |= WS_MAXIMIZE;
      // Cleared by every restore, so a restored window's placement no longer reports it.
      window.placementFlags &= ~WPF_RESTORETOMAXIMIZED;
      window.style |= WS_VISIBLE;
      break;
    case kShowShow:
    // The show state is left as it is, so a minimized window shown with SW_SHOW stays minimized.
    case kShowShowNa:
      window.style |= WS_VISIBLE;
      break;
    case kShowMaximize:
      window.style &= ~WS_MINIMIZE;
      window.style |= WS_MAXIMIZE | WS_VISIBLE;
      window.placementFlags &= ~WPF_RESTORETOMAXIMIZED;
      break;
    case SW_SHOWMINIMIZED:
    case kShowMinimize:
    case kShowShowMinNoActive:
      window.style &= ~WS_MAXIMIZE;
      window.style |= WS_MINIMIZE | WS_VISIBLE;
      // The flag changes only on entering the minimized state, and re-minimizing keeps what it
      // had. If a maximized window gets SW_SHOWMINIMIZED, the flag is set, so a following
      // SW_RESTORE brings the window back maximized.
      if (!wasMinimized) {
        if (wasMaximized) {
          window.placementFlags |= WPF_RESTORETOMAXIMIZED;
        } else {
          window.placementFlags &= ~WPF_RESTORETOMAXIMIZED;
        }
      }
      // Only SW_MINIMIZE hands the foreground to another window. SW_SHOWMINIMIZED instead
      // activates this window below, and SW_SHOWMINNOACTIVE does neither.
      if (showCmd == kShowMinimize) ActivateAnotherThan(window.hwnd);
      break;
    default:
      return;
  }
  if (Activates(showCmd)) Activate(window.hwnd);
  UpdateWindowRect(window);
}

bool FakeDesktop::Activates(int showCmd) {
  switch (showCmd) {
    case SW_SHOWNORMAL:
    case SW_SHOWMINIMIZED:
    case kShowMaximize:
    case kShowShow:
    case kShowRestore:
      return true;
    default:
      return false;
  }
}

void FakeDesktop::Activate(HWND hwnd) {
  // Logged on every activation, even of the window already in the foreground.
  activations_.push_back(hwnd);
  foreground_ = hwnd;
  zOrder_.erase(std::remove(zOrder_.begin(), zOrder_.end(), hwnd), zOrder_.end());
  zOrder_.insert(zOrder_.begin(), hwnd);
}

void FakeDesktop::ActivateAnotherThan(HWND hwnd) {
  // The foreground is cleared first, so it stays null when no visible, non-minimized window
  // remains. The walk runs from the top and skips any handle it cannot find.
  if (foreground_ != hwnd) return;
  foreground_ = nullptr;
  for (HWND other : zOrder_) {
    const FakeWindow* window = Find(other);
    if (other != hwnd && window != nullptr && window->IsVisible() && !window->IsMinimized()) {
      Activate(other);
      return;
    }
  }
}

void FakeDesktop::UpdateWindowRect(FakeWindow& window) const {
  if (window.IsMaximized()) {
    window.windowRect = MaximizedRectFor(window.normalRect);
  } else if (window.IsMinimized()) {
    window.windowRect = kMinimizedRect;
  } else {
    window.windowRect = window.normalRect;
  }
}

RECT FakeDesktop::MaximizedRectFor(const RECT& normalRect) const {
  if (monitors_.empty()) return normalRect;
  return WorkAreaOf(monitors_[MonitorHolding(normalRect)]);
}

std::size_t FakeDesktop::MonitorHolding(const RECT& rect) const {
  // There must be at least one monitor; the callers check this. The first pass keeps the largest
  // overlap, with ties going to the lower index. When nothing overlaps, best is still 0 and the
  // second pass picks the smallest squared gap the same way. For monitors {0,0,1920,1080} and
  // {1920,0,3840,1080}, rect {1800,0,2100,500} overlaps them by 60000 and 90000, so index 1 wins.
  std::size_t best = 0;
  for (std::size_t i = 1; i < monitors_.size(); ++i) {
    if (OverlapArea(rect, monitors_[i].rect) > OverlapArea(rect, monitors_[best].rect)) best = i;
  }
  if (OverlapArea(rect, monitors_[best].rect) > 0) return best;
  for (std::size_t i = 1; i < monitors_.size(); ++i) {
    if (GapSquared(rect, monitors_[i].rect) < GapSquared(rect, monitors_[best].rect)) best = i;
  }
  return best;
}

RECT FakeDesktop::WorkAreaOf(const FakeMonitor& monitor) {
  const RECT& margins = monitor.workMargins;
  return RECT{monitor.rect.left + margins.left, monitor.rect.top + margins.top, monitor.rect.right - margins.right,
              monitor.rect.bottom - margins.bottom};
}

RECT FakeDesktop::ScreenToWorkspace(const RECT& screen) const {
  if (monitors_.empty()) return screen;
  const RECT& margins = monitors_[MonitorHolding(screen)].workMargins;
  // Moves all four edges by the left and top margins only, so the size is kept.
  return RECT{screen.left - margins.left, screen.top - margins.top, screen.right - margins.left,
              screen.bottom - margins.top};
}

RECT FakeDesktop::WorkspaceToScreen(const RECT& workspace) const {
  if (monitors_.empty()) return workspace;
  // The monitor is chosen by the workspace rectangle as given, before the shift into screen
  // coordinates.
  const RECT& margins = monitors_[MonitorHolding(workspace)].workMargins;
  return RECT{workspace.left + margins.left, workspace.top + margins.top, workspace.right + margins.left,
              workspace.bottom + margins.top};
}

RECT FakeDesktop::VirtualScreen() const {
  if (monitors_.empty()) return RECT{0, 0, 0, 0};
  RECT bounds = monitors_.front().rect;
  for (const FakeMonitor& monitor : monitors_) {
    bounds.left = std::min(bounds.left, monitor.rect.left);
    bounds.top = std::min(bounds.top, monitor.rect.top);
    bounds.right = std::max(bounds.right, monitor.rect.right);
    bounds.bottom = std::max(bounds.bottom, monitor.rect.bottom);
  }
  return bounds;
}

// ---- IWindowServices ----

HWND FakeDesktop::GetForegroundWindow() { return foreground_; }

LONG FakeDesktop::ReadWindowLong(HWND hwnd, int index) {
  const FakeWindow* window = Find(hwnd);
  if (window == nullptr) return 0;
  if (index == GWL_STYLE) return window->style;
  if (index == GWL_EXSTYLE) return window->exStyle;
  return 0;
}

bool FakeDesktop::GetWindowPlacement(HWND hwnd, WINDOWPLACEMENT* placement) {
  const FakeWindow* window = Find(hwnd);
  // The caller's length is checked before the structure is overwritten. On failure, *placement is
  // left untouched.
  if (placement == nullptr || placement->length != kPlacementLength || window == nullptr) return false;
  *placement = PlacementOf(hwnd);
  if (window->placementOfOtherProcessUnderWine) {
    placement->flags = 0;
    placement->ptMinPosition = POINT{-1, -1};
    placement->ptMaxPosition = POINT{-1, -1};
    // This is the window rectangle in screen coordinates: the work area for a maximized window and
    // kMinimizedRect for a minimized one. showCmd still follows the style.
    placement->rcNormalPosition = window->windowRect;
  }
  return true;
}

bool FakeDesktop::SetWindowPlacement(HWND hwnd, const WINDOWPLACEMENT& placement) {
  calls_.push_back(WindowCall::Place(hwnd, placement));
  FakeWindow* window = Find(hwnd);
  // The order of the checks decides LastError. An unknown handle or wrong length fails without
  // touching it, a refusing window sets 5, and a placementOfOtherProcessUnderWine window fails and
  // leaves it as it was.
  if (window == nullptr || placement.length != kPlacementLength) return false;
  if (window->refusesChanges) {
    lastError_ = kAccessDenied;
    return false;
  }
  if (window->placementOfOtherProcessUnderWine) return false;
  window->minPosition = placement.ptMinPosition;
  window->maxPosition = placement.ptMaxPosition;
  // The rectangle is shifted back by the margins of the monitor that holds the rectangle as given.
  window->normalRect = (window->exStyle & WS_EX_TOOLWINDOW) != 0 ? placement.rcNormalPosition
                                                                 : WorkspaceToScreen(placement.rcNormalPosition);
  ApplyShowCommand(*window, static_cast<int>(placement.showCmd));
  // The flags are the placement's; restoring maximized holds only for a
  // window that the placement leaves minimized.
  window->placementFlags = placement.flags;
  if (!window->IsMinimized()) window->placementFlags &= ~WPF_RESTORETOMAXIMIZED;
  // Still needed after ApplyShowCommand, which returns early for SW_HIDE and unknown commands
  // without recomputing, while normalRect has just changed.
  UpdateWindowRect(*window);
  return true;
}

bool FakeDesktop::ShowWindow(HWND hwnd, int showCmd) {
  calls_.push_back(WindowCall::Show(hwnd, showCmd));
  FakeWindow* window = Find(hwnd);
  if (window == nullptr) return false;
  if (window->refusesChanges) {
    lastError_ = kAccessDenied;
    return false;
  }
  // Like the system: the result says whether the window was visible before.
  const bool wasVisible = window->IsVisible();
  ApplyShowCommand(*window, showCmd);
  return wasVisible;
}

bool FakeDesktop::MoveWindow(HWND hwnd, int x, int y, int width, int height, bool repaint) {
  calls_.push_back(WindowCall::Move(hwnd, x, y, width, height, repaint));
  FakeWindow* window = Find(hwnd);
  if (window == nullptr) return false;
  if (window->refusesChanges) {
    lastError_ = kAccessDenied;
    return false;
  }
  // Width 100 and height 50 at (10, 20) give {10, 20, 110, 70}. A maximized or minimized window
  // takes this rectangle but keeps its normal one, and most show commands recompute the window
  // rectangle later.
  window->windowRect = RECT{x, y, x + width, y + height};
  if (!window->IsMaximized() && !window->IsMinimized()) window->normalRect = window->windowRect;
  return true;
}

bool FakeDesktop::IsWindowVisible(HWND hwnd) {
  const FakeWindow* window = Find(hwnd);
  return window != nullptr && window->IsVisible();
}

HWND FakeDesktop::GetOwner(HWND hwnd) {
  const FakeWindow* window = Find(hwnd);
  return window == nullptr ? nullptr : window->owner;
}

bool FakeDesktop::GetWindowRect(HWND hwnd, RECT* rect) {
  const FakeWindow* window = Find(hwnd);
  if (window == nullptr || window->windowRectFails || rect == nullptr) return false;
  *rect = window->windowRect;
  return true;
}

std::string FakeDesktop::GetWindowTitle(HWND hwnd, int bufferSize) {
  const FakeWindow* window = Find(hwnd);
  if (window == nullptr || bufferSize <= 0) return std::string();
  // Keeps bufferSize - 1 characters, leaving room for the terminator: "Notepad" with 4 gives
  // "Not", and with 1 it gives an empty text.
  return window->title.substr(0, static_cast<std::size_t>(bufferSize - 1));
}

DWORD FakeDesktop::GetWindowProcessId(HWND hwnd) {
  const FakeWindow* window = Find(hwnd);
  return window != nullptr ? window->processId : 0;
}

std::string FakeDesktop::GetWindowClassName(HWND hwnd) {
  const FakeWindow* window = Find(hwnd);
  return window != nullptr ? window->className : std::string();
}

bool FakeDesktop::GetMonitorWorkArea(const RECT& monitorRect, RECT* workArea) {
  // MonitorFromRect: the monitor with the largest share of the rectangle,
  // else the nearest one.
  if (monitors_.empty() || workArea == nullptr) return false;
  *workArea = WorkAreaOf(monitors_[MonitorHolding(monitorRect)]);
  return true;
}

bool FakeDesktop::IsHungAppWindow(HWND hwnd) {
  const FakeWindow* window = Find(hwnd);
  return window != nullptr && window->hung;
}

// Set only by refused changes, and no later success resets it; only ClearLastError sets it back to
// 0.
DWORD FakeDesktop::LastError() { return lastError_; }

void FakeDesktop::ClearLastError() { lastError_ = 0; }

void FakeDesktop::EnumWindows(const std::function<bool(HWND)>& callback) {
  // A snapshot, so that a callback may change the desktop without upsetting the walk.
  const std::vector<HWND> order = zOrder_;
  for (HWND hwnd : order) {
    // Stops at the first false. Because the walk uses the snapshot, a window the callback removes
    // is still passed, and calls on it then fail.
    if (!callback(hwnd)) return;
  }
}

// ---- IMonitorServices ----

void FakeDesktop::EnumDisplayMonitors(const std::function<bool(HMONITOR, const RECT&)>& callback) {
  const std::vector<FakeMonitor> monitors = monitors_;
  for (const FakeMonitor& monitor : monitors) {
    if (!callback(monitor.handle, monitor.rect)) return;
  }
}

std::string FakeDesktop::GetMonitorDeviceName(HMONITOR monitor) {
  for (const FakeMonitor& entry : monitors_) {
    if (entry.handle == monitor) return entry.deviceName;
  }
  return std::string();
}

bool FakeDesktop::GetDisplayDevice(DWORD index, DISPLAY_DEVICEA* device) {
  DisplayCall call = DisplayCall::DeviceQuery(index);
  // Every query is logged with its result, failures included. An index at or past the count fails,
  // which is how an enumeration ends, and *device is untouched on failure.
  const bool found = device != nullptr && device->cb == sizeof(DISPLAY_DEVICEA) && index < devices_.size();
  if (found) {
    *device = devices_[index].device;
    device->cb = sizeof(DISPLAY_DEVICEA);
  }
  call.result = found ? TRUE : FALSE;
  displayCalls_.push_back(call);
  return found;
}

bool FakeDesktop::GetDisplayMode(const char* deviceName, DWORD modeNum, DEVMODEA* mode) {
  DisplayCall call = DisplayCall::ModeQuery(deviceName != nullptr ? deviceName : "", modeNum);
  const DEVMODEA* found = nullptr;
  // A null name is logged as an empty device name and never matches. The caller's dmSize must
  // equal the structure's size.
  const int index = deviceName != nullptr ? FindDisplayDevice(deviceName) : -1;
  if (index >= 0 && mode != nullptr && mode->dmSize == sizeof(DEVMODEA)) {
    const FakeDisplayDevice& entry = devices_[static_cast<std::size_t>(index)];
    if (modeNum == ENUM_CURRENT_SETTINGS) {
      if (entry.hasCurrentMode) found = &entry.currentMode;
    } else if (modeNum == ENUM_REGISTRY_SETTINGS) {
      if (entry.hasRegistryMode) found = &entry.registryMode;
    } else if (modeNum < entry.modes.size()) {
      found = &entry.modes[modeNum];
    }
  }
  if (found != nullptr) {
    // The caller's dmDriverExtra survives the copy, and every other field comes from the stored
    // mode.
    const WORD driverExtra = mode->dmDriverExtra;
    *mode = *found;
    mode->dmSize = sizeof(DEVMODEA);
    mode->dmDriverExtra = driverExtra;
  }
  call.result = found != nullptr ? TRUE : FALSE;
  displayCalls_.push_back(call);
  return found != nullptr;
}

int FakeDesktop::GetSystemMetrics(int index) {
  // Every index is logged, overridden ones too. Monitors {0,0,1920,1080} and {-1280,0,0,1024} make
  // the virtual screen {-1280,0,1920,1080}, giving SM_XVIRTUALSCREEN -1280, SM_CXVIRTUALSCREEN
  // 3200 and SM_CYVIRTUALSCREEN 1080.
  metricQueries_.push_back(index);
  const auto it = metricOverrides_.find(index);
  if (it != metricOverrides_.end()) return it->second;
  const RECT screen = VirtualScreen();
  switch (index) {
    case SM_XVIRTUALSCREEN:
      return screen.left;
    case SM_YVIRTUALSCREEN:
      return screen.top;
    case SM_CXVIRTUALSCREEN:
      return screen.right - screen.left;
    case SM_CYVIRTUALSCREEN:
      return screen.bottom - screen.top;
    case SM_CXICON:
    case SM_CYICON:
      return 32;
    default:
      return 0;
  }
}

}  // namespace vantry
