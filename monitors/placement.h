// Reading a window's restore rectangle, placing a window on a monitor while
// keeping its maximized or minimized state, and changing a window's state.
//
// Rectangles handed in and out here are in screen coordinates; the
// placement's own are in workspace coordinates (workspace_coordinates.h).
// A maximized or minimized window is placed through one non-activating
// SetWindowPlacement that keeps its flags, so that neither a move nor a
// return takes the focus from the user's window.
//
// Some systems (Wine, for the windows of another process) report a maximized
// or minimized window's current rectangle as its restore rectangle and refuse
// SetWindowPlacement. Such a placement is not trusted: the window is shown
// normally to learn its restore rectangle, moved, and maximized or minimized
// again with ShowWindow, all with show commands that activate nothing, but for
// the maximizing one: no show command maximizes without activating.
#pragma once

#include "monitors/workspace_coordinates.h"
#include "platform/win_types.h"
#include "platform/window_services.h"

namespace vantry {

// *rect receives the window's restore rectangle (rcNormalPosition) as the
// placement reports it; the zero rectangle when it cannot be read.
void GetWindowNormalRect(IWindowServices& windows, HWND hwnd, RECT* rect);

// `rect` made reachable on a monitor whose work area is `workArea`: unchanged
// when it lies inside the work area; otherwise shifted just enough to lie
// inside it, and given the work area's width (height) where it is wider
// (taller) than the work area.
RECT FitRectToWorkArea(const RECT& rect, const RECT& workArea);

// SW_SHOWMAXIMIZED, SW_SHOWMINIMIZED or SW_SHOWNORMAL after the window's
// style (maximized wins when both bits are set).
int ShowStateOfStyle(LONG style);
// SW_SHOWMAXIMIZED, SW_SHOWMINIMIZED or SW_SHOWNORMAL after the show state a
// placement reports (every minimizing command counts as minimized).
int ShowStateOfPlacement(const WINDOWPLACEMENT& placement);

// Reads the placement into *placement (length set here); false when it cannot
// be read, or when a maximized or minimized window (as the placement reports
// its state) reports its current window rectangle as its restore rectangle,
// which is then not its restore rectangle.
bool ReadTrustedPlacement(IWindowServices& windows, HWND hwnd, WINDOWPLACEMENT* placement);
// The same, comparing the restore rectangle with the window rectangle in
// screen coordinates; the placement is left as the system reported it.
bool ReadTrustedPlacement(IWindowServices& windows, HWND hwnd, const WorkspaceCoordinates& coords,
                          WINDOWPLACEMENT* placement);

// Puts the window at `rect` (screen coordinates) in `showCmd`
// (SW_SHOWNORMAL, SW_SHOWMINIMIZED or SW_SHOWMAXIMIZED) through its
// placement, activating nothing and keeping the placement's flags: a window
// minimized from maximized still restores maximized. False, with the window
// as it was or in some state between, when its placement cannot be read and
// trusted, the system refuses it, or the window ends in another state: the
// caller then places it another way.
bool PlaceWithoutActivating(IWindowServices& windows, HWND hwnd, const RECT& rect, int showCmd,
                            const WorkspaceCoordinates& coords);

// A window as it stood before a move.
struct WindowBeforeMove {
  int showCmd = SW_SHOWNORMAL;  // its show state then
  RECT normalRect{0, 0, 0, 0};  // its restore rectangle
  bool shownNormally = false;   // it had to be shown normally to read normalRect
};

// The window's show state and restore rectangle (in screen coordinates). On
// a hotkey's path every call to another process's window counts: a window
// whose style is neither maximized nor minimized is normal, and its window
// rectangle is its restore rectangle (one snapped to a side of the screen is
// thus moved as it stands); its placement is not read. A maximized or
// minimized window's come from its placement, and one whose placement is not
// trusted is shown normally, without activating, to read its restore
// rectangle. A window whose placement or rectangle cannot be read counts as
// normal, with the zero rectangle.
WindowBeforeMove ReadWindowBeforeMove(IWindowServices& windows, HWND hwnd,
                                      const WorkspaceCoordinates& coords);

// Puts back the show state of a window that ReadWindowBeforeMove showed
// normally and that is then not moved after all.
void PutBackShowState(IWindowServices& windows, HWND hwnd, const WindowBeforeMove& before);

// Moves the window to `rect` (screen coordinates) keeping `showCmd`, its
// state as ReadWindowBeforeMove found it. A normal window is moved; a
// maximized or minimized one is placed as PlaceWithoutActivating does, with
// `rect` as its restore rectangle, and a maximized one is maximized by the
// system over the monitor that holds `rect` (its work area, never sized to the
// monitor). Where that fails, or `tryPlacement` is false (the placement is
// known to be refused), the window is shown normally, moved, and put into
// its state with SetWindowPlacement, or with ShowWindow where that is refused,
// activating nothing unless it is maximized. With `tryPlacement` false, a
// window to be normal that is not is first shown normally without activating.
void PlaceWindowKeepingState(IWindowServices& windows, HWND hwnd, const RECT& rect, int showCmd,
                             const WorkspaceCoordinates& coords, bool tryPlacement = true);

// Sets the window's show state (SW_SHOWNORMAL, SW_SHOWMINIMIZED or
// SW_SHOWMAXIMIZED) through its placement, leaving its positions as they are.
// A window without a minimize (maximize) box is not minimized (maximized).
// When the placement leaves the show state unchanged, or cannot be trusted,
// ShowWindow sets it.
void ShowForegroundWindow(IWindowServices& windows, HWND hwnd, int showCmd);

}  // namespace vantry
