// The test build of Keyhold.dll only: a channel through which a bench drives
// the resident that loaded it and reads what it costs from inside. Wine
// answers the handle, memory and GUI-object counts of another process with
// 0, so the figures are read by the process itself. The bench names the
// channel in the environment it starts Vantry.exe with; the library maps the
// memory under that name and looks at it on the hook's thread every
// kTickMs. Nothing of this is in the library users run.
#pragma once

#include <windows.h>

namespace vantry::keyhold_test_bench {

constexpr char kSwitch[] = "KEYHOLD_TEST_BENCH";
constexpr unsigned kTickMs = 20;

// What the library fills in when asked, each figure -1 where the system
// answered nothing.
struct Figures {
  LONGLONG handles = -1;       // GetProcessHandleCount
  LONGLONG userObjects = -1;   // GetGuiResources(GR_USEROBJECTS)
  LONGLONG gdiObjects = -1;    // GetGuiResources(GR_GDIOBJECTS)
  LONGLONG privateBytes = -1;  // PROCESS_MEMORY_COUNTERS_EX::PrivateUsage
  LONGLONG workingSet = -1;    // PROCESS_MEMORY_COUNTERS::WorkingSetSize
  LONGLONG threads = -1;       // the process's threads in a Toolhelp snapshot
  LONGLONG windows = -1;       // the process's windows, top-level and child
};

// The mapped memory. The bench adds one to a request count; the library
// answers on its next tick: one dropped keyboard hook per drop asked for, and
// the figures written before `figuresAnswered` takes the request's number.
struct Shared {
  volatile LONG dropRequests;
  volatile LONG dropsDone;
  volatile LONG figuresRequests;
  volatile LONG figuresAnswered;
  Figures figures;
};

}  // namespace vantry::keyhold_test_bench
