// The texts of taking a display change back, as Shift_JIS bytes made from
// catalog/ja.txt when Vantry is built. Placeholders are filled by
// FillPlaceholders (platform/placeholders.h).
#pragma once

namespace vantry::revert_texts {

// {0} the seconds left.
extern const char* kCountdownText;
// Told at start-up: the previous layout was put back.
extern const char* kPendingRevertApplied;
// {0} one line per monitor that did not come out as it was.
extern const char* kPendingRevertRefused;
// {0} the file that could not be read.
extern const char* kPendingRevertUnreadable;
// Told at start-up: the desktop had changed since, so nothing was put back.
extern const char* kPendingRevertStale;
// Told at start-up: another display switch did not end in time.
extern const char* kPendingRevertBusy;

}  // namespace vantry::revert_texts
