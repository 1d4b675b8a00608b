// The About box as the main dialog opens it from the system menu.
#pragma once

namespace vantry {

class IAboutBox {
 public:
  virtual ~IAboutBox() = default;
  // Runs the About box modally over the main dialog.
  virtual void DoModal() = 0;
};

}  // namespace vantry
