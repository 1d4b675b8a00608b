// The one call that Vantry's own display switch makes right before its first
// display-settings call: the switch piles windows at once, and the layout
// kept for the monitors that go away must be the one from before it. The
// resident installs what records the layout (app/window_layout_win32.h); a
// process without a resident keeper may install what asks the resident.
// Nothing installed, the call does nothing (the unit tests install a recorder).
#pragma once

namespace vantry {

using WindowLayoutRecorder = void (*)();

// Installs the recorder (null uninstalls it).
void SetWindowLayoutRecorder(WindowLayoutRecorder recorder);

// Records the window layout now through the installed recorder.
void RememberWindowLayout();

}  // namespace vantry
