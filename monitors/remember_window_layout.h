// What Vantry's own display switch is given to record the window layout right
// before its first display-settings call: the switch piles windows at once,
// and the layout kept for the monitors that go away must be the one from
// before it. The resident's keeper records its own layout
// (app/window_layout_win32.h); another Vantry process (the command line's
// /apply) gives one that asks the resident.
#pragma once

namespace vantry {

class IWindowLayoutRecorder {
 public:
  virtual ~IWindowLayoutRecorder() = default;
  // Records the window layout now.
  virtual void RememberWindowLayout() = 0;
};

}  // namespace vantry
