// A fresh library for each test: no maps, no hook, the counter at 0, the fake
// hook host installed, and a temporary folder that stands for the folder of
// the library's module file, where keymap.dat and command.tbl are looked for.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/win_types.h"
#include "tests/fakes/fake_hook_host.h"

namespace hooktest {

inline HWND WindowHandle(std::uintptr_t value) { return reinterpret_cast<HWND>(value); }

class LibraryTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Writes the lines (each ended by CR LF) to a file beside the module.
  void WriteBesideModule(const std::string& name, const std::vector<std::string>& lines);

  vantry::FakeHookHost host;
  std::filesystem::path moduleDir;
};

}  // namespace hooktest
