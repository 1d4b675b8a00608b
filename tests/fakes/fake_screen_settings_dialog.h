// The screen settings dialog as the main dialog's tests see it: a factory that
// offers one only when the test says so, records the monitor list it was
// given, and a dialog that runs the test's code while it is "open".
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "displayconfig/screen_settings_dialog.h"
#include "monitors/monitor_info.h"

namespace vantry {

class FakeScreenSettingsDialog : public IScreenSettingsDialog {
 public:
  FakeScreenSettingsDialog(std::function<void()> whileOpen, int* bringToFrontCount)
      : whileOpen_(std::move(whileOpen)), bringToFrontCount_(bringToFrontCount) {}
  void DoModal() override {
    if (whileOpen_) whileOpen_();
  }
  void BringToFront() override { ++*bringToFrontCount_; }

 private:
  std::function<void()> whileOpen_;
  int* bringToFrontCount_;
};

class FakeScreenSettingsDialogFactory : public IScreenSettingsDialogFactory {
 public:
  std::vector<std::string>* log = nullptr;
  // Whether the program offers a screen settings dialog, and what runs while it is open.
  bool offered = false;
  std::function<void()> whileOpen;

  int created = 0;
  int bringToFrontCount = 0;
  CMonitorInfoArray monitors;

  std::unique_ptr<IScreenSettingsDialog> CreateScreenSettingsDialog(const CMonitorInfoArray& live) override {
    if (!offered) return nullptr;
    ++created;
    monitors = live;
    if (log != nullptr) log->push_back("CreateScreenSettingsDialog");
    return std::make_unique<FakeScreenSettingsDialog>(whileOpen, &bringToFrontCount);
  }
};

}  // namespace vantry
