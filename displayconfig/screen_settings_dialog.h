// The screen settings dialog as the program's main dialog opens it: a factory
// that the main dialog is given, and the open dialog it may bring forward.
// Declared here, beside the dialog, so that the program depends on the
// display configurations and never the other way round.
#pragma once

#include <memory>

namespace vantry {

class CMonitorInfoArray;

class IScreenSettingsDialog {
 public:
  virtual ~IScreenSettingsDialog() = default;
  // Runs the dialog modally; returns when it is closed.
  virtual void DoModal() = 0;
  // Brings the open dialog to the front without leaving it top-most.
  virtual void BringToFront() = 0;
};

class IScreenSettingsDialogFactory {
 public:
  virtual ~IScreenSettingsDialogFactory() = default;
  // A screen settings dialog over a copy of the live monitor list, or null
  // when the program has none to offer.
  virtual std::unique_ptr<IScreenSettingsDialog> CreateScreenSettingsDialog(const CMonitorInfoArray& live) = 0;
};

}  // namespace vantry
