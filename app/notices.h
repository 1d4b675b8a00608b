// Where the program's parts tell the user what went wrong (the tray icon's
// balloons, app/tray.h).
#pragma once

#include "app/tray_notices.h"

namespace vantry {

class INotices {
 public:
  virtual ~INotices() = default;
  // Shown after the notices told before it.
  virtual void Tell(Notice notice) = 0;
  // Shown at once: the user just caused it.
  virtual void TellNow(Notice notice) = 0;
};

}  // namespace vantry
