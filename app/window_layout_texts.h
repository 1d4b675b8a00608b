// What the window layout memory tells the user, as Shift_JIS bytes made from
// the catalog when Vantry.exe is built. Placeholders are filled by
// FillPlaceholders (platform/placeholders.h).
#pragma once

namespace vantry::window_layout_texts {

// The tray item's switch could not be written to Vantry.ini; {0} its path.
extern const char* kIniSaveFailed;
// RestoreWindowPositions holds a value of none of the known words: the
// notice's title, and its text ({0} the value).
extern const char* kIniUnknownTitle;
extern const char* kIniUnknownValue;

}  // namespace vantry::window_layout_texts
