#include "monitors/remember_window_layout.h"

#include <atomic>

namespace vantry {
namespace {
// Installed on the program's thread; read by whichever thread switches the display.
std::atomic<WindowLayoutRecorder> g_recorder{nullptr};
}  // namespace

void SetWindowLayoutRecorder(WindowLayoutRecorder recorder) { g_recorder.store(recorder); }

void RememberWindowLayout() {
  const WindowLayoutRecorder recorder = g_recorder.load();
  if (recorder != nullptr) recorder();
}

}  // namespace vantry
