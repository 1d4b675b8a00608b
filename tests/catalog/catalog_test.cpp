#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <tuple>

#include "catalog/catalog_index.h"
#include "tests/catalog/catalog_file.h"
#include "tests/support/test_files.h"

namespace {

using vantry::test::CatalogText;
using vantry::test::ReadCatalog;

std::string Key(const std::string& header, const std::string& ns, const std::string& name) {
  return header + " " + ns + "::" + name;
}

class CatalogTest : public ::testing::Test {
 protected:
  const std::vector<CatalogText> japanese_ = ReadCatalog(VANTRY_CATALOG_JA);
};

TEST_F(CatalogTest, EveryText_IsCompiledAsTheShiftJisOfItsCatalogSpelling) {
  std::map<std::string, const char*> compiled;
  for (const auto& text : vantry::catalog::CompiledTexts()) {
    compiled[Key(text.header, text.ns, text.name)] = text.bytes;
  }
  ASSERT_FALSE(japanese_.empty());
  EXPECT_EQ(compiled.size(), japanese_.size()) << "a text of the catalog is listed twice or not at all";
  for (const CatalogText& text : japanese_) {
    const std::string key = Key(text.header, text.ns, text.name);
    auto it = compiled.find(key);
    ASSERT_NE(it, compiled.end()) << key;
    EXPECT_EQ(it->second, vantry::test::Utf8ToCp932(text.utf8)) << key;
  }
}

TEST_F(CatalogTest, Placeholders_AreNumberedFromZeroWithoutGaps_AndNoOtherSyntaxIsUsed) {
  for (const CatalogText& text : japanese_) {
    const std::vector<int> numbers = vantry::test::PlaceholderNumbers(text.utf8);
    const std::set<int> used(numbers.begin(), numbers.end());
    const int count = static_cast<int>(used.size());
    EXPECT_TRUE(used.empty() || (*used.begin() == 0 && *used.rbegin() == count - 1)) << text.name << ": " << text.utf8;
    for (const char* printf : {"%s", "%d", "%ld", "%u"}) {
      EXPECT_EQ(text.utf8.find(printf), std::string::npos) << text.name << ": " << text.utf8;
    }
  }
}

TEST(CatalogFileTest, PlaceholderNumbers_AreFoundInOrder) {
  EXPECT_EQ(vantry::test::PlaceholderNumbers("{1}「{0}」{1} {x} {10}"), (std::vector<int>{1, 0, 1}));
  EXPECT_TRUE(vantry::test::PlaceholderNumbers("{ 0} {0").empty());
}

}  // namespace
