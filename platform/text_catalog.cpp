/*
 * Keeps each registered section's table together with the selected language and writes every text
 * pointer from them. A section that registers after SelectLanguage takes the language already
 * selected, so registration and selection may come in either order.
 */
#include "platform/text_catalog.h"

#include <utility>
#include <vector>

namespace vantry::catalog {
namespace {

struct Registry {
  std::vector<std::pair<const TextChoice*, std::size_t>> sections;
  Language selected = Language::kJapanese;
};

// Built on first use: the sections register from their modules' static
// initialisation, in an order no one controls.
Registry& TheRegistry() {
  static Registry registry;
  return registry;
}

}  // namespace

Language LanguageForUiLanguage(unsigned short langId) {
  // For example, a LANGID of 0x0411 masks to 0x11 and gives Japanese, while 0x0409 masks to 0x09
  // and gives English.
  constexpr unsigned short kPrimaryLanguageMask = 0x3FF;
  constexpr unsigned short kLangJapanese = 0x11;
  return (langId & kPrimaryLanguageMask) == kLangJapanese ? Language::kJapanese : Language::kEnglish;
}

Section::Section(const TextChoice* texts, std::size_t count) {
  Registry& registry = TheRegistry();
  // Only the pointer to the table is kept, so the table must outlive the registry.
  registry.sections.emplace_back(texts, count);
  for (std::size_t i = 0; i < count; ++i) {
    *texts[i].text = registry.selected == Language::kEnglish ? texts[i].english : texts[i].japanese;
  }
}

void SelectLanguage(Language language) {
  Registry& registry = TheRegistry();
  registry.selected = language;
  for (const auto& [texts, count] : registry.sections) {
    for (std::size_t i = 0; i < count; ++i) {
      *texts[i].text = language == Language::kEnglish ? texts[i].english : texts[i].japanese;
    }
  }
}

Language SelectedLanguage() { return TheRegistry().selected; }

}  // namespace vantry::catalog
