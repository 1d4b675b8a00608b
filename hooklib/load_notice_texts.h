// The notices of the library's start-up load, as Shift_JIS bytes made from
// catalog/ja.txt when Keyhold.dll is built. Placeholders are filled by
// vantry::FillPlaceholders (platform/placeholders.h).
#pragma once

namespace vantry::load_notice_texts {

// {0} the number of the line that stopped the reading.
extern const char* kStoppedTitle;
// {0} the stopping line as it was read (cut to fit the balloon).
extern const char* kBadKeyNameText;
// The stopping line was blank.
extern const char* kBlankLineText;
// {0} keymap.dat or command.tbl, saved as UTF-8 with a byte order mark, or
// as UTF-8 without one; either was read as UTF-8.
extern const char* kBomTitle;
extern const char* kUtf8Title;
extern const char* kUtf8Text;
// {0} the file, {1} the number of a line that is neither Shift_JIS nor UTF-8.
extern const char* kUnreadableTitle;
extern const char* kUnreadableText;
// {0} the file, read as Shift_JIS though it may be UTF-8 without the mark.
extern const char* kMaybeUtf8Title;
extern const char* kMaybeUtf8Text;
// {0} the file (UTF-8), {1} the number of its first line with a character
// that Shift_JIS cannot hold; that line is not used.
extern const char* kUnholdableTitle;
extern const char* kUnholdableText;
// The key assignment dialog is not opened: saving would lose those characters.
// {0} the number of keymap.dat's first such line.
extern const char* kKeymapNotSavable;
// command.tbl could not be read beside Keyhold.dll.
extern const char* kCommandTableTitle;
extern const char* kCommandTableText;

}  // namespace vantry::load_notice_texts
