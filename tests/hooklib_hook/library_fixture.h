// A library state of the test's own for each test (no maps, no hook, the
// counter at 0), the fake hook host, and a temporary folder for command.tbl
// and keymap.dat.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "hooklib/library_state.h"
#include "platform/win_types.h"
#include "tests/fakes/fake_hook_host.h"

namespace hooktest {

inline HWND WindowHandle(std::uintptr_t value) { return reinterpret_cast<HWND>(value); }

class LibraryTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Writes the lines (each ended by CR LF) to a file in the folder.
  void WriteBesideModule(const std::string& name, const std::vector<std::string>& lines);
  // Loads command.tbl and keymap.dat of the folder into the test's state.
  void LoadMaps();

  vantry::FakeHookHost host;
  vantry::KeyholdState state;
  std::filesystem::path moduleDir;
};

// The exports, over the process's one state: that state is emptied before and
// after each test, its hook host is the fake, and the temporary folder is the
// folder of the library's module file.
class ExportsTest : public LibraryTest {
 protected:
  void SetUp() override;
  void TearDown() override;
};

}  // namespace hooktest
