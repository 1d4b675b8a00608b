/*
 * Checks the compiled texts and the language choice against the Japanese and English catalog files
 * read with ReadCatalog. Texts are matched across the files and CompiledTexts by a header,
 * namespace and name key. Each test that selects a language relies on TearDown to put Japanese
 * back. The placeholder checks compare the sets of numbers each text uses.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "catalog/catalog_index.h"
#include "platform/text_catalog.h"
#include "tests/catalog/catalog_file.h"
#include "tests/support/test_files.h"

namespace {

using vantry::catalog::CompiledText;
using vantry::catalog::Language;
using vantry::test::CatalogText;
using vantry::test::ReadCatalog;

// The global namespace gives a key such as "app/x.h ::kName", which still differs from any named
// namespace.
std::string Key(const std::string& header, const std::string& ns, const std::string& name) {
  return header + " " + ns + "::" + name;
}

std::map<std::string, CatalogText> ByKey(const std::vector<CatalogText>& texts) {
  std::map<std::string, CatalogText> byKey;
  // emplace keeps the first record when a key repeats, so a duplicate shrinks the map, and the
  // size check below catches it.
  for (const CatalogText& text : texts) byKey.emplace(Key(text.header, text.ns, text.name), text);
  return byKey;
}

// The set drops order and repeats, so "{1}{0}{1}" becomes {0, 1}.
std::set<int> Placeholders(const std::string& utf8) {
  const std::vector<int> numbers = vantry::test::PlaceholderNumbers(utf8);
  return std::set<int>(numbers.begin(), numbers.end());
}

class CatalogTest : public ::testing::Test {
 protected:
  // Selecting Japanese after each test keeps a test that chose English from changing the language
  // seen by the next test.
  void TearDown() override { vantry::catalog::SelectLanguage(Language::kJapanese); }

  // Both files are read when each test starts, so a malformed catalog makes every test in this
  // fixture fail with the line ReadCatalog named.
  const std::vector<CatalogText> japanese_ = ReadCatalog(VANTRY_CATALOG_JA);
  const std::vector<CatalogText> english_ = ReadCatalog(VANTRY_CATALOG_EN);
};

TEST_F(CatalogTest, EveryText_IsCompiledAsTheShiftJisOfItsSpelling_InTheSelectedLanguage) {
  const std::map<std::string, CatalogText> japanese = ByKey(japanese_);
  const std::map<std::string, CatalogText> english = ByKey(english_);
  const std::vector<CompiledText>& compiled = vantry::catalog::CompiledTexts();
  // The compiled list is compared with the count of unique Japanese keys, so a text listed twice
  // or missing changes the count.
  ASSERT_EQ(compiled.size(), japanese.size()) << "a text of the catalog is listed twice or not at all";
  for (const Language language : {Language::kJapanese, Language::kEnglish}) {
    vantry::catalog::SelectLanguage(language);
    for (const CompiledText& text : compiled) {
      const std::string key = Key(text.header, text.ns, text.name);
      const auto inJapanese = japanese.find(key);
      ASSERT_NE(inJapanese, japanese.end()) << key;
      // A text with no selected pointer has one fixed string, which must be the Japanese spelling
      // in both languages.
      if (text.selected == nullptr) {
        EXPECT_EQ(text.fixed, vantry::test::Utf8ToCp932(inJapanese->second.utf8)) << key;
        continue;
      }
      // Otherwise the selected string must follow the current language, so the check is made once
      // per language.
      const auto& spelled = language == Language::kJapanese ? japanese : english;
      const auto it = spelled.find(key);
      ASSERT_NE(it, spelled.end()) << key;
      EXPECT_EQ(*text.selected, vantry::test::Utf8ToCp932(it->second.utf8)) << key;
    }
  }
}

TEST_F(CatalogTest, EveryTextIsInBothLanguages_ButTheLiveConfigurationsStoredName) {
  const std::map<std::string, CatalogText> english = ByKey(english_);
  std::set<std::string> japaneseOnly;
  for (const CatalogText& text : japanese_) {
    if (english.count(Key(text.header, text.ns, text.name)) == 0) japaneseOnly.insert(text.name);
  }
  // The live configuration's name is data kept with the records, not words.
  EXPECT_EQ(japaneseOnly, std::set<std::string>{"kCurrentMonitorStateName"});
  // Given exactly one Japanese-only name, two Japanese texts must mean one English text; a key
  // only in English would make the sum too large.
  EXPECT_EQ(english.size() + japaneseOnly.size(), japanese_.size()) << "an English text the Japanese lacks";
}

TEST_F(CatalogTest, Placeholders_AreNumberedFromZero_AndTheSameInBothLanguages_AndNoOtherSyntaxIsUsed) {
  const std::map<std::string, CatalogText> english = ByKey(english_);
  for (const CatalogText& text : japanese_) {
    const std::set<int> used = Placeholders(text.utf8);
    const int count = static_cast<int>(used.size());
    // The numbers used must run from 0 with no gaps: {0, 2} has count 2 but a largest number of 2,
    // so it fails.
    EXPECT_TRUE(used.empty() || (*used.begin() == 0 && *used.rbegin() == count - 1)) << text.name << ": " << text.utf8;
    const auto other = english.find(Key(text.header, text.ns, text.name));
    if (other != english.end()) {
      EXPECT_EQ(Placeholders(other->second.utf8), used) << text.name;
    }
  }
  for (const std::vector<CatalogText>* catalog : {&japanese_, &english_}) {
    for (const CatalogText& text : *catalog) {
      // printf specifiers are rejected in both catalogs, so only {n} placeholders are used.
      for (const char* printf : {"%s", "%d", "%ld", "%u"}) {
        EXPECT_EQ(text.utf8.find(printf), std::string::npos) << text.name << ": " << text.utf8;
      }
    }
  }
}

TEST(CatalogFileTest, PlaceholderNumbers_AreFoundInOrder) {
  // "{x}", "{10}", "{ 0}" and an unclosed "{0" are not placeholders.
  EXPECT_EQ(vantry::test::PlaceholderNumbers("{1}「{0}」{1} {x} {10}"), (std::vector<int>{1, 0, 1}));
  EXPECT_TRUE(vantry::test::PlaceholderNumbers("{ 0} {0").empty());
}

TEST(UiLanguageTest, JapaneseOnlyForAJapaneseUiLanguage_WhateverItsSublanguage) {
  struct Case {
    unsigned short langId;
    Language expected;
  } const cases[] = {
      {0x0411, Language::kJapanese},  // ja-JP
      {0x0011, Language::kJapanese},  // Japanese, neutral
      {0x0409, Language::kEnglish},   // en-US
      {0x0809, Language::kEnglish},   // en-GB
      {0x0407, Language::kEnglish},   // de-DE
      {0x0804, Language::kEnglish},   // zh-CN
      {0x0412, Language::kEnglish},   // ko-KR
      {0x0000, Language::kEnglish},   // neutral
  };
  // The cases pair the low byte 0x11 with Japanese both with and without the 0x04 sublanguage
  // bits, and every other language, including neutral 0, expects English.
  for (const Case& c : cases) {
    EXPECT_EQ(vantry::catalog::LanguageForUiLanguage(c.langId), c.expected) << std::hex << c.langId;
  }
}

}  // namespace
