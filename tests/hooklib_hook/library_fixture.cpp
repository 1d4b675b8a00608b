#include "tests/hooklib_hook/library_fixture.h"

#include <cstdlib>
#include <fstream>

#include "hooklib/hook_thread.h"
#include "hooklib/keyhold_process.h"
#include "platform/module_file.h"

namespace hooktest {
namespace {

std::string g_moduleFileName;
std::string FakeModuleFileName() { return g_moduleFileName; }

void EmptyProcess() {
  vantry::KeyholdProcess& process = vantry::TheKeyholdProcess();
  vantry::StopHook(process.state);
  vantry::FreeMaps(process.state);
  process.state.hHook = nullptr;
  process.state.hWndNotify = nullptr;
  process.state.nHookSuspend = 0;
  process.hookHost = nullptr;
  process.hookOptions = vantry::HookThreadOptions();
}

}  // namespace

void LibraryTest::SetUp() {
  std::string pattern = (std::filesystem::temp_directory_path() / "keyhold_XXXXXX").string();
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
  vantry::LoadMaps(state, (moduleDir / "command.tbl").string(), (moduleDir / "keymap.dat").string());
}

void ExportsTest::SetUp() {
  LibraryTest::SetUp();
  EmptyProcess();
  g_moduleFileName = (moduleDir / "Keyhold.dll").string();
  vantry::SetModuleFileNameSource(FakeModuleFileName);
  vantry::TheKeyholdProcess().hookHost = &host;
}

void ExportsTest::TearDown() {
  EmptyProcess();
  vantry::SetModuleFileNameSource(nullptr);
  LibraryTest::TearDown();
}

}  // namespace hooktest
