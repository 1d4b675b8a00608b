// The Japanese texts of the start-with-Windows menu item, held once as
// Shift_JIS bytes; a test checks each against its UTF-8 spelling.
// Placeholders {0} are filled by screen_settings_texts::FillPlaceholders.
#pragma once

namespace start_with_windows_texts {

// {0} the system's error number.
extern const char kWriteRefused[];
// {0} the system's error number.
extern const char kDeleteRefused[];
extern const char kPathNotShiftJis[];
extern const char kCaption[];

}  // namespace start_with_windows_texts
