// The texts that tell the user which monitors did not come out as asked
// after a display switch, as Shift_JIS bytes made from catalog/ja.txt when
// Vantry is built. Placeholders are filled by FillPlaceholders
// (platform/placeholders.h).
#pragma once

namespace vantry::switch_texts {

// {0} device, {1} what was asked, {2} what is there.
extern const char* kDifferenceLine;
// {0} Windows' reason, {1} its DISP_CHANGE_ code.
extern const char* kDifferenceReason;
// Between the parts of a monitor's state.
extern const char* kPartSeparator;
// {0} bits per pixel.
extern const char* kBitsText;
// {0} x, {1} y.
extern const char* kPositionText;
// A monitor that is not on the desktop.
extern const char* kNotOnDesktopText;
// The monitor is the primary display, or is not.
extern const char* kPrimaryText;
extern const char* kNotPrimaryText;
// Told when another display switch did not finish in time: nothing was changed.
extern const char* kSwitchBusyParagraph;
// What was asked of a device that was to leave the desktop.
extern const char* kDetachedText;
// {0} one line per monitor that differs from the configuration asked for.
extern const char* kSwitchDiffersParagraph;
// {0} one line per monitor that differs from the layout put back.
extern const char* kRevertDiffersParagraph;
// Said after a revert that came out as the layout before.
extern const char* kRevertDoneParagraph;
// The last line of every such message.
extern const char* kLiveRowNote;

}  // namespace vantry::switch_texts
