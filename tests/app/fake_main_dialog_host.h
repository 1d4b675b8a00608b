// The main dialog's window as the unit tests see it: posted messages queue up
// until the test pumps them, and every other call is recorded.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/main_dialog_host.h"
#include "monitors/monitor_info.h"

namespace vantry {

// One entry is queued in posted, in call order, for each PostMessage that succeeds.
struct PostedMessage {
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

// DoModal runs whileOpen synchronously, so a test can act while the dialog counts as open, for
// example by asking for it again and checking BringToFront. The count is kept through a pointer
// into the host, so the host must outlive the dialog.
class FakeScreenSettingsDialog : public IScreenSettingsDialog {
 public:
  explicit FakeScreenSettingsDialog(std::function<void()> whileOpen, int* bringToFrontCount)
      : whileOpen_(std::move(whileOpen)), bringToFrontCount_(bringToFrontCount) {}
  void DoModal() override {
    if (whileOpen_) whileOpen_();
  }
  void BringToFront() override { ++*bringToFrontCount_; }

 private:
  std::function<void()> whileOpen_;
  int* bringToFrontCount_;
};

class FakeMainDialogHost : public IMainDialogHost {
 public:
  // A fixed handle that tests can compare with what Window() returns.
  static HWND DialogWindow() { return reinterpret_cast<HWND>(0xD1A); }
  static constexpr UINT kTaskbarCreated = 0xC123;

  // Stays null unless a test wants the order of calls: then every recorded call appends one entry
  // here.
  std::vector<std::string>* log = nullptr;
  std::string aboutText = "About";
  // When false, PostMessage still logs the attempt but queues nothing and returns false.
  bool postSucceeds = true;
  // Whether the program offers a screen settings dialog, and what runs while it is open.
  bool offersScreenSettings = false;
  std::function<void()> whileScreenSettingsOpen;

  std::deque<PostedMessage> posted;
  // itemTexts keeps only the last text per control, while itemTextWrites lists every write in
  // order, repeats included.
  std::map<int, std::string> itemTexts;
  std::vector<int> itemTextWrites;
  std::vector<int> endResults;
  std::vector<std::pair<UINT, std::string>> systemMenuItems;
  std::vector<std::pair<HICON, bool>> icons;
  std::vector<int> trackedMenus;
  int aboutBoxes = 0;
  int screenDialogsCreated = 0;
  int bringToFrontCount = 0;
  CMonitorInfoArray screenDialogMonitors;

  HWND Window() override { return DialogWindow(); }
  bool PostMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
    Log("PostMessage(" + std::to_string(message) + ")");
    if (!postSucceeds) return false;
    posted.push_back({message, wParam, lParam});
    return true;
  }
  void SetItemText(int controlId, const char* text) override {
    itemTexts[controlId] = text;
    itemTextWrites.push_back(controlId);
    Log("SetItemText(" + std::to_string(controlId) + "," + text + ")");
  }
  void EndDialog(int result) override {
    endResults.push_back(result);
    Log("EndDialog");
  }
  // Only "TaskbarCreated" gets a non-zero number; any other name yields 0.
  UINT RegisterWindowMessage(const char* name) override {
    return std::string(name) == "TaskbarCreated" ? kTaskbarCreated : 0;
  }
  // Only string id 101 has text; every other id yields an empty string.
  std::string LoadString(UINT id) override { return id == 101 ? aboutText : std::string(); }
  bool AppendSystemMenuItem(UINT command, const std::string& text) override {
    systemMenuItems.emplace_back(command, text);
    Log("AppendSystemMenuItem");
    return true;
  }
  void SetIcon(HICON icon, bool big) override {
    icons.emplace_back(icon, big);
    Log(big ? "SetIcon(big)" : "SetIcon(small)");
  }
  void SetForegroundWindow() override { Log("SetForegroundWindow"); }
  void TrackPopupMenu(int menuId) override {
    trackedMenus.push_back(menuId);
    Log("TrackPopupMenu(" + std::to_string(menuId) + ")");
  }
  void RunAboutBox() override {
    ++aboutBoxes;
    Log("RunAboutBox");
  }
  // Returns null while offersScreenSettings is false. Otherwise the dialog captures a copy of
  // whileScreenSettingsOpen as it is at creation, so reassigning the function afterwards does not
  // change a dialog already made.
  std::unique_ptr<IScreenSettingsDialog> CreateScreenSettingsDialog(const CMonitorInfoArray& live) override {
    if (!offersScreenSettings) return nullptr;
    ++screenDialogsCreated;
    screenDialogMonitors = live;
    Log("CreateScreenSettingsDialog");
    return std::make_unique<FakeScreenSettingsDialog>(whileScreenSettingsOpen, &bringToFrontCount);
  }

 private:
  void Log(const std::string& entry) {
    if (log != nullptr) log->push_back(entry);
  }
};

}  // namespace vantry
