// The texts of the start-with-Windows menu item, as Shift_JIS bytes made
// from catalog/ja.txt when Vantry is built. Placeholders {0} are filled by
// FillPlaceholders (platform/placeholders.h).
#pragma once

namespace vantry::start_with_windows_texts {

// {0} the system's error number.
extern const char* kWriteRefused;
// {0} the system's error number.
extern const char* kDeleteRefused;
extern const char* kCaption;

}  // namespace vantry::start_with_windows_texts
