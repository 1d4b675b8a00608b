// The main dialog's window as the unit tests see it: a dialog view whose
// posted messages queue up until the test pumps them and whose count text,
// posts and end are logged in call order with the other fakes' calls; a host
// that records menus, their check marks, icons, painting and the foreground;
// an About box that counts how often it ran.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/about_box.h"
#include "app/main_dialog_host.h"
#include "tests/fakes/fake_dialog_view.h"

namespace vantry {

class FakeMainDialogView : public FakeDialogView {
 public:
  static HWND DialogWindow() { return reinterpret_cast<HWND>(0xD1A); }

  // When set, SetText of a control, every post and every end are appended.
  std::vector<std::string>* log = nullptr;
  std::vector<int> endResults;

  HWND Window() const override { return DialogWindow(); }
  FakeControl& Control(int id) override;
  bool Post(UINT message, WPARAM wParam, LPARAM lParam) override;
  void End(int result) override;

 private:
  class LoggedControl : public FakeControl {
   public:
    LoggedControl(FakeMainDialogView& view, int id) : FakeControl(view, id), owner_(view) {}
    void SetText(const std::string& text) override;

   private:
    FakeMainDialogView& owner_;
  };
  void Log(const std::string& entry) {
    if (log != nullptr) log->push_back(entry);
  }

  std::map<int, std::unique_ptr<LoggedControl>> loggedControls_;
};

class FakeMainDialogHost : public IMainDialogHost {
 public:
  static constexpr UINT kTaskbarCreated = 0xC123;

  std::vector<std::string>* log = nullptr;
  std::string aboutText = "About";

  std::vector<std::pair<UINT, std::string>> systemMenuItems;
  std::vector<std::pair<HICON, bool>> icons;
  std::vector<int> trackedMenus;
  // The check marks set, by menu and item id.
  std::map<std::pair<HMENU, int>, bool> menuChecks;
  bool minimized = false;
  std::vector<HICON> paintedIcons;

  UINT RegisterMessage(const char* name) override {
    return std::string(name) == "TaskbarCreated" ? kTaskbarCreated : 0;
  }
  std::string LoadText(UINT id) override { return id == 101 ? aboutText : std::string(); }
  bool AppendSystemMenuItem(UINT command, const std::string& text) override {
    systemMenuItems.emplace_back(command, text);
    Log("AppendSystemMenuItem");
    return true;
  }
  void SetIcon(HICON icon, bool big) override {
    icons.emplace_back(icon, big);
    Log(big ? "SetIcon(big)" : "SetIcon(small)");
  }
  bool IsMinimized() override { return minimized; }
  void PaintIcon(HICON icon) override { paintedIcons.push_back(icon); }
  void SetForegroundWindow() override { Log("SetForegroundWindow"); }
  void TrackPopupMenu(int menuId) override {
    trackedMenus.push_back(menuId);
    Log("TrackPopupMenu(" + std::to_string(menuId) + ")");
  }
  void SetMenuCheck(HMENU menu, int id, bool checked) override { menuChecks[{menu, id}] = checked; }
  bool RegisterSessionNotification() override {
    Log("WTSRegisterSessionNotification");
    return true;
  }
  void UnregisterSessionNotification() override { Log("WTSUnRegisterSessionNotification"); }
  void Trace(const char* text) override {
    traces.push_back(text);
    Log("OutputDebugStringA");
  }

  std::vector<std::string> traces;

 private:
  void Log(const std::string& entry) {
    if (log != nullptr) log->push_back(entry);
  }
};

class FakeAboutBox : public IAboutBox {
 public:
  std::vector<std::string>* log = nullptr;
  int runs = 0;

  void DoModal() override {
    ++runs;
    if (log != nullptr) log->push_back("RunAboutBox");
  }
};

}  // namespace vantry
