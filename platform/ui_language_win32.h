// The language of a module's texts and resources from the user's Windows
// UI language (GetUserDefaultUILanguage): Japanese on a Japanese Windows,
// English on every other.
#pragma once

#include "platform/text_catalog.h"

namespace vantry {

// Selects the catalog's language for this module's texts and returns it.
catalog::Language SelectUsersLanguage();

// Makes the calling thread load the dialogs, menus and strings of `language`
// from the resources: FindResource follows the thread's UI language, which
// need not be the user's default (a per-application override, a thread that
// set its own).
void UseLanguageForResources(catalog::Language language);

}  // namespace vantry
