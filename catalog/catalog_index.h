// Every text of the catalogs beside what the build compiled for it, so that
// the unit tests can hold the two against each other. Made by
// catalog/generate_texts.py --index; linked into the tests only.
#pragma once

#include <vector>

namespace vantry::catalog {

struct CompiledText {
  const char* header;  // the header that declares it, "app/launch_notice.h"
  const char* ns;      // its namespace, "" for the global one
  const char* name;    // "kLaunchFailedTitle"
  // A text in both languages: what the module currently shows
  // (platform/text_catalog.h's SelectLanguage chooses).
  const char* const* selected;
  // A text that is the same in every language (selected is then null).
  const char* fixed;
};

const std::vector<CompiledText>& CompiledTexts();

}  // namespace vantry::catalog
