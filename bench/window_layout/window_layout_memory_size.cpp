// The memory the window layout keeps after 100 arrangements of monitors seen,
// with 220 windows on the desktop: the heap in use (glibc's mallinfo2) before
// the first arrangement and after the last, natively on the fake desktop.
// Figures are printed, never judged.
#include <malloc.h>

#include <cstdio>
#include <memory>
#include <string>

#include "monitors/window_jobs.h"
#include "monitors/window_layout_memory.h"
#include "tests/fakes/fake_desktop.h"

namespace {

constexpr int kWindows = 220;
constexpr int kArrangements = 100;

std::size_t HeapInUse() { return mallinfo2().uordblks; }

}  // namespace

int main() {
  vantry::FakeDesktop desktop;
  desktop.AddAttachedMonitors({vantry::MakeRect(0, 0, 1920, 1080), vantry::MakeRect(1920, 0, 3840, 1080)});
  for (int i = 0; i < kWindows; ++i) {
    vantry::WindowSetup setup;
    setup.title = "window " + std::to_string(i);
    const LONG x = (i % 20) * 180;
    const LONG y = 20 + (i / 20) * 50;
    setup.normalRect = vantry::MakeRect(x, y, x + 400, y + 300);
    desktop.AddWindow(setup);
  }
  vantry::InlineWindowJobs jobs;
  const std::size_t before = HeapInUse();
  {
    vantry::WindowLayoutMemory memory(std::shared_ptr<vantry::IWindowServices>(std::shared_ptr<void>(), &desktop),
                                      desktop, jobs);
    memory.Remember();
    const std::size_t one = HeapInUse();
    for (int i = 1; i <= kArrangements; ++i) {
      desktop.RemoveMonitor("\\\\.\\DISPLAY2");
      desktop.AddMonitor(vantry::MakeRect(1920, 0, 1920 + 1280 + i, 1024), "\\\\.\\DISPLAY2");
      memory.OnDisplayChangeSeen();
      memory.OnDisplayChanged();
    }
    const std::size_t after = HeapInUse();
    std::printf("%-60s %zu bytes\n", "window layout memory, 1 arrangement of 220 windows", one - before);
    std::printf("%-60s %zu bytes (%zu records kept)\n", "window layout memory, 100 arrangements seen",
                after - before, memory.RecordCount());
  }
  return 0;
}
