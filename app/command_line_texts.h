// The texts of Vantry's command line, as Shift_JIS bytes made from
// catalog/ja.txt when Vantry is built. Placeholders {0}, {1} are filled by
// FillPlaceholders (platform/placeholders.h).
#pragma once

namespace vantry::command_line_texts {

extern const char* kUsage;
// {0} the switch or argument.
extern const char* kUnknownSwitch;
// {0} the switch.
extern const char* kMissingArgument;
// {0} the first argument too many.
extern const char* kExtraArgument;
// {0} the limit in bytes.
extern const char* kCommandTooLong;
// {0} the switch whose value has a character Shift_JIS cannot hold.
extern const char* kUnencodableArgument;
// {0} the name, {1} the file.
extern const char* kUnknownName;
// {0} the file.
extern const char* kFileMissing;
// {0} the file.
extern const char* kFileUnreadable;
// {0} the file.
extern const char* kFileDamaged;
// {0} the name, {1} one line per monitor that did not come out as asked.
extern const char* kApplyRefused;
// {0} the name: another display switch did not end in time.
extern const char* kApplyBusy;
// {0} the file.
extern const char* kNoConfigs;
extern const char* kNoResident;
extern const char* kResidentRefused;

}  // namespace vantry::command_line_texts
