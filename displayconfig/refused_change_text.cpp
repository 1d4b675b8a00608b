#include "displayconfig/refused_change_text.h"

#include "displayconfig/screen_settings_texts.h"

namespace texts = screen_settings_texts;

const char* DisplayChangeReasonText(LONG code) {
  switch (code) {
    case DISP_CHANGE_RESTART: return texts::kReasonRestart;
    case DISP_CHANGE_FAILED: return texts::kReasonFailed;
    case DISP_CHANGE_BADMODE: return texts::kReasonBadMode;
    case DISP_CHANGE_NOTUPDATED: return texts::kReasonNotUpdated;
    case DISP_CHANGE_BADFLAGS:
    case DISP_CHANGE_BADPARAM: return texts::kReasonBadParameters;
    case DISP_CHANGE_BADDUALVIEW: return texts::kReasonBadDualView;
    default: return texts::kReasonUnknown;
  }
}

namespace {

std::string WhatWasAsked(const RefusedDisplayChange& change) {
  switch (change.step) {
    case DisplayChangeStep::kDetach: return texts::kDetachText;
    case DisplayChangeStep::kShift: return texts::kShiftText;
    case DisplayChangeStep::kApplyRegistry: return texts::kApplyRegistryText;
    case DisplayChangeStep::kSetMode: break;
  }
  const DEVMODEA& mode = change.mode;
  return texts::FillPlaceholders(
      texts::kModeText,
      {std::to_string(mode.dmPelsWidth), std::to_string(mode.dmPelsHeight), std::to_string(mode.dmBitsPerPel),
       std::to_string(mode.dmDisplayFrequency), std::to_string(mode.dmPosition.x),
       std::to_string(mode.dmPosition.y)});
}

}  // namespace

std::string RefusedChangesText(const RefusedDisplayChanges& refused) {
  std::string text;
  for (const RefusedDisplayChange& change : refused) {
    text += texts::FillPlaceholders(texts::kRefusedChangeLine,
                                    {change.deviceName, WhatWasAsked(change),
                                     DisplayChangeReasonText(change.code), std::to_string(change.code)});
    text += '\n';
  }
  return text;
}
