// The seam for the library module's own file name. The library installs a
// source that asks the system for its module's file name; tests install a fake.
#pragma once

#include <string>

namespace vantry {

using ModuleFileNameSource = std::string (*)();

// Installs the source (null uninstalls it).
void SetModuleFileNameSource(ModuleFileNameSource source);
// The installed source's answer; empty when no source is installed.
std::string CurrentModuleFileName();

}  // namespace vantry
