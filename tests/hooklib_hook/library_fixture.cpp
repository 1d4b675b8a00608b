#include "tests/hooklib_hook/library_fixture.h"

#include <cstdlib>
#include <fstream>

#include "hooklib/hook_state.h"
#include "hooklib/keyhold.h"
#include "hooklib/library_state.h"
#include "platform/module_file.h"

namespace hooktest {
namespace {

std::string g_moduleFileName;
std::string FakeModuleFileName() { return g_moduleFileName; }

void ResetLibrary() {
  g_pKeyCodeMap.reset();
  g_pCmdNameMap.reset();
  g_pCmdTextMap.reset();
  g_hHook = nullptr;
  g_hWndNotify = nullptr;
  g_nHookSuspend = 0;
  g_pHookHost = nullptr;
}

}  // namespace

void LibraryTest::SetUp() {
  ResetLibrary();
  std::string pattern = (std::filesystem::temp_directory_path() / "keyhold_XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  moduleDir = pattern;
  g_moduleFileName = (moduleDir / "Keyhold.dll").string();
  vantry::SetModuleFileNameSource(FakeModuleFileName);
  g_pHookHost = &host;
}

void LibraryTest::TearDown() {
  ResetLibrary();
  vantry::SetModuleFileNameSource(nullptr);
  std::error_code ignored;
  std::filesystem::remove_all(moduleDir, ignored);
}

void LibraryTest::WriteBesideModule(const std::string& name, const std::vector<std::string>& lines) {
  std::ofstream file(moduleDir / name, std::ios::binary);
  for (const std::string& line : lines) file << line << "\r\n";
  ASSERT_TRUE(file.good());
}

}  // namespace hooktest
