// The soak run's end of the test build of Keyhold.dll's bench channel
// (hooklib/keyhold_test_bench.h): the memory it maps, named in the
// environment of the Vantry.exe started while it exists.
#pragma once

#include <windows.h>

#include "hooklib/keyhold_test_bench.h"
#include "platform/win_handle.h"

namespace soak {

class BenchChannel {
 public:
  // Creates the memory and names it in this process's environment, which a
  // Vantry.exe started from now on inherits.
  BenchChannel();
  ~BenchChannel();
  BenchChannel(const BenchChannel&) = delete;
  BenchChannel& operator=(const BenchChannel&) = delete;
  bool open() const { return shared_ != nullptr; }

  // Asks the resident for its figures; false when it has not answered within
  // `timeoutMs` (the library users run has no channel).
  bool ReadFigures(vantry::keyhold_test_bench::Figures* figures, DWORD timeoutMs);
  // Has the resident drop its keyboard hook behind the watchdog's back; true
  // once it has.
  bool DropHook(DWORD timeoutMs);

 private:
  vantry::UniqueHandle mapping_;
  vantry::keyhold_test_bench::Shared* shared_ = nullptr;
};

}  // namespace soak
