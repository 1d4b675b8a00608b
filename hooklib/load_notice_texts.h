// The notices of the library's start-up load, as Shift_JIS bytes made from
// catalog/ja.txt when Keyhold.dll is built. Placeholders are filled by
// vantry::FillPlaceholders (platform/placeholders.h).
#pragma once

namespace load_notice_texts {

// {0} the number of the line that stopped the reading.
extern const char* kStoppedTitle;
// {0} the stopping line as it was read (cut to fit the balloon).
extern const char* kBadKeyNameText;
// The stopping line was blank.
extern const char* kBlankLineText;
// keymap.dat was saved as UTF-8 with a byte order mark.
extern const char* kBomTitle;
extern const char* kBomText;
// command.tbl could not be read beside Keyhold.dll.
extern const char* kCommandTableTitle;
extern const char* kCommandTableText;

}  // namespace load_notice_texts
