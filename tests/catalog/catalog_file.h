// The catalog (catalog/*.txt) read the way catalog/generate_texts.py reads
// it, so that the tests see the same texts the build compiled.
#pragma once

#include <string>
#include <vector>

namespace vantry::test {

struct CatalogText {
  std::string header;  // "app/launch_notice.h"
  std::string ns;      // "" for the global namespace
  std::string name;    // "kLaunchFailedTitle"
  std::string utf8;    // the text with its escapes undone
};

// Every text of the catalog at `path`, in its order; throws std::runtime_error
// naming the line when the file cannot be read or a line is malformed.
std::vector<CatalogText> ReadCatalog(const std::string& path);

// The numbers of the {0}..{9} placeholders in `utf8`, in order of appearance.
std::vector<int> PlaceholderNumbers(const std::string& utf8);

}  // namespace vantry::test
