/*
 * Logs control text changes, posts and dialog ends into the shared log, and each then still goes
 * to the base FakeDialogView.
 */
#include "tests/fakes/fake_main_dialog_host.h"

namespace vantry {

// Creates the logging control the first time an id is asked for and returns that same object on
// every later call.
FakeControl& FakeMainDialogView::Control(int id) {
  std::unique_ptr<LoggedControl>& control = loggedControls_[id];
  if (!control) control = std::make_unique<LoggedControl>(*this, id);
  return *control;
}

void FakeMainDialogView::LoggedControl::SetText(const std::string& text) {
  FakeControl::SetText(text);
  owner_.Log("SetItemText(" + std::to_string(id()) + "," + text + ")");
}

bool FakeMainDialogView::Post(UINT message, WPARAM wParam, LPARAM lParam) {
  Log("PostMessage(" + std::to_string(message) + ")");
  return FakeDialogView::Post(message, wParam, lParam);
}

void FakeMainDialogView::End(int result) {
  endResults.push_back(result);
  Log("EndDialog");
  FakeDialogView::End(result);
}

}  // namespace vantry
