// Every text of the catalog beside the bytes that the build compiled for it,
// so that the unit tests can hold the two against each other. Made by
// catalog/generate_texts.py --index; linked into the tests only.
#pragma once

#include <vector>

namespace vantry::catalog {

struct CompiledText {
  const char* header;     // the header that declares it, "app/launch_notice.h"
  const char* ns;         // its namespace, "" for the global one
  const char* name;       // "kLaunchFailedTitle"
  const char* bytes;      // the compiled Shift_JIS text
};

const std::vector<CompiledText>& CompiledTexts();

}  // namespace vantry::catalog
