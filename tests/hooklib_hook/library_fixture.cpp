/*
 * Gives each test a fresh temporary folder and, for the export tests, empties the process's one
 * state before and after each test, so no hook, maps, host or options carry over between tests.
 * LibraryTest::SetUp makes the folder, WriteBesideModule puts command.tbl and keymap.dat there,
 * and LoadMaps reads both into the fixture's own state. ExportsTest points the process's module
 * file into that folder, so the exports find their files there.
 */
#include "tests/hooklib_hook/library_fixture.h"

#include <cstdlib>
#include <fstream>

#include "hooklib/hook_thread.h"
#include "hooklib/keyhold_process.h"

namespace hooktest {
namespace {

// StopHook comes before FreeMaps, so no hook thread still runs while the maps it looks chords up
// in are freed.
void EmptyProcess() {
  vantry::KeyholdProcess& process = vantry::TheKeyholdProcess();
  vantry::StopHook(process.state);
  vantry::FreeMaps(process.state);
  process.state.hHook = nullptr;
  process.state.hWndNotify = nullptr;
  process.state.nHookSuspend = 0;
  process.hookHost = nullptr;
  process.moduleFile.clear();
  process.hookOptions = vantry::HookThreadOptions();
}

}  // namespace

void LibraryTest::SetUp() {
  std::string pattern = (std::filesystem::temp_directory_path() / "keyhold_XXXXXX").string();
  // mkdtemp fills in the XXXXXX of pattern in place, so pattern then names the folder it made;
  // null means no folder was made.
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  moduleDir = pattern;
}

void LibraryTest::TearDown() {
  std::error_code ignored;
  std::filesystem::remove_all(moduleDir, ignored);
}

void LibraryTest::WriteBesideModule(const std::string& name, const std::vector<std::string>& lines) {
  std::ofstream file(moduleDir / name, std::ios::binary);
  for (const std::string& line : lines) file << line << "\r\n";
  ASSERT_TRUE(file.good());
}

void LibraryTest::LoadMaps() {
  vantry::LoadMaps(state, (moduleDir / "command.tbl").u16string(), (moduleDir / "keymap.dat").u16string());
}

void ExportsTest::SetUp() {
  LibraryTest::SetUp();
  EmptyProcess();
  vantry::TheKeyholdProcess().moduleFile = (moduleDir / "Keyhold.dll").u16string();
  vantry::TheKeyholdProcess().hookHost = &host;
}

void ExportsTest::TearDown() {
  EmptyProcess();
  LibraryTest::TearDown();
}

}  // namespace hooktest
