// The reasons and punctuation of the notice about a program that could not
// be started, as Shift_JIS bytes made from catalog/ja.txt when Vantry is built.
#pragma once

namespace vantry::launch_notice_texts {

// Refused before the shell is asked.
extern const char* kFileTooLong;
extern const char* kCommandLineTooLong;
// The shell's errors that have a sentence of their own.
extern const char* kFileNotFound;
extern const char* kPathNotFound;
extern const char* kAccessDenied;
extern const char* kNotExecutable;
extern const char* kNoAssociation;
// Any other error: followed by its number and ")".
extern const char* kLaunchFailedWithError;
// Around the file, and after the reason.
extern const char* kOpenQuote;
extern const char* kCloseQuote;
extern const char* kFullStop;

}  // namespace vantry::launch_notice_texts
