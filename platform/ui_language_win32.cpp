/*
 * Maps the user's default UI language to the catalog's language and selects it, and sets the
 * calling thread's UI language to match so that resources are looked up in that language.
 */
#include "platform/ui_language_win32.h"

#include <windows.h>

namespace vantry {

catalog::Language SelectUsersLanguage() {
  const catalog::Language language = catalog::LanguageForUiLanguage(::GetUserDefaultUILanguage());
  catalog::SelectLanguage(language);
  return language;
}

void UseLanguageForResources(catalog::Language language) {
  const LANGID langId = language == catalog::Language::kJapanese ? MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT)
                                                                : MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);
  ::SetThreadUILanguage(langId);
}

}  // namespace vantry
