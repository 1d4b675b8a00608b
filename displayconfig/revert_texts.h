// The Japanese texts of taking a display change back, held once as the
// Shift_JIS bytes that the ANSI calls take; a test checks each against its
// UTF-8 spelling. Placeholders are filled by screen_settings_texts::FillPlaceholders.
#pragma once

namespace revert_texts {

// {0} the seconds left.
extern const char kCountdownText[];
// Told at start-up: the previous layout was put back.
extern const char kPendingRevertApplied[];
// {0} one line per monitor that did not come out as it was.
extern const char kPendingRevertRefused[];
// {0} the file that could not be read.
extern const char kPendingRevertUnreadable[];

}  // namespace revert_texts
