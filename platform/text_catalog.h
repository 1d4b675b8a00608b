// The language of the texts the user sees, chosen once when a module starts.
// Each section of the catalog (catalog/ja.txt, catalog/en.txt) is compiled
// into a table of its texts in both languages and registers it here; a text
// is a pointer that starts out Japanese and SelectLanguage points at the
// other language. Select before any thread that reads texts starts.
#pragma once

#include <cstddef>

namespace vantry::catalog {

enum class Language { kJapanese, kEnglish };

// Japanese where the user's UI language (a Windows LANGID) is Japanese,
// English for every other.
Language LanguageForUiLanguage(unsigned short langId);

struct TextChoice {
  const char** text;
  const char* japanese;
  const char* english;
};

// One section's texts, registered while the module is initialised.
class Section {
 public:
  template <std::size_t N>
  explicit Section(const TextChoice (&texts)[N]) : Section(texts, N) {}
  Section(const TextChoice* texts, std::size_t count);
};

// Points every registered text of this module at `language`.
void SelectLanguage(Language language);
Language SelectedLanguage();

}  // namespace vantry::catalog
