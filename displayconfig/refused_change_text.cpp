/*
 * Builds the text the user is shown for monitors that did not come out as asked. Each difference
 * becomes one line from the switch_texts templates, with what was asked beside what is there. A
 * reason line is added when the difference carries a failing code, and DisplayChangeReasonText
 * maps DISP_CHANGE codes to the screen_settings_texts reasons.
 */
#include "displayconfig/refused_change_text.h"

#include "displayconfig/screen_settings_texts.h"
#include "displayconfig/switch_texts.h"
#include "platform/placeholders.h"

namespace vantry {

namespace texts = screen_settings_texts;

const char* DisplayChangeReasonText(LONG code) {
  switch (code) {
    case DISP_CHANGE_RESTART: return texts::kReasonRestart;
    case DISP_CHANGE_FAILED: return texts::kReasonFailed;
    case DISP_CHANGE_BADMODE: return texts::kReasonBadMode;
    case DISP_CHANGE_NOTUPDATED: return texts::kReasonNotUpdated;
    // BADFLAGS and BADPARAM share one reason; any code not listed, DISP_CHANGE_SUCCESSFUL
    // included, gives kReasonUnknown.
    case DISP_CHANGE_BADFLAGS:
    case DISP_CHANGE_BADPARAM: return texts::kReasonBadParameters;
    case DISP_CHANGE_BADDUALVIEW: return texts::kReasonBadDualView;
    default: return texts::kReasonUnknown;
  }
}

namespace {

// The parts of a monitor's state that were asked for (all of them for what
// is there), or that it is not on the desktop.
std::string StateText(const MonitorState& state, unsigned parts, const char* detachedText) {
  // A detached monitor gives the caller's text alone, whatever parts were asked.
  if (!state.attached) return detachedText;
  std::string text;
  // Parts are joined with kPartSeparator in a fixed order (size, depth, frequency, position,
  // primary); no parts gives an empty string.
  const auto add = [&text](const std::string& part) {
    if (!text.empty()) text += switch_texts::kPartSeparator;
    text += part;
  };
  if (parts & kStateSize) add(std::to_string(state.width) + " x " + std::to_string(state.height));
  if (parts & kStateDepth) add(FillPlaceholders(switch_texts::kBitsText, {std::to_string(state.bitsPerPel)}));
  if (parts & kStateFrequency) add(std::to_string(state.frequency) + " Hz");
  if (parts & kStatePosition) {
    add(FillPlaceholders(switch_texts::kPositionText, {std::to_string(state.x), std::to_string(state.y)}));
  }
  if (parts & kStatePrimary) add(state.primary ? switch_texts::kPrimaryText : switch_texts::kNotPrimaryText);
  return text;
}

}  // namespace

std::string DisplayDifferencesText(const DisplayDifferences& differences) {
  constexpr unsigned kEverything = kStatePosition | kStateSize | kStateDepth | kStateFrequency;
  std::string text;
  for (const DisplayDifference& difference : differences) {
    // Whether it is the primary is told where it was asked.
    const unsigned thereParts = kEverything | (difference.askedParts & kStatePrimary);
    text += FillPlaceholders(
        switch_texts::kDifferenceLine,
        {difference.deviceName, StateText(difference.asked, difference.askedParts, switch_texts::kDetachedText),
         StateText(difference.there, thereParts, switch_texts::kNotOnDesktopText)});
    // A difference whose code is DISP_CHANGE_SUCCESSFUL gets no reason line; every difference
    // still ends its own line.
    if (difference.code != DISP_CHANGE_SUCCESSFUL) {
      text += FillPlaceholders(switch_texts::kDifferenceReason,
                                      {DisplayChangeReasonText(difference.code), std::to_string(difference.code)});
    }
    text += '\n';
  }
  return text;
}

}  // namespace vantry
