#include "platform/module_file.h"

namespace vantry {
namespace {
ModuleFileNameSource g_moduleFileNameSource = nullptr;
}  // namespace

void SetModuleFileNameSource(ModuleFileNameSource source) { g_moduleFileNameSource = source; }

std::string CurrentModuleFileName() {
  return g_moduleFileNameSource ? g_moduleFileNameSource() : std::string();
}

}  // namespace vantry
